/*
 * Builds the results table. Each member gets its own column cells, then the kResultColumns cells,
 * the edition comparison when any result has one, the message cell, and the model comparison cell
 * when the project has one. ResultHeaders with ResultCells, and ResultsHeaderRow with
 * CsvResults::Add, emit these parts in the same order, so titles and cells line up. CSV rows are
 * joined with ';' and end in CRLF. ResultsTableWriter sends rows to a workbook sink for an .xlsx
 * name, or else to a CSV sink that streams to a file. A writer takes Add once per member, in
 * order, and then Finish.
 */
#include "project/results_table.h"

#include <algorithm>
#include <iterator>

#include "calc/cover_calculation.h"
#include "project/column_titles.h"
#include "project/csv.h"
#include "project/ifc_members.h"
#include "project/result_fields.h"
#include "project/table_io.h"
#include "report/clause_lines.h"
#include "text/encoding.h"
#include "text/file_io.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {
namespace {

using namespace text::literals;

ResultCell Number(int value, bool strong = false) {
    return {value, {}, strong};
}

// A text of the calculation's record (Windows-1250) as the table's UTF-8.
ResultCell Text(std::string_view cp1250) {
    return {std::nullopt, text::Cp1250ToUtf8(cp1250), false};
}

// A text that is UTF-8 already (the member's message).
ResultCell Utf8Text(std::string utf8) {
    return {std::nullopt, std::move(utf8), false};
}

// c_nom under one edition, or the message that refused the member there.
ResultCell EditionCell(const std::optional<std::int32_t>& cnom, const std::string& error) {
    // With no 2004 value and the error "x", the cell reads "GREŠKA: x".
    return cnom ? Number(*cnom) : Utf8Text("GREŠKA: " + error);
}

// The four cells of kComparisonColumnTitles; empty for a result without izdanja.
std::vector<ResultCell> ComparisonCells(const MemberResult& r) {
    if (!r.izdanja) {
        // The empty cells match the number of comparison titles, so the columns after them stay in
        // place.
        return std::vector<ResultCell>(kComparisonColumnTitles.size());
    }
    const EditionCovers& e = *r.izdanja;
    const auto difference = e.Difference();
    // A missing difference gives an empty cell; "da" appears only where Grows holds.
    return {EditionCell(e.cnom2004, e.error2004), EditionCell(e.cnom2023, e.error2023),
            difference ? Number(*difference) : ResultCell{}, Text(e.Grows() ? "da" : "")};
}

// Each field goes through csv::FormatField with ';' as the separator before joining.
std::string CsvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row += ';';
        }
        row += csv::FormatField(cells[i], ';');
    }
    return row + "\r\n";
}

}  // namespace

ResultCell ResultFieldCell(const ResultField& field, const MemberResult& r) {
    const RecordOf of{r.record, r.governing};
    // A hidden field gives an empty cell. RazredKonstrukcije 0 shows nothing, although its value
    // reads "-".
    if (!FieldShown(field, of)) {
        return {};
    }
    const FieldValue value = field.value(of);
    // Only int32 values become numbers and carry the strong mark. Strings become text, and bool or
    // double values give an empty text cell.
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return Number(*number, field.strong);
    }
    const auto* utf8 = std::get_if<std::string>(&value);
    return Utf8Text(utf8 != nullptr ? *utf8 : std::string());
}

// The order of these titles must match ResultCells: result columns, then comparison titles, then
// the message title last.
std::vector<std::string> ResultHeaders(bool comparison) {
    std::vector<std::string> headers;
    for (const ResultField* column : kResultColumns) {
        headers.emplace_back(column->title);
    }
    if (comparison) {
        headers.insert(headers.end(), kComparisonColumnTitles.begin(),
                       kComparisonColumnTitles.end());
    }
    headers.emplace_back(kMessageTitle);
    return headers;
}

