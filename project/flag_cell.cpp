#include "project/flag_cell.h"

#include <string>

#include "project/member_columns.h"
#include "text/trim.h"

namespace project {

std::optional<bool> ReadFlagCell(std::string_view cell) {
    const std::string v = text::LowerAscii(text::TrimControl(cell));
    // "da (kabelska cijev 90x40)": the prestressing in force as the results table shows it.
    const bool remarked = v.size() > 5 && v.compare(0, 4, "da (") == 0 && v.back() == ')';
    if (v == "da" || v == "1" || v == "x" || remarked) {
        return true;
    }
    if (v.empty() || v == "ne" || v == "0") {
        return false;
    }
    return std::nullopt;
}

bool IsFlagColumn(std::string_view column) {
    const MemberColumn* found = FindMemberColumn(column);
    return found != nullptr && IsFlag(*found);
}

}  // namespace project
