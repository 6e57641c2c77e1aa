#pragma once

// The spreadsheet row of each member of a table in hand, as messages and the project window's
// row headers name it: the row the member has in its file (TableRows::rows) until the table is
// written again, kept in step when members are inserted or removed as a spreadsheet renumbers
// its rows. Moving members leaves the numbers where they are: a row keeps its place's number.

#include <cstddef>
#include <vector>

#include "project/member.h"

namespace project {

// Every member's row in the table FormatCsv writes (SpreadsheetRow), the rule after a save.
std::vector<int> WrittenRows(const Project& project);

// count members inserted before member `at` (at == rows.size(): after the last) take the rows
// from the one that stood there, and every member below moves down by count. After the last
// member they follow its row; in a table without members they take SpreadsheetRow(project, 0)
// on. at past the end is taken as the end.
void InsertRows(std::vector<int>& rows, std::size_t at, std::size_t count, const Project& project);

// Members put back before member `at` with the rows they had (the undoing of RemoveRows): they
// take restored, and every member below moves down by their count.
void RestoreRows(std::vector<int>& rows, std::size_t at, const std::vector<int>& restored);

// count members from `at` removed: their rows go and every member below moves up by count. A
// range past the end is cut at the end.
void RemoveRows(std::vector<int>& rows, std::size_t at, std::size_t count);

}  // namespace project
