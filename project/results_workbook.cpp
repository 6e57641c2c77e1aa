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
// From this many members on, the sheet is written row by row (the library's constant-memory
// mode, texts in their cells rather than shared): a workbook of 100,000 members would otherwise
// hold every cell in memory, about 1.7 KB a member. A spreadsheet reads both forms alike.
constexpr std::size_t kRowByRowMembers = 10000;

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

// The results sheet written row by row: the title rows and the header when made, then one row
// per member; the column widths and the file at Finish.
class WorkbookResultsSink : public ResultsTableWriter::Sink {
public:
    WorkbookResultsSink(const Project& project, const std::filesystem::path& file,
                        const calc::DesignParameters* parameters, bool comparison,
                        std::size_t members)
        : project_(project),
          workbook_(file, "valdorin-rezultati", members >= kRowByRowMembers),
          sheet_(workbook_add_worksheet(workbook_.Book(), "Rezultati")),
          bold_(workbook_add_format(workbook_.Book())),
          out_(sheet_, bold_),
          columns_(ColumnNames(project)),
          comparison_(comparison),
          modelComparison_(HasIfcComparison(project)) {
        format_set_bold(bold_);
        // The project and parameter set rows stand above the table as the member table's CSV
        // has its own; a long name runs on to the right rather than widening a column of the
        // table.
        for (const auto& [label, value] : ResultsTitleRows(project, parameters)) {
            out_.Spill(row_, 0, label);
            out_.Spill(row_++, 1, value);
        }
        ++row_;
        lxw_col_t col = 0;
        for (const auto& title : MemberColumnTitles(project, columns_)) {
            out_.Text(row_, col++, title, true);
        }
        for (const auto& name : ResultHeaders(comparison)) {
            out_.Text(row_, col++, name, true);
        }
        if (modelComparison_) {
            out_.Text(row_, col++, kColumnIfcComparison, true);
        }
        worksheet_freeze_panes(sheet_, row_ + 1, 0);
    }

    void Add(const Member& member, const MemberResult* result) override {
        ++row_;
        lxw_col_t col = 0;
        const auto cells = ShownMemberCells(project_, columns_, member, result);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The columns the program does not use (after its own) stay texts, kept as typed.
            const auto number = c < columns_.size() ? PlainNumber(cells[c]) : std::nullopt;
            if (number) {
                out_.Number(row_, col++, *number, cells[c].size(), false);
            } else {
                out_.Text(row_, col++, cells[c]);
            }
        }
        if (result == nullptr) {
            return;
        }
        for (const auto& cell : ResultCells(*result, comparison_)) {
            if (cell.number) {
                out_.Number(row_, col++, *cell.number, std::to_string(*cell.number).size(),
                            cell.strong);
            } else {
                out_.Text(row_, col++, cell.text, cell.strong);
            }
        }
        if (modelComparison_) {
            out_.Text(row_, col++, IfcComparison(project_, member, *result));
        }
    }

    void Finish() override {
        out_.SetWidths();
        workbook_.Close();
    }

private:
    const Project& project_;
    XlsxFile workbook_;
    lxw_worksheet* sheet_;
    lxw_format* bold_;
    SheetWriter out_;
    std::vector<std::string_view> columns_;
    bool comparison_;
    bool modelComparison_;
    lxw_row_t row_ = 0;
};

}  // namespace

std::unique_ptr<ResultsTableWriter::Sink> MakeResultsWorkbookSink(
    const Project& project, const std::filesystem::path& file,
    const calc::DesignParameters* parameters, bool comparison, std::size_t members) {
    return std::make_unique<WorkbookResultsSink>(project, file, parameters, comparison, members);
}

void WriteResultsWorkbook(const Project& project, const std::vector<MemberResult>& results,
                          const std::filesystem::path& file,
                          const calc::DesignParameters* parameters) {
    WorkbookResultsSink sink(project, file, parameters, HasComparison(results),
                             project.members.size());
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        sink.Add(project.members[i], i < results.size() ? &results[i] : nullptr);
    }
    sink.Finish();
}

}  // namespace project
