#pragma once

// What both .xlsx writers of the project library share (libxlsxwriter): the temporary file the
// library writes into, the file then put in place whole, and how wide a text is.

#include <filesystem>
#include <string_view>

struct lxw_workbook;

namespace project {

// A workbook under construction in a temporary file of its own, removed whatever happens; Close
// puts the finished file at its place whole (text::WriteFileSafely) or not at all.
class XlsxFile {
public:
    // stem names the temporary file in the system's temporary folder ("valdorin-tablica").
    // rowByRow: the library's constant-memory mode (each row goes to a temporary file as the
    // next begins, texts are written in their cells, not shared): rows must come in order.
    // Throws text::FileError (naming target) when the workbook cannot be started.
    XlsxFile(const std::filesystem::path& target, std::string_view stem, bool rowByRow = false);
    ~XlsxFile();
    XlsxFile(const XlsxFile&) = delete;
    XlsxFile& operator=(const XlsxFile&) = delete;

    lxw_workbook* Book() const { return book_; }

    // Finishes the workbook and writes it to the target. Throws text::FileError naming the
    // target; an existing target then keeps its bytes.
    void Close();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    lxw_workbook* book_ = nullptr;
};

// The letters of a UTF-8 text (its code points), for a column's width.
std::size_t Utf8Characters(std::string_view utf8);

}  // namespace project
