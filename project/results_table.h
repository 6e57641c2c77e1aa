#pragma once

// A building's results as a table: the member table's own columns, then one column per
// result, one row per member in table order, under titles a person reads; written as CSV or as
// an .xlsx workbook.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/parameters.h"

#include "project/member.h"
#include "project/result_fields.h"

namespace project {

// One result cell: a whole number of millimetres, or a text (UTF-8); `strong` marks the cell
// a reader looks for first (c_nom). Empty text and no number for a failed member.
struct ResultCell {
    std::optional<int> number;
    std::string text;
    bool strong = false;
};

// The headers of the result columns (UTF-8), in their written order: the project window's
// result titles with the Δc,dev used before c_nom, then the message.
std::vector<std::string> ResultHeaders(bool comparison = false);

// The cell of the result column `field` (a ResultField with a title) for a calculated member:
// a number, or a text (UTF-8); empty where the column does not apply to the member.
ResultCell ResultFieldCell(const ResultField& field, const MemberResult& result);

// The result cells of one member, one per ResultHeaders() entry. A failed member has only its
// message ("stupac <column>: <message>") in the last column.
std::vector<ResultCell> ResultCells(const MemberResult& result, bool comparison = false);

// With comparison (a run over both editions), ResultHeaders and ResultCells carry four more
// columns before the message: c_nom under 2004 and 2023, their difference and "da" where the
// cover grows under 2023 (an edition that refused the member: "GREŠKA: <message>").
// Whether the results come from such a run (any carries izdanja).
bool HasComparison(const std::vector<MemberResult>& results);

// The rows above the results table's header, each a label and a value (UTF-8): "projekt" and
// "autor" when known, then "skup parametara" with the name of the set the members were
// calculated with (parameters; null: the built-in set).
std::vector<std::pair<std::string, std::string>> ResultsTitleRows(
    const Project& project, const calc::DesignParameters* parameters);

// The titles (UTF-8) of the member columns `columns` (ColumnNames of the project): the window's
// titles with their units (ColumnTitle), which the table reader takes as their columns; then
// the columns the program does not use (Project::extraColumns) as they were read.
std::vector<std::string> MemberColumnTitles(const Project& project,
                                            const std::vector<std::string_view>& columns);

// The member's cells under `columns`, then under the columns the program does not use, as the
// results table shows them (UTF-8): as typed, but the prednapeto cell of a calculated member
// with a duct or a tendon says that it is prestressed and by what ("da (kabelska cijev
// 90x40)"). result may be null.
std::vector<std::string> ShownMemberCells(const Project& project,
                                          const std::vector<std::string_view>& columns,
                                          const Member& member, const MemberResult* result);

// The results table as CSV: ";" separated, UTF-8 with a byte-order mark (the titles hold Δ,
// which Windows-1250 lacks; a spreadsheet reads the mark), CR LF, the ResultsTitleRows above
// the header, the member columns (decimals of the member's own columns with a comma, as
// FormatCsv writes them) then the result columns. results[i] belongs to project.members[i]; a
// missing result gives empty cells.
std::string FormatResultsCsv(const Project& project, const std::vector<MemberResult>& results,
                             const calc::DesignParameters* parameters = nullptr);

// Whether the results file is written as a workbook: its name ends with ".xlsx", in any case.
bool IsResultsWorkbookName(const std::filesystem::path& file);

// Writes the results table to `file`: an .xlsx workbook for such a name (WriteResultsWorkbook),
// else CSV (FormatResultsCsv). Replaces a file already there, never half-written. Throws
// text::FileError (Croatian) when the file cannot be written.
void WriteResultsTable(const Project& project, const std::vector<MemberResult>& results,
                       const std::filesystem::path& file,
                       const calc::DesignParameters* parameters = nullptr);

// The results table written member by member, for a run that keeps no member in memory: the
// file WriteResultsTable writes for the same members, results and comparison flag (a workbook
// for an .xlsx name, else CSV). project gives the title rows and the columns (its members are
// not read); members is how many rows will come (a large workbook is then written row by row,
// its texts in their cells rather than shared, so that its memory does not grow with the rows).
// Nothing is at the file's name before Finish, which puts it there whole. Throws
// text::FileError (Croatian) when the file cannot be started or written.
class ResultsTableWriter {
public:
    ResultsTableWriter(const Project& project, const std::filesystem::path& file,
                       const calc::DesignParameters* parameters, bool comparison,
                       std::size_t members);
    ~ResultsTableWriter();
    ResultsTableWriter(const ResultsTableWriter&) = delete;
    ResultsTableWriter& operator=(const ResultsTableWriter&) = delete;

    // The next member's row; result null gives empty result cells. project must still live.
    void Add(const Member& member, const MemberResult* result);
    // Finishes the file and puts it at its name.
    void Finish();

    // A format's writer (CSV, workbook).
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Add(const Member& member, const MemberResult* result) = 0;
        virtual void Finish() = 0;
    };

private:
    std::unique_ptr<Sink> sink_;
};

// The workbook writer of ResultsTableWriter (results_workbook.cpp).
std::unique_ptr<ResultsTableWriter::Sink> MakeResultsWorkbookSink(
    const Project& project, const std::filesystem::path& file,
    const calc::DesignParameters* parameters, bool comparison, std::size_t members);

// Writes the results table as an .xlsx workbook with one sheet: the ResultsTitleRows above the
// table, a bold header row that stays in view when scrolling, numbers as number
// cells, c_nom in bold, columns as wide as their longest text. The workbook is made in a
// temporary file and then takes the name as every file of the program does: an existing file
// is replaced only whole. Throws text::FileError (Croatian) when it cannot be written.
void WriteResultsWorkbook(const Project& project, const std::vector<MemberResult>& results,
                          const std::filesystem::path& file,
                          const calc::DesignParameters* parameters = nullptr);

}  // namespace project
