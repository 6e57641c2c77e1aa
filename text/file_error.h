#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace text {

// A file could not be read or written. what() is a Croatian sentence in UTF-8 that names the
// file and the reason; it is meant to be shown to the user as it stands.
class FileError : public std::runtime_error {
public:
    enum class Operation { Read, Write };

    FileError(Operation op, const std::filesystem::path& file, int errorNumber);

    const std::filesystem::path& File() const noexcept { return file_; }
    int ErrorNumber() const noexcept { return errorNumber_; }

private:
    std::filesystem::path file_;
    int errorNumber_;
};

// The Croatian reason (UTF-8) for a POSIX errno value, e.g. "na disku nema dovoljno mjesta".
std::string CroatianReason(int errorNumber);

}  // namespace text