std::vector<ResultCell> ResultCells(const MemberResult& result, bool comparison) {
    std::vector<ResultCell> cells;
    for (const ResultField* column : kResultColumns) {
        // A failed member keeps its result columns empty. Its comparison cells are still added,
        // and its message goes into the last cell.
        cells.push_back(result.ok ? ResultFieldCell(*column, result) : ResultCell{});
    }
    if (comparison) {
        const auto more = ComparisonCells(result);
        cells.insert(cells.end(), more.begin(), more.end());
    }
    cells.push_back(result.ok ? ResultCell{}
                              : Utf8Text("stupac " + result.column + ": " + result.message));
    return cells;
}

bool HasComparison(const std::vector<MemberResult>& results) {
    // One result with editions is enough to add the comparison columns for every row.
    return std::any_of(results.begin(), results.end(),
                       [](const MemberResult& r) { return r.izdanja.has_value(); });
}

std::vector<std::pair<std::string, std::string>> ResultsTitleRows(
    const Project& project, const calc::DesignParameters* parameters) {
    std::vector<std::pair<std::string, std::string>> rows;
    // The projekt and autor rows appear only when they are not empty. The parameter set row is
    // always written, naming the built-in set when parameters is null.
    if (!project.projekt.empty()) {
        rows.emplace_back("projekt", project.projekt);
    }
    if (!project.autor.empty()) {
        rows.emplace_back("autor", project.autor);
    }
    const calc::DesignParameters& set =
        parameters != nullptr ? *parameters : calc::BuiltInParameters();
    rows.emplace_back(kParameterSetRowKey, set.naziv);
    return rows;
}

std::vector<std::string> MemberColumnTitles(const Project& project,
                                            const std::vector<std::string_view>& columns) {
    std::vector<std::string> titles;
    for (const auto name : columns) {
        titles.emplace_back(ColumnTitle(name));
    }
    for (const auto& name : project.extraColumns) {
        titles.push_back(name);
    }
    return titles;
}

std::vector<std::string> ShownMemberCells(const Project& project,
                                          const std::vector<std::string_view>& columns,
                                          const Member& member, const MemberResult* result) {
    // Only an ok result that has KabelA or Natega above zero replaces the Prednapeto cell with the
    // record's prestressed value.
    const bool prestressingSteel =
        result != nullptr && result->ok && (result->record.KabelA > 0 || result->record.Natega > 0);
    std::vector<std::string> cells;
    const auto typed = MemberCells(columns, member);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (prestressingSteel && columns[c] == kColumnPrednapeto) {
            cells.push_back(text::Cp1250ToUtf8(report::PrestressedValue(result->record)));
        } else {
            cells.emplace_back(typed[c]);
        }
    }
    // The columns the program does not use, after its own, as they were read.
    const auto extra = ExtraCells(project, member);
    for (std::size_t k = 0; k < extra.size(); ++k) {
        cells.emplace_back(extra[k]);
    }
    return cells;
}

namespace {

// The header row of the CSV results table: the member columns' titles, the results', and the
// model's comparison where the table has one.
std::vector<std::string> ResultsHeaderRow(const Project& project, bool comparison) {
    std::vector<std::string> header = MemberColumnTitles(project, ColumnNames(project));
    for (auto& name : ResultHeaders(comparison)) {
        header.push_back(std::move(name));
    }
    // The model comparison column comes last, as in CsvResults::Add.
    if (HasIfcComparison(project)) {
        header.emplace_back(kColumnIfcComparison);
    }
    return header;
}

// The CSV text of the results table, row by row (FormatResultsCsv, ResultsTableWriter).
class CsvResults {
public:
    CsvResults(const Project& project, const calc::DesignParameters* parameters, bool comparison)
        : project_(project),
          columns_(ColumnNames(project)),
          comparison_(comparison),
          modelComparison_(HasIfcComparison(project)) {
        // Title rows are written as label/value pairs, then the header row, after the bytes out_
        // starts with.
        for (const auto& [label, value] : ResultsTitleRows(project, parameters)) {
            out_ += CsvRow({label, value});
        }
        out_ += CsvRow(ResultsHeaderRow(project, comparison));
    }

