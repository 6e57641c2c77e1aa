#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "text/file_error.h"

namespace text {
namespace {

using Op = FileError::Operation;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now so that a failing close (a late write error on some file systems) is seen.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& shownName) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(Op::Write, shownName, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The file mode creation mask, read from /proc/self/status without changing it, so that
// writers on several threads never meet a mask cleared for a moment by another; only where
// that line is missing is the mask set and put back.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) {
            char* end = nullptr;
            const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
            if (end != line.c_str() + 6) {
                return static_cast<mode_t>(mask & 0777);
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A symbolic link is followed so that the link survives and its target gets the new bytes.
std::filesystem::path ResolveLink(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        return file;
    }
    const auto resolved = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : resolved;
}

void WriteDirectly(const std::filesystem::path& file, std::string_view bytes) {
    Fd fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (fd.get() < 0) {
        throw FileError(Op::Write, file, errno);
    }
    WriteAll(fd.get(), bytes, file);
    if (fd.Close() != 0) {
        throw FileError(Op::Write, file, errno);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());  // best effort: the rename is already done
    }
}

// Gives the file open as fd the owner and group of existing: the owner when the writer may (root,
// or the owner itself), otherwise at least the group when the writer belongs to it. False when
// even the group could not be kept.
bool KeepOwnerAndGroup(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) == 0) {
        return true;
    }
    return ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0;
}

void WriteThroughTemporary(const std::filesystem::path& file, std::string_view bytes,
                           const struct stat* existing) {
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string leaf = ".";
    leaf += file.filename().string();
    leaf += ".XXXXXX";
    std::string pattern = (folder / leaf).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Fd fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        // A file the user may write in a folder the user may not write to can only be
        // rewritten in place.
        if (existing != nullptr && (errno == EACCES || errno == EPERM)) {
            WriteDirectly(file, bytes);
            return;
        }
        throw FileError(Op::Write, file, errno);
    }
    const std::filesystem::path temporary(name.data());
    try {
        WriteAll(fd.get(), bytes, file);
        mode_t mode = existing ? (existing->st_mode & 07777) : (0666 & ~CurrentUmask());
        if (existing != nullptr && !KeepOwnerAndGroup(fd.get(), *existing)) {
            // The new file belongs to the writer's own group: the old group's rights must not
            // pass to it.
            mode &= static_cast<mode_t>(~S_IRWXG);
        }
        if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || fd.Close() != 0) {
            throw FileError(Op::Write, file, errno);
        }
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            throw FileError(Op::Write, file, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncFolder(folder);
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw FileError(Op::Read, file, errno);
    }
    std::string bytes;
    // A regular file is read into a string of its size: no copy as the string grows.
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(Op::Read, file, errno);
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void WriteFileSafely(const std::filesystem::path& file, std::string_view bytes) {
    const auto target = ResolveLink(file);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            throw FileError(Op::Write, file, EISDIR);
        }
        if (!S_ISREG(st.st_mode)) {
            WriteDirectly(target, bytes);
            return;
        }
        // A file marked read-only is protected even from a user (root) whom the system would
        // let write it: replacing it through a rename would bypass the mark.
        if (::access(target.c_str(), W_OK) != 0) {
            throw FileError(Op::Write, file, errno);
        }
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            throw FileError(Op::Write, file, EACCES);
        }
        WriteThroughTemporary(target, bytes, &st);
        return;
    }
    if (errno != ENOENT) {
        throw FileError(Op::Write, file, errno);
    }
    WriteThroughTemporary(target, bytes, nullptr);
}

}  // namespace text
