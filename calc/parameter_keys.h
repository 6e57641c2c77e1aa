#pragma once

// The keys of a design parameter set, listed once: for each its JSON name, the member of
// DesignParameters it sets, its kind, range and unit, the clause or table of EN 1992-1-1 it
// stands for, and the rules its values follow. The file reader, the printer, the list of
// differences and the built-in check all walk this list; a new design value is one more entry.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/parameters.h"

namespace calc {

// What a key's value is, and so how it is read, printed and compared.
enum class KeyKind {
    Name,             // a non-empty text (naziv)
    Edition,          // 2004 or 2023 (izdanje), read before every other key
    Number,           // a whole number within [low, high]
    ClassRows,        // per exposure class six whole numbers S1..S6 within [low, high]
    StrengthClasses,  // per exposure class a strength class of the form "C30/37"
    FoundationRule,   // "c_min" or "c_nom"
    AbrasionValues,   // per abrasion class XM1..XM3 a whole number within [low, high]
    ErcRows,          // per exposure class one number per resistance class, null for a "–" cell
    OptionalNumber,   // a whole number within [low, high], or null (the set leaves it undefined)
    Factor,           // a factor of the diameter, two decimals; hundredths in [low, high], or null
};

// The editions whose sets hold a key (a bit each).
enum KeyEditions : unsigned {
    kKeyOf2004 = 1,
    kKeyOf2023 = 2,
    kKeyOfBoth = kKeyOf2004 | kKeyOf2023,
};

// The rules a key's values follow beyond their kind and range (a bit each).
enum KeyChecks : unsigned {
    kNoChecks = 0,
    kRisingRows = 1,         // a row never decreases (and a "–" cell is followed by "–" only)
    kNullIsNoReduction = 2,  // null takes the class's reduction away; every class is printed
    kChemicalCodes = 4,      // XA1..XA3 are codes of the key beside the fifteen of Table 4.1
    kChlorideRows = 8,       // rows of Table 6.4 (XD, XS by XRDS), else of Table 6.3 (XC by XRC)
};

// The member a key sets: one of DesignParameters, or one of its 2023 values.
template <typename T>
struct KeyMember {
    T DesignParameters::*set = nullptr;
    T Values2023::*of2023 = nullptr;

    T& Of(DesignParameters& p) const { return set != nullptr ? p.*set : p.v2023.*of2023; }
    const T& Of(const DesignParameters& p) const {
        return set != nullptr ? p.*set : p.v2023.*of2023;
    }
};

using KeyField =
    std::variant<KeyMember<std::string>, KeyMember<std::int32_t>,
                 KeyMember<std::map<std::string, ClassRow>>,
                 KeyMember<std::map<std::string, std::string>>, KeyMember<FoundationRule>,
                 KeyMember<std::array<std::int32_t, 3>>, KeyMember<std::map<std::string, ErcRow>>,
                 KeyMember<std::optional<std::int32_t>>>;

struct ParameterKey {
    std::string_view name = {};  // the JSON key
    KeyKind kind = KeyKind::Number;
    unsigned editions = kKeyOfBoth;  // KeyEditions
    KeyField field = {};
    std::int32_t low = 0;   // range of each number (Factor: hundredths)
    std::int32_t high = 0;  // (Name, Edition, StrengthClasses, FoundationRule: no range)
    // The unit of each number as the differences write it: "mm", "x promjer" (a factor of the
    // diameter) or empty (a count of structural classes).
    std::string_view unit = {};
    std::string_view clause2004 = {};  // the clause or table of EN 1992-1-1:2004 the key sets
    std::string_view clause2023 = {};  // the same in EN 1992-1-1:2023 (clause 6.5)
    std::string_view label = {};       // the value as the differences name it (Windows-1250)
    unsigned checks = kNoChecks;       // KeyChecks
    int place2023 = 0;                 // the key's place in a printed 2023 set, from 1
};

// Every key of a set file. In the order a 2004 set is printed and its differences are listed;
// after them the keys of the 2023 edition alone, in the order of a 2023 set's differences (a
// 2023 set is printed in the order of place2023). A key whose member differs between the
// editions (agregat_dodatak, kabel_granica) is listed once for each.
std::span<const ParameterKey> ParameterKeys();

// Whether the key belongs to sets of the edition izdanje (2004 or 2023).
bool KeyOfEdition(const ParameterKey& key, std::int32_t izdanje);

// The key named `name` in sets of the edition izdanje; null when it has none of that name.
const ParameterKey* FindParameterKey(std::string_view name, std::int32_t izdanje);

// Whether the key's member holds the same value in a and b.
bool SameValue(const ParameterKey& key, const DesignParameters& a, const DesignParameters& b);

// The word of a foundation rule in a set file: "c_min" or "c_nom".
std::string_view FoundationRuleName(FoundationRule rule);

// The class codes of a key's tables in the window's order: the fifteen of Table 4.1, then XA1,
// XA2, XA3.
std::span<const std::string_view> TableCodeOrder();

// The codes a table of a key holds, in the order of TableCodeOrder.
template <typename Table>
std::vector<std::string> CodesInOrder(const Table& table) {
    std::vector<std::string> codes;
    for (const std::string_view code : TableCodeOrder()) {
        if (table.contains(std::string(code))) {
            codes.emplace_back(code);
        }
    }
    return codes;
}

}  // namespace calc
