#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>

#include "project/ifc_members.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "project/xlsx_file.h"

namespace project {
namespace {

// Column widths in characters: room for the longest text, within what a screen shows.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;

// A member cell that is a plain decimal number ("16", "10.5", "-3") goes in as a number.
std::optional<double> PlainNumber(std::string_view cell) {
    const std::size_t digits = static_cast<std::size_t>(
        std::count_if(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; }));
    if (digits == 0 || digits > 15 ||
        cell.find_first_not_of("-.0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc() || end != cell.data() + cell.size()) {
        return std::nullopt;
    }
    return value;
}

// Writes the sheet cell by cell and keeps the widest text of each column.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, lxw_format* bold) : sheet_(sheet), bold_(bold) {}

    void Text(lxw_row_t row, lxw_col_t col, const std::string& utf8, bool strong = false) {
        Widen(col, Write(row, col, utf8, strong));
    }
    // A text that may run on over the empty cells to its right: it widens no column.
    void Spill(lxw_row_t row, lxw_col_t col, const std::string& utf8) {
        Write(row, col, utf8, false);
    }
    void Number(lxw_row_t row, lxw_col_t col, double value, std::size_t shown, bool strong) {
        worksheet_write_number(sheet_, row, col, value, strong ? bold_ : nullptr);
        Widen(col, shown);
    }
    void SetWidths() {
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const double width =
                std::clamp(static_cast<double>(widths_[c]) + 2, kMinWidth, kMaxWidth);
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 width, nullptr);
        }
    }

private:
    // Gives the characters written.
    std::size_t Write(lxw_row_t row, lxw_col_t col, const std::string& utf8, bool strong) {
        if (utf8.empty()) {
            return 0;
        }
        worksheet_write_string(sheet_, row, col, utf8.c_str(), strong ? bold_ : nullptr);
        return Utf8Characters(utf8);
    }
    void Widen(lxw_col_t col, std::size_t characters) {
        if (col >= widths_.size()) {
            widths_.resize(col + 1u);
        }
        widths_[col] = std::max(widths_[col], characters);
    }

    lxw_worksheet* sheet_;
    lxw_format* bold_;
    std::vector<std::size_t> widths_;
};

void FillSheet(SheetWriter& out, const Project& project, const std::vector<MemberResult>& results,
               const calc::DesignParameters* parameters, lxw_worksheet* sheet) {
    lxw_row_t row = 0;
    // The project and parameter set rows stand above the table as the member table's CSV has
    // its own; a long name runs on to the right rather than widening a column of the table.
    for (const auto& [label, value] : ResultsTitleRows(project, parameters)) {
        out.Spill(row, 0, label);
        out.Spill(row++, 1, value);
    }
    ++row;
    const std::vector<std::string_view> columns = ColumnNames(project);
    lxw_col_t col = 0;
    for (const auto& title : MemberColumnTitles(project, columns)) {
        out.Text(row, col++, title, true);
    }
    const bool comparison = HasComparison(results);
    for (const auto& name : ResultHeaders(comparison)) {
        out.Text(row, col++, name, true);
    }
    const bool modelComparison = HasIfcComparison(project);
    if (modelComparison) {
        out.Text(row, col++, kColumnIfcComparison, true);
    }
    worksheet_freeze_panes(sheet, row + 1, 0);
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        ++row;
        col = 0;
        const MemberResult* result = i < results.size() ? &results[i] : nullptr;
        const auto cells = ShownMemberCells(project, columns, project.members[i], result);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The columns the program does not use (after its own) stay texts, kept as typed.
            const auto number = c < columns.size() ? PlainNumber(cells[c]) : std::nullopt;
            if (number) {
                out.Number(row, col++, *number, cells[c].size(), false);
            } else {
                out.Text(row, col++, cells[c]);
            }
        }
        if (result == nullptr) {
            continue;
        }
        for (const auto& cell : ResultCells(*result, comparison)) {
            if (cell.number) {
                out.Number(row, col++, *cell.number, std::to_string(*cell.number).size(),
                           cell.strong);
            } else {
                out.Text(row, col++, cell.text, cell.strong);
            }
        }
        if (modelComparison) {
            out.Text(row, col++, IfcComparison(project, project.members[i], results[i]));
        }
    }
    out.SetWidths();
}

}  // namespace

void WriteResultsWorkbook(const Project& project, const std::vector<MemberResult>& results,
                          const std::filesystem::path& file,
                          const calc::DesignParameters* parameters) {
    XlsxFile workbook(file, "valdorin-rezultati");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.Book(), "Rezultati");
    lxw_format* bold = workbook_add_format(workbook.Book());
    format_set_bold(bold);
    SheetWriter out(sheet, bold);
    FillSheet(out, project, results, parameters, sheet);
    workbook.Close();
}

}  // namespace project
