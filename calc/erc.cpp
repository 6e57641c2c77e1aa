/*
 * Reads and writes the exposure resistance classes as tenths. ParseExposureResistance upper-cases
 * the text and walks it item by item. For each item it skips separators, matches XRDS or XRC,
 * reads the number with ReadTenths and checks it against kXrcTenths or kXrdsTenths. Each slot is
 * filled at most once. ErcName and ErcText turn tenths back into text with a decimal comma.
 */
#include "calc/erc.h"

#include <algorithm>

#include "calc/parameters.h"
#include "text/trim.h"

namespace calc {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == ',' || c == ';' || c == '+' || c == '/' || static_cast<unsigned char>(c) <= 32;
}

// The number at t[i]: digits, then optionally "," or "." and one digit; tenths, or nullopt.
std::optional<std::int32_t> ReadTenths(std::string_view t, std::size_t& i) {
    std::int32_t whole = 0;
    const std::size_t start = i;
    // At most three digits are read; a fourth digit right after them fails the check below, so
    // "1234" gives nullopt.
    while (i < t.size() && IsDigit(t[i]) && i - start < 3) {
        whole = whole * 10 + (t[i++] - '0');
    }
    if (i == start || (i < t.size() && IsDigit(t[i]))) {
        return std::nullopt;
    }
    std::int32_t tenth = 0;
    // A decimal mark followed by a digit; a comma followed by anything else separates items.
    if (i + 1 < t.size() && (t[i] == ',' || t[i] == '.') && IsDigit(t[i + 1])) {
        tenth = t[i + 1] - '0';
        i += 2;
        if (i < t.size() && IsDigit(t[i])) {
            return std::nullopt;
        }
    }
    return whole * 10 + tenth;
}

template <typename Values>
bool IsOneOf(const Values& values, std::int32_t tenths) {
    return std::find(values.begin(), values.end(), tenths) != values.end();
}

}  // namespace

std::optional<ExposureResistance> ParseExposureResistance(std::string_view text) {
    const std::string t = text::UpperAscii(text);
    ExposureResistance erc;
    std::size_t i = 0;
    while (true) {
        while (i < t.size() && IsSeparator(t[i])) {
            ++i;
        }
        if (i == t.size()) {
            return erc;
        }
        const bool chlorides = t.compare(i, 4, "XRDS") == 0;
        if (!chlorides && t.compare(i, 3, "XRC") != 0) {
            return std::nullopt;
        }
        i += chlorides ? 4 : 3;
        while (i < t.size() && t[i] == ' ') {
            ++i;
        }
        const auto tenths = ReadTenths(t, i);
        std::optional<std::int32_t>& slot = chlorides ? erc.xrds : erc.xrc;
        const bool known =
            tenths && (chlorides ? IsOneOf(kXrdsTenths, *tenths) : IsOneOf(kXrcTenths, *tenths));
        // A second XRC or XRDS fails because its slot is already set. The byte after the number
        // must be a separator, so "XRC 3X" fails.
        if (!known || slot || (i < t.size() && !IsSeparator(t[i]))) {
            return std::nullopt;
        }
        slot = tenths;
    }
}

std::string ErcName(std::string_view kind, std::int32_t tenths) {
    std::string name(kind);
    name += ' ';
    name += std::to_string(tenths / 10);
    // The decimal part is written only when the tenth is nonzero: 5 gives "0,5", 30 gives "3".
    if (tenths % 10 != 0) {
        name += ',';
        name += std::to_string(tenths % 10);
    }
    return name;
}

std::string ErcText(const ExposureResistance& erc) {
    std::string t;
    if (erc.xrc) {
        t = ErcName("XRC", *erc.xrc);
    }
    if (erc.xrds) {
        t += (t.empty() ? "" : ", ") + ErcName("XRDS", *erc.xrds);
    }
    return t;
}

}  // namespace calc
