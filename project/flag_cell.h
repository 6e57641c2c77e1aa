#pragma once

// The yes/no cells of the member table (the columns of kind CellKind::Flag in
// project/member_columns.h: vijek_100, smanjenje, prednapeto, ploca, kontrola, neravno).

#include <optional>
#include <string_view>

namespace project {

// A yes/no cell (Windows-1250), blanks and control characters around it ignored, letters in
// any case: "da", "1", "x" and "da" with a remark in brackets ("da (natega, uže 15,7)", as the
// results table shows a prestressed member) are yes; "ne", "0" and an empty cell are no; anything
// else is nullopt (the calculation refuses it).
std::optional<bool> ReadFlagCell(std::string_view cell);

// Whether a column (a kColumn name) is one of the yes/no columns read by ReadFlagCell.
bool IsFlagColumn(std::string_view column);

}  // namespace project
