#include "project/table_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/csv.h"
#include "project/table_io.h"
#include "project/xlsx_file.h"
#include "text/encoding.h"

namespace project {
namespace {

// Column widths in characters: room for the longest text, within what a screen shows.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;

// The CSV of the project as UTF-8, every cell as typed.
std::string CsvAsUtf8(const Project& project) {
    return FormatCsvUtf8(project);
}

// The separator the CSV's first row puts after its first cell (a key such as "projekt" or the
// column name "oznaka", written without quotes).
char SeparatorOf(std::string_view csv) {
    const std::size_t at = csv.find_first_not_of("abcdefghijklmnopqrstuvwxyz_");
    return at != std::string_view::npos && (csv[at] == ',' || csv[at] == '\t') ? csv[at] : ';';
}

// The number a cell holds when a spreadsheet shows the number cell as the same text: "16",
// "10.5", "-3", and with a decimal comma "15,7". Not "08", "+5", "10.50", "1e3", " 16".
std::optional<double> NumberAsTyped(std::string_view cell) {
    if (cell.empty() || cell.size() > 17 ||
        cell.find_first_not_of("-.,0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string point(cell);
    const bool comma = point.find(',') != std::string::npos;
    if (comma) {
        if (point.find('.') != std::string::npos) {
            return std::nullopt;
        }
        std::replace(point.begin(), point.end(), ',', '.');
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(point.data(), point.data() + point.size(), value);
    if (ec != std::errc() || end != point.data() + point.size()) {
        return std::nullopt;
    }
    std::array<char, 32> shown{};
    const auto written =
        std::to_chars(shown.data(), shown.data() + shown.size(), value, std::chars_format::fixed);
    if (written.ec != std::errc() ||
        std::string_view(shown.data(), static_cast<std::size_t>(written.ptr - shown.data())) !=
            point ||
        point == "-0") {
        return std::nullopt;
    }
    return value;
}

// Writes the records of the table's CSV; `header` is the index of its header row, below which
// numbers are written as number cells.
void FillSheet(lxw_worksheet* sheet, lxw_format* bold,
               const std::vector<std::vector<std::string>>& records, std::size_t header) {
    std::vector<std::size_t> widths;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        for (std::size_t c = 0; c < records[r].size(); ++c) {
            const std::string& cell = records[r][c];
            if (cell.empty()) {
                continue;
            }
            const auto col = static_cast<lxw_col_t>(c);
            const std::optional<double> number = r > header ? NumberAsTyped(cell) : std::nullopt;
            if (number) {
                worksheet_write_number(sheet, row, col, *number, nullptr);
            } else {
                worksheet_write_string(sheet, row, col, cell.c_str(), r == header ? bold : nullptr);
            }
            // The rows above the header run on to the right rather than widening a column.
            if (r >= header) {
                widths.resize(std::max(widths.size(), c + 1));
                widths[c] = std::max(widths[c], Utf8Characters(cell));
            }
        }
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const double width = std::clamp(static_cast<double>(widths[c]) + 2, kMinWidth, kMaxWidth);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width,
                             nullptr);
    }
    if (header < records.size()) {
        worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(header + 1), 0);
    }
}

}  // namespace

void WriteTableWorkbook(const Project& project, const std::filesystem::path& file) {
    const std::string csv = CsvAsUtf8(project);
    const auto records = csv::ReadRecords(csv, SeparatorOf(csv));
    XlsxFile workbook(file, "valdorin-tablica");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.Book(), "Elementi");
    lxw_format* bold = workbook_add_format(workbook.Book());
    format_set_bold(bold);
    // The header stands just above the first member's row (rows counted from 1).
    const auto header = static_cast<std::size_t>(SpreadsheetRow(project, 0) - 2);
    FillSheet(sheet, bold, records, header);
    workbook.Close();
}

}  // namespace project
