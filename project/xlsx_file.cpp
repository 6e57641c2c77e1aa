/*
 * Keeps a libxlsxwriter workbook on a temporary file and moves its finished bytes to the target.
 * The constructor starts the workbook, and Close finishes it and writes the target. The destructor
 * closes any workbook still open and always removes the temporary file.
 */
#include "project/xlsx_file.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "text/file_error.h"
#include "text/file_io.h"
#include "text/free_file.h"

namespace project {

namespace fs = std::filesystem;

XlsxFile::XlsxFile(const fs::path& target, std::string_view stem, bool rowByRow)
    : target_(target),
      temporary_(text::CreateFreeFile(fs::temp_directory_path() / fs::path(stem), ".xlsx")) {
    lxw_workbook_options options{};
    options.constant_memory = rowByRow ? LXW_TRUE : LXW_FALSE;
    book_ = workbook_new_opt(temporary_.c_str(), &options);
    // With no workbook the destructor will not close anything, so the temporary file is removed
    // here and the failure is reported as ENOMEM.
    if (book_ == nullptr) {
        std::error_code ec;
        fs::remove(temporary_, ec);
        throw text::FileError(text::FileError::Operation::Write, target_, ENOMEM);
    }
}

XlsxFile::~XlsxFile() {
    if (book_ != nullptr) {
        // Never closed: the library frees what it holds (and writes the temporary file).
        workbook_close(book_);
    }
    std::error_code ec;
    fs::remove(temporary_, ec);
}

void XlsxFile::Close() {
    // book_ is cleared before closing, so the destructor never closes it a second time, even when
    // closing fails.
    lxw_workbook* book = std::exchange(book_, nullptr);
    if (workbook_close(book) != LXW_NO_ERROR) {
        throw text::FileError(text::FileError::Operation::Write, target_, errno != 0 ? errno : EIO);
    }
    text::WriteFileSafely(target_, text::ReadFileBytes(temporary_));
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "čap" is four bytes but three
// characters.
std::size_t Utf8Characters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace project
