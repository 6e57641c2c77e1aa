/*
 * Reads the optional cells of one member row into calc::CoverInputs and turns a cell that cannot
 * be read into a CellFailure naming its column. ReadFurtherInputs walks kMemberColumns through
 * ReadWholeNumber, then checks vijek against vijek_100, then takes erc, kabel and natega, stopping
 * at the first bad cell. ColumnOfFailure maps a calculation failure back to a column through the
 * same table. QuotedCell gives the quoted cell text that every message uses.
 */
#include "project/member_inputs.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "project/member_columns.h"
#include "text/encoding.h"
#include "text/int_convert.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {
namespace {

using namespace text::literals;

// A whole number in a cell; an empty cell leaves `value` unset.
std::optional<CellFailure> ReadWholeNumber(std::string_view cell, const char* column,
                                           std::string_view what,
                                           std::optional<std::int32_t>& value) {
    // Trimming comes first, so a cell of only blanks counts as empty and leaves `value` as it was.
    const std::string trimmed = text::TrimControl(cell);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const auto parsed = text::ParseInt32(trimmed);
    if (!parsed) {
        // The message quotes the cell as typed, which QuotedCell trims again, and `value` is left
        // untouched.
        return CellFailure{
            column, std::string(what).append(" nije cijeli broj: "_w) + QuotedCell(cell) + "."};
    }
    value = *parsed;
    return std::nullopt;
}

// The tendon kind of a natega cell: ASCII lower case, ž and Ž read as z.
std::optional<calc::Tendon> TendonOf(std::string_view cell) {
    std::string key = text::LowerAscii(text::TrimControl(cell));
    std::replace(key.begin(), key.end(), '\x8E', 'z');
    std::replace(key.begin(), key.end(), '\x9E', 'z');
    // After LowerAscii, "UZE" becomes "uze" and gives Strand; any other text, empty included,
    // gives nullopt.
    if (key == "uze") {
        return calc::Tendon::Strand;
    }
    if (key == "zica") {
        return calc::Tendon::Wire;
    }
    if (key == "profilirana") {
        return calc::Tendon::Indented;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CellFailure> ReadFurtherInputs(const Member& member, calc::CoverInputs& in) {
    // The columns read as whole numbers into an optional input, in the table's order.
    for (const MemberColumn& column : kMemberColumns) {
        if (column.number == nullptr) {
            continue;
        }
        // `in.*column.number` writes through the column's member pointer into CoverInputs; on the
        // first failure the loop returns, so `in` keeps the columns already read before it.
        if (auto failure = ReadWholeNumber(CellOf(member, column), column.key,
                                           text::Utf8ToCp1250(column.what), in.*column.number)) {
            return failure;
        }
    }
    // vijek_100 says 100 years too: a vijek cell must then agree with it.
    if (in.serviceLife && in.life100 && *in.serviceLife != 100) {
        // Vijek 50 beside a set vijek_100 is refused here, while vijek 100 or an empty vijek cell
        // passes.
        return CellFailure{kColumnVijek,
                           std::string("Uporabni vijek "_w) + QuotedCell(member.vijek) +
                               std::string(" ne slaže se sa stupcem vijek_100 (100 godina)."_w)};
    }
    in.ercText = text::TrimControl(member.erc);
    in.ductText = text::TrimControl(member.kabel);
    // A blank natega leaves in.tendon as it was; only a non-empty cell must name a known kind.
    if (!text::TrimControl(member.natega).empty()) {
        const auto tendon = TendonOf(member.natega);
        if (!tendon) {
            return CellFailure{kColumnNatega,
                               std::string("Upišite uže, žica ili profilirana, a ne "_w) +
                                   QuotedCell(member.natega) + "."};
        }
        in.tendon = *tendon;
    }
    return std::nullopt;
}

const char* ColumnOfFailure(const calc::Failure& failure) {
    for (const auto& column : kMemberColumns) {
        // Columns are searched in kMemberColumns order, so if two columns list the same input, the
        // earlier one is reported.
        if (std::find(column.failures.begin(), column.failures.end(), failure.input) !=
            column.failures.end()) {
            return column.key;
        }
    }
    return nullptr;
}

std::string QuotedCell(std::string_view cell) {
    constexpr std::string_view open = "„"_w;
    constexpr std::string_view close = "“"_w;
    std::string quoted;
    quoted.append(open).append(text::TrimControl(cell)).append(close);
    return quoted;
}

}  // namespace project
