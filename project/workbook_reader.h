#pragma once

// Reading the first sheet of a spreadsheet workbook (.xlsx, .ods) as a grid of cell texts, the
// same grid a CSV text splits into, so that one header and row rule serves both.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// The bytes are not a workbook that can be read. what() is a Croatian sentence in UTF-8
// without any of the file's bytes in it.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the file's name ends as a workbook's: ".xlsx", ".ods" or ".xls", in any case.
bool IsWorkbookName(const std::filesystem::path& file);

// Whether the bytes begin as a zip archive does (what .xlsx and .ods files are).
bool LooksLikeWorkbook(std::string_view bytes);

// Whether the bytes begin as an OLE2 compound file does (an old binary .xls or .doc).
bool LooksLikeOldExcel(std::string_view bytes);

// The cells of a sheet as texts in UTF-8: grid[r][c] is the cell in spreadsheet row r + 1,
// column c + 1; rows and cells past the last filled one are left out, empty cells before it
// are empty texts.
using WorkbookGrid = std::vector<std::vector<std::string>>;

// The first sheet of an .xlsx or .ods workbook as the texts its cells show. Numbers are written
// as a person sees them in a general cell (16, 10.5; at most 15 significant digits, "." as the
// decimal point) whatever the decimals their column is formatted with; dates, times,
// percentages, currencies and errors as the cell shows them ("17.12.2026", "5%", "#DIV/0!");
// true/false as da/ne; shared, inline and rich-text strings as their text; formula cells by the
// value the file keeps for them. The parse runs in the helper program valdorin-sloj-workbook
// (workbook_helper.h), so that a fault or a hang on a damaged file ends only the helper. Throws
// WorkbookError (a Croatian sentence) for anything that is not a readable workbook, and when
// the helper is missing, fails or does not answer in time.
WorkbookGrid ReadWorkbookGrid(std::string_view bytes);

}  // namespace project
