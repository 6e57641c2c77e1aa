#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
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

// The file's permission bits for a new file or for the one it replaces; false when not even
// the group could be kept (the old group's rights then do not pass to the new file).
mode_t ModeFor(int fd, const struct stat* existing) {
    mode_t mode = existing ? (existing->st_mode & 07777) : (0666 & ~CurrentUmask());
    if (existing != nullptr && !KeepOwnerAndGroup(fd, *existing)) {
        // The new file belongs to the writer's own group: the old group's rights must not
        // pass to it.
        mode &= static_cast<mode_t>(~S_IRWXG);
    }
    return mode;
}

// An open file under a fresh name in folder, its name removed at once; -1 with errno set when
// the folder takes no new file.
int OpenUnnamed(const std::filesystem::path& folder) {
    std::string pattern = (folder / ".valdorin-dio.XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::unlink(name.data());
    }
    return fd;
}

// Bytes gathered before they go to a file in one write.
constexpr std::size_t kBufferBytes = 1 << 16;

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
    SafeFileWriter writer(file);
    writer.Write(bytes);
    writer.Commit();
}

struct SafeFileWriter::State {
    std::filesystem::path target;     // the file replaced (a link's target), named by errors
    std::filesystem::path temporary;  // empty: the bytes are written in place at Commit
    std::optional<Fd> fd;
    std::optional<struct stat> existing;
    std::string buffer;
    bool done = false;

    void Flush() {
        WriteAll(fd->get(), buffer, target);
        buffer.clear();
    }
    // Makes the temporary file beside target; false when the folder takes no new file but the
    // existing file may be rewritten in place.
    bool MakeTemporary() {
        const auto folder =
            target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        std::string leaf = ".";
        leaf += target.filename().string();
        leaf += ".XXXXXX";
        std::string pattern = (folder / leaf).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int made = ::mkostemp(name.data(), O_CLOEXEC);
        if (made < 0) {
            // A file the user may write in a folder the user may not write to can only be
            // rewritten in place.
            if (existing && (errno == EACCES || errno == EPERM)) {
                return false;
            }
            throw FileError(Op::Write, target, errno);
        }
        fd.emplace(made);
        temporary = name.data();
        return true;
    }
};

SafeFileWriter::SafeFileWriter(const std::filesystem::path& file)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.target = ResolveLink(file);
    struct stat st {};
    if (::stat(s.target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            throw FileError(Op::Write, file, EISDIR);
        }
        if (!S_ISREG(st.st_mode)) {
            return;  // a device or a pipe: written in place
        }
        // A file marked read-only is protected even from a user (root) whom the system would
        // let write it: replacing it through a rename would bypass the mark.
        if (::access(s.target.c_str(), W_OK) != 0) {
            throw FileError(Op::Write, file, errno);
        }
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            throw FileError(Op::Write, file, EACCES);
        }
        s.existing = st;
    } else if (errno != ENOENT) {
        throw FileError(Op::Write, file, errno);
    }
    s.MakeTemporary();
}

SafeFileWriter::~SafeFileWriter() {
    if (state_ && !state_->done && !state_->temporary.empty()) {
        state_->fd.reset();
        ::unlink(state_->temporary.c_str());
    }
}

void SafeFileWriter::Write(std::string_view bytes) {
    State& s = *state_;
    if (s.temporary.empty()) {
        s.buffer.append(bytes);  // written in place whole at Commit
        return;
    }
    if (s.buffer.size() + bytes.size() < kBufferBytes) {
        s.buffer.append(bytes);
        return;
    }
    s.Flush();
    if (bytes.size() < kBufferBytes) {
        s.buffer.append(bytes);
    } else {
        WriteAll(s.fd->get(), bytes, s.target);
    }
}

void SafeFileWriter::Commit() {
    State& s = *state_;
    if (s.temporary.empty()) {
        WriteDirectly(s.target, s.buffer);
        s.done = true;
        return;
    }
    s.Flush();
    const int fd = s.fd->get();
    if (::fchmod(fd, ModeFor(fd, s.existing ? &*s.existing : nullptr)) != 0 || ::fsync(fd) != 0 ||
        s.fd->Close() != 0) {
        throw FileError(Op::Write, s.target, errno);
    }
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) {
        throw FileError(Op::Write, s.target, errno);
    }
    s.done = true;
    const auto folder =
        s.target.has_parent_path() ? s.target.parent_path() : std::filesystem::path(".");
    SyncFolder(folder);
}

SpoolFile::SpoolFile(const std::filesystem::path& folder)
    : folder_(folder.empty() ? std::filesystem::path(".") : folder) {
    fd_ = OpenUnnamed(folder_);
    if (fd_ < 0) {
        const int reason = errno;
        std::error_code ec;
        const auto temporary = std::filesystem::temp_directory_path(ec);
        fd_ = ec ? -1 : OpenUnnamed(temporary);
        if (fd_ < 0) {
            throw FileError(Op::Write, folder_, reason);
        }
    }
}

SpoolFile::~SpoolFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void SpoolFile::Write(std::string_view bytes) {
    buffer_.append(bytes);
    size_ += bytes.size();
    if (buffer_.size() >= kBufferBytes) {
        Flush();
    }
}

void SpoolFile::Flush() {
    WriteAll(fd_, buffer_, folder_);
    buffer_.clear();
}

void SpoolFile::MoveTo(SafeFileWriter& out) {
    Flush();
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        throw FileError(Op::Read, folder_, errno);
    }
    std::string chunk(kBufferBytes, '\0');
    for (;;) {
        const ssize_t n = ::read(fd_, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(Op::Read, folder_, errno);
        }
        if (n == 0) {
            break;
        }
        out.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
        throw FileError(Op::Write, folder_, errno);
    }
    size_ = 0;
}

}  // namespace text
