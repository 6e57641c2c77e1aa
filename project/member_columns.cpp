#include "project/member_columns.h"

namespace project {
namespace {

// Each column's kind agrees with what it carries: a flag column reads into a yes/no input, a
// number column has its range, a word column its words; the required and always-present
// columns come first.
constexpr bool Consistent() {
    bool optionalSeen = false;
    for (const MemberColumn& c : kMemberColumns) {
        if ((c.kind == CellKind::Flag) != (c.flag != nullptr) || c.title == nullptr ||
            c.tip == nullptr || c.cell == nullptr || c.width <= 0) {
            return false;
        }
        if (c.kind == CellKind::Count && (!c.range || c.number == nullptr)) {
            return false;
        }
        if ((c.kind == CellKind::Word) != (c.words[0] != nullptr)) {
            return false;
        }
        if (c.number != nullptr && c.what == nullptr) {
            return false;
        }
        if (c.kind == CellKind::Millimetres && !c.range) {
            return false;
        }
        if (c.presence == Presence::Optional) {
            optionalSeen = true;
        } else if (optionalSeen) {
            return false;
        }
    }
    return true;
}
static_assert(Consistent());
static_assert(MemberColumnIndex(kColumnOznaka) == 0 && MemberColumnIndex(kColumnVijek) == 20 &&
              MemberColumnIndex("nepoznat") == kMemberColumns.size());

}  // namespace

const MemberColumn* FindMemberColumn(std::string_view key) {
    const std::size_t c = MemberColumnIndex(key);
    return c < kMemberColumns.size() ? &kMemberColumns[c] : nullptr;
}

}  // namespace project
