#pragma once

// A building's results as a table: the member table's own columns, then one column per
// result, one row per member in table order; written as CSV or as an .xlsx workbook.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "project/member.h"

namespace project {

// One result cell: a whole number of millimetres, or a text (Windows-1250); `strong` marks
// the cell a reader looks for first (c_nom). Empty text and no number for a failed member.
struct ResultCell {
    std::optional<int> number;
    std::string text;
    bool strong = false;
};

// The headers of the result columns (ASCII), in their written order; with comparison, the four
// columns of the editions before the message: c_nom under 2004 and 2023, their difference and
// "da" where the cover grows under 2023.
std::vector<std::string> ResultHeaders(bool comparison = false);

// The result cells of one member, one per ResultHeaders(comparison) entry. A failed member has
// only its message ("stupac <column>: <message>") in the last column (and, with comparison, the
// editions' cells: a c_nom or "GREŠKA: <message>").
std::vector<ResultCell> ResultCells(const MemberResult& result, bool comparison = false);

// Whether the results come from a comparison of the editions (any carries izdanja).
bool HasComparison(const std::vector<MemberResult>& results);

// The results table as CSV in the form FormatCsv writes a member table (";", Windows-1250,
// CR LF, the project and author rows above the header), the result columns after the
// member's. results[i] belongs to project.members[i]; a missing result gives empty cells.
std::string FormatResultsCsv(const Project& project, const std::vector<MemberResult>& results);

// Whether the results file is written as a workbook: its name ends with ".xlsx", in any case.
bool IsResultsWorkbookName(const std::filesystem::path& file);

// Writes the results table to `file`: an .xlsx workbook for such a name (WriteResultsWorkbook),
// else CSV (FormatResultsCsv). Replaces a file already there, never half-written. Throws
// text::FileError (Croatian) when the file cannot be written.
void WriteResultsTable(const Project& project, const std::vector<MemberResult>& results,
                       const std::filesystem::path& file);

// Writes the results table as an .xlsx workbook with one sheet: the project name and author on
// rows above the table, a bold header row that stays in view when scrolling, numbers as number
// cells, c_nom in bold, columns as wide as their longest text. The workbook is made in a
// temporary file and then takes the name as every file of the program does: an existing file
// is replaced only whole. Throws text::FileError (Croatian) when it cannot be written.
void WriteResultsWorkbook(const Project& project, const std::vector<MemberResult>& results,
                          const std::filesystem::path& file);

}  // namespace project
