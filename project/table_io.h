#pragma once

// Reading and writing member tables: CSV (";", "," or tab separated, Windows-1250 or UTF-8 with or
// without a byte-order mark, recognised from the bytes) and JSON (an array of objects, or an
// object with "projekt", "autor", "parametri" and "elementi"), and the first sheet of a
// spreadsheet workbook (.xlsx, .ods: recognised by the file's name or by the zip archive its
// bytes begin with) under the same header and row rules as the CSV. The columns are those of
// kMemberColumns (member_columns.h), found by header name in any order; every column but the
// required ones ("oznaka", "razredi" and "promjer") may be left out. The
// project window's column titles ("Promjer (mm)", "Vijek 100 g.", …) and a column's further
// spellings are read as their columns,
// its result columns ("c_nom (mm)", …) are passed over, as are the results table's own result
// columns and its "skup parametara" row above the header; other rows above the header (a title,
// a date) are kept. Cells come back as UTF-8 whatever the
// file's encoding, so every letter typed is kept. A table with its header alone has no members.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "project/member.h"

namespace project {

// The table as a whole cannot be used: unreadable, empty (not even a header), not CSV/JSON, an
// unknown column or a missing required column. what() is a Croatian sentence in UTF-8, ready to
// show; nothing has been written when it is thrown.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table as read, with where each member stood: rows[i] is the row of member i in the file as
// a spreadsheet numbers it (the first line is row 1), or its position in a JSON array (from 1).
// Rows whose cells are all empty are left out.
struct TableRows {
    Project project;
    std::vector<int> rows;
};

// Reads a table from its bytes as ParseTable does, with the members' row numbers.
TableRows ParseTableRows(std::string_view bytes, bool json);

// Reads a table file as ReadTable does, with the members' row numbers.
TableRows ReadTableRows(const std::filesystem::path& file);

// Reads a table file as ReadTableRows does but keeps no member: onHead is given the project as
// read without its members (its own rows, columns and header; it may change them, and it lives
// until the function returns) and how many members follow, then, unless onHead gave false, each
// member is handed to onMember with its row, in order. A CSV table is read record by record, so
// that a table of a million members needs no more memory than its text; the whole file is checked
// before onHead, so a table the reader refuses throws TableError (as ReadTableRows) with nothing
// handed on. A workbook or JSON table is read whole first.
void StreamTableRows(const std::filesystem::path& file,
                     const std::function<bool(Project&, std::size_t members)>& onHead,
                     const std::function<void(Member&&, int row)>& onMember);

// Reads a table from its bytes; bytes that begin as a zip archive (or an old binary workbook)
// are read as a workbook, else `json` chooses the JSON reader, else CSV. Cell texts come back
// as UTF-8. Throws TableError.
Project ParseTable(std::string_view bytes, bool json);

// Reads the file (a workbook when its name ends with ".xlsx", ".ods" or ".xls" or its bytes
// are a zip archive; JSON when its name ends with ".json", in any case; else CSV). Throws
// TableError, also for a file that cannot be read (the message names the file).
Project ReadTable(const std::filesystem::path& file);

// The cell of the member under a column name (one of the kColumn names), or null for any other
// name.
const std::string* CellByName(const Member& member, std::string_view column);

// The row number a spreadsheet shows for member `member` (from 0) of the project written by
// FormatCsv: the rows kept above the header (Project::leadingRows), the project and author rows
// and the header row stand above the members. The one
// row rule of every message about a member: a table read from a file without blank rows gives
// its members these same numbers (TableRows::rows).
int SpreadsheetRow(const Project& project, std::size_t member);

// The project as CSV in the form a Croatian spreadsheet saves: ";" separated, in the encoding
// the table was read in (Project::encoding; a Windows-1250 table holding letters the code page
// lacks is written as UTF-8 with the byte-order mark: EncodeCsv), CR LF, a decimal number of the
// table's own columns with a decimal comma ("15.7" as "15,7": csv::DecimalComma; the columns
// the program does not use as they were read), a header row of the
// kColumn names, fields quoted where needed. The required and always-present columns (oznaka to
// temelj) are always written; an optional column (ploca ... vijek) when the table was read with it
// (Project::keptColumns, even with every cell empty) or some member's cell in it is not empty. The
// project name, author, parameter file and edition, when not empty, ride on rows that ParseTable
// gives back into Project::projekt/autor/parametri/izdanje: before the header, "projekt;<name>",
// "autor;<name>", "parametri;<file>" and "izdanje;2023" (two cells each, so a spreadsheet shows
// them above the table). When reading, such rows are recognised by their first cell before the
// header row only, in any case; blank rows there are skipped. Any other row above the header (a
// title, "Datum;17.12.2026") is kept in Project::leadingRows and written first, its cells as
// they were read (no decimal comma).

std::string FormatCsv(const Project& project);

// The same rows as FormatCsv in UTF-8 without a mark, every cell as typed (decimals too): the
// table's text for another writer (a workbook).
std::string FormatCsvUtf8(const Project& project);

// A CSV text (UTF-8) as a table of that encoding is written: Windows-1250 where it holds every
// letter, else (and for a table read as UTF-8 with its mark) UTF-8 with the byte-order mark;
// UTF-8 without the mark for a table read so.
std::string EncodeCsv(TextEncoding encoding, const std::string& utf8);

// The design parameter file a table names (Project::parametri), a relative name taken from the
// folder of tableFile; empty when the table names none.
std::filesystem::path ParametersFile(const Project& project,
                                     const std::filesystem::path& tableFile);

// The project's own column names in their written order: the header FormatCsv writes before
// the columns the program does not use (an optional column only where the table was read with
// it or some member uses it).
std::vector<std::string_view> ColumnNames(const Project& project);

// The title a person reads for a column name (one of the kColumn names): the project window's
// title with its unit ("Promjer (mm)", "Δc,dev (mm)"; column_titles.h), UTF-8. Any other name
// comes back as it is. The reader takes either for the column.
std::string_view ColumnTitle(std::string_view column);

// The member's cell texts (UTF-8) under the column names `columns` (ColumnNames of its
// project, worked out once for the whole table), in their order; empty under an unknown name.
std::vector<std::string_view> MemberCells(const std::vector<std::string_view>& columns,
                                          const Member& member);

// The member's cells under the project's columns the program does not use
// (Project::extraColumns), one per column in their order (empty where the member has none).
std::vector<std::string_view> ExtraCells(const Project& project, const Member& member);

// The sentence the command line tells once of a table with columns the program does not use
// (UTF-8, naming them; they are kept), or empty for a table without such columns.
std::string UnusedColumnsNote(const Project& project);

}  // namespace project
