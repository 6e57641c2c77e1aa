#pragma once

// Rows of members on the clipboard as a spreadsheet puts them there: tab-separated cells, one
// line per row, a cell holding a tab, a line break or a quote written in double quotes with
// inner quotes doubled.

#include <QString>

#include <vector>

#include "project/member.h"

namespace ui {

// The members' input cells as tab-separated lines (LF after each), in the table's column
// order, without a header.
QString MembersToTsv(const std::vector<project::Member>& members);

// The members held by tab-separated text. A first line whose cells are all column names
// (oznaka, razredi, …, any case) is a header that places the columns; otherwise the cells are
// taken in the table's column order and cells past the eighth are ignored. Empty lines are
// skipped. The cells are kept as they are: a bad value shows as an error in its row once
// pasted, never stops the paste.
std::vector<project::Member> MembersFromTsv(const QString& text);

}  // namespace ui
