#pragma once

// Folders that refuse writing, for fault tests. Root ignores permission bits, so as root a
// small tmpfs is mounted on the folder instead (read-only, or nearly full); a test that gets
// neither skips.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace uitest {

class ScratchMount {
public:
    ScratchMount() = default;
    ~ScratchMount() {
        if (!mounted_.empty()) {
            ::umount2(mounted_.c_str(), MNT_DETACH);
        }
        if (!lockedFolder_.empty()) {
            ::chmod(lockedFolder_.c_str(), 0700);
        }
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Mounts a tmpfs of sizeKb kilobytes on folder. False when not root or mounting fails.
    bool MountTmpfs(const std::filesystem::path& folder, int sizeKb) {
        if (::geteuid() != 0) {
            return false;
        }
        const std::string options = "size=" + std::to_string(sizeKb) + "k,mode=0700";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            return false;
        }
        mounted_ = folder;
        return true;
    }

    // Makes folder refuse new files and changes: a read-only remount of the tmpfs mounted on it
    // (root), or no write bits (anyone else). False when neither works.
    bool MakeReadOnly(const std::filesystem::path& folder) {
        if (!mounted_.empty()) {
            return ::mount(nullptr, mounted_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
                   0;
        }
        if (::geteuid() == 0 || ::chmod(folder.c_str(), 0555) != 0) {
            return false;
        }
        lockedFolder_ = folder;
        return true;
    }

    // Fills the file system that holds folder with one file until no byte more fits.
    static void Fill(const std::filesystem::path& folder) {
        const int fd = ::open((folder / "punilo").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::vector<char> block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path mounted_;
    std::filesystem::path lockedFolder_;
};

}  // namespace uitest
