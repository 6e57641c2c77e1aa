/*
 * Makes names that never displace an existing file. SeriesName builds "stem", "stem (2)", "stem
 * (3)" and so on, each with the extension. CreateFreeFile walks this series with exclusive
 * creation, and MoveToFreeName walks it with a rename that refuses existing names. Each stops at
 * the first free name, and any error other than "name taken" is thrown at once.
 */
#include "text/free_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "text/file_error.h"

namespace text {
namespace {

using Op = FileError::Operation;

// Both searches give up after this many names.
constexpr int kMostNames = 9999;

// Renames without replacing. File systems without the no-replace rename get a hard link and
// an unlink, which refuse an existing name just the same.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL or ENOSYS means the no-replace flag is not supported here. The hard link then refuses
    // a taken name with EEXIST, just as the rename would.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    if (::unlink(from.c_str()) != 0) {
        // If the old name cannot be removed, the new link is dropped so that from keeps its single
        // name. The unlink's errno is what is reported.
        const int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

}  // namespace

std::filesystem::path SeriesName(const std::filesystem::path& stem, std::string_view extension,
                                 int n) {
    std::string name = stem.native();
    // For n of 1 or less, no number is added: stem "zid" with ".rtf" gives "zid.rtf" for n = 1 and
    // "zid (3).rtf" for n = 3.
    if (n >= 2) {
        name += " (" + std::to_string(n) + ")";
    }
    name += extension;
    return name;
}

bool CreateNewFile(const std::filesystem::path& name) {
    // O_EXCL fails on any existing entry, a dangling symbolic link included. Mode 0666 is still
    // narrowed by the umask.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) {
        throw FileError(Op::Write, name, errno);
    }
    return false;
}

std::filesystem::path CreateFreeFile(const std::filesystem::path& stem,
                                     std::string_view extension) {
    for (int n = 1; n <= kMostNames; ++n) {
        const auto name = SeriesName(stem, extension, n);
        if (CreateNewFile(name)) {
            return name;
        }
    }
    // When every name is taken, the error names the first name of the series.
    throw FileError(Op::Write, SeriesName(stem, extension, 1), EEXIST);
}

std::filesystem::path MoveToFreeName(const std::filesystem::path& from,
                                     const std::filesystem::path& stem,
                                     std::string_view extension) {
    for (int n = 1; n <= kMostNames; ++n) {
        const auto name = SeriesName(stem, extension, n);
        const int error = RenameNoReplace(from, name);
        if (error == 0) {
            return name;
        }
        if (error != EEXIST) {
            // A failure other than a taken name stops the search, and the error names the source
            // file.
            throw FileError(Op::Write, from, error);
        }
    }
    throw FileError(Op::Write, from, EEXIST);
}

}  // namespace text