    void Add(const Member& member, const MemberResult* result) {
        std::vector<std::string> row = ShownMemberCells(project_, columns_, member, result);
        // Decimals of the member's own columns with a comma, as FormatCsv writes them for a
        // Croatian spreadsheet; the columns the program does not use stay as read.
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            row[c] = csv::DecimalComma(row[c]);
        }
        const auto cells = result != nullptr
                               ? ResultCells(*result, comparison_)
                               : std::vector<ResultCell>(ResultHeaders(comparison_).size());
        for (const auto& cell : cells) {
            row.push_back(cell.number ? std::to_string(*cell.number) : cell.text);
        }
        if (modelComparison_) {
            row.push_back(result != nullptr ? IfcComparison(project_, member, *result)
                                            : std::string());
        }
        const std::string line = CsvRow(row);
        if (++rows_ == 1 && expected_ > 1) {
            // Room for every row once, as long as the first: no copy as the text grows.
            out_.reserve(out_.size() + line.size() * expected_ * 5 / 4);
        }
        out_ += line;
    }

    // How many rows will come (0: not known), for the room the text takes at once.
    void Expect(std::size_t rows) { expected_ = rows; }

    // The reference lets the sink write the text and then clear it in place.
    std::string& Text() { return out_; }

private:
    const Project& project_;
    std::vector<std::string_view> columns_;
    bool comparison_;
    bool modelComparison_;
    std::string out_ = "\xEF\xBB\xBF";
    std::size_t rows_ = 0;
    std::size_t expected_ = 0;
};

// Rows go to the file's temporary twin a block at a time, so a table of any size takes the
// same memory; the file gets its name only when the last row is written.
class CsvResultsSink : public ResultsTableWriter::Sink {
public:
    CsvResultsSink(const Project& project, const std::filesystem::path& file,
                   const calc::DesignParameters* parameters, bool comparison)
        : csv_(project, parameters, comparison), out_(file) {}
    void Add(const Member& member, const MemberResult* result) override {
        csv_.Add(member, result);
        // The buffer stays under 64 KiB plus one row. The title and header rows leave with the
        // first block.
        if (csv_.Text().size() >= kBlock) {
            out_.Write(csv_.Text());
            csv_.Text().clear();
        }
    }
    void Finish() override {
        out_.Write(csv_.Text());
        csv_.Text().clear();
        // Commit comes only after the last text has been written.
        out_.Commit();
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    CsvResults csv_;
    text::SafeFileWriter out_;
};

}  // namespace

std::string FormatResultsCsv(const Project& project, const std::vector<MemberResult>& results,
                             const calc::DesignParameters* parameters) {
    // The whole text stays in memory. Members beyond results get empty result cells, and the
    // member count feeds the reserve.
    CsvResults csv(project, parameters, HasComparison(results));
    csv.Expect(project.members.size());
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        csv.Add(project.members[i], i < results.size() ? &results[i] : nullptr);
    }
    return std::move(csv.Text());
}

ResultsTableWriter::ResultsTableWriter(const Project& project, const std::filesystem::path& file,
                                       const calc::DesignParameters* parameters, bool comparison,
                                       std::size_t members)
    : sink_(IsResultsWorkbookName(file)
                ? MakeResultsWorkbookSink(project, file, parameters, comparison, members)
                : std::make_unique<CsvResultsSink>(project, file, parameters, comparison)) {}

ResultsTableWriter::~ResultsTableWriter() = default;

void ResultsTableWriter::Add(const Member& member, const MemberResult* result) {
    sink_->Add(member, result);
}

void ResultsTableWriter::Finish() {
    sink_->Finish();
}

bool IsResultsWorkbookName(const std::filesystem::path& file) {
    // The extension is compared lower-cased, so "Tablica.XLSX" gives a workbook, while ".csv" or
    // no extension gives CSV.
    return text::LowerAscii(file.extension().string()) == ".xlsx";
}

void WriteResultsTable(const Project& project, const std::vector<MemberResult>& results,
                       const std::filesystem::path& file,
                       const calc::DesignParameters* parameters) {
    ResultsTableWriter writer(project, file, parameters, HasComparison(results),
                              project.members.size());
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        writer.Add(project.members[i], i < results.size() ? &results[i] : nullptr);
    }
    // Without Finish, the last rows in the CSV buffer are never written.
    writer.Finish();
}

}  // namespace project
