/*
 * Builds the recommended parameter sets the program falls back on and tells whether a set still
 * equals them. MakeBuiltIn fills the 2004 tables, and MakeBuiltIn2023 copies that set and adds the
 * 2023 tables of v2023. BuiltInParameters and EditionParameters keep each set in a function-local
 * static built on first use. EditionBase, ParametersOf and HasBuiltInValues hand those sets out or
 * compare against them through the shared list of keys.
 */
#include "calc/parameters.h"

#include <algorithm>
#include <optional>

#include "calc/parameter_keys.h"
#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;

// The row of a class from its S4 value, 5 mm a class, never below 10 mm: the program's own rule
// for the XF rows, which EN 1992-1-1 leaves to the exposure class they are combined with.
ClassRow FreezeThawRow(std::int32_t s4, std::int32_t prestressing) {
    // Row index i is structural class S(i+1), so S4 gets s4 exactly and each class away from it
    // moves by 5 mm. The 10 mm floor is applied before the prestressing addition. For example, s4
    // 35 with prestressing 10 gives S1 = max(35 − 15, 10) + 10 = 30 and S6 = 35 + 10 + 10 = 55.
    ClassRow row{};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const auto s = static_cast<std::int32_t>(i) + 1;
        row[i] = std::max(s4 + 5 * (s - 4), 10) + prestressing;
    }
    return row;
}

DesignParameters MakeBuiltIn() {
    DesignParameters p;
    p.naziv = "EN 1992-1-1 preporučene vrijednosti";
    // Table 4.4N (reinforcing steel) and Table 4.5N (prestressing steel), S1..S6.
    p.tablica44N = {
        {"X0", {10, 10, 10, 10, 15, 20}},  {"XC1", {10, 10, 10, 15, 20, 25}},
        {"XC2", {10, 15, 20, 25, 30, 35}}, {"XC3", {10, 15, 20, 25, 30, 35}},
        {"XC4", {15, 20, 25, 30, 35, 40}}, {"XD1", {20, 25, 30, 35, 40, 45}},
        {"XD2", {25, 30, 35, 40, 45, 50}}, {"XD3", {30, 35, 40, 45, 50, 55}},
        {"XS1", {20, 25, 30, 35, 40, 45}}, {"XS2", {25, 30, 35, 40, 45, 50}},
        {"XS3", {30, 35, 40, 45, 50, 55}},
    };
    p.tablica45N = {
        {"X0", {10, 10, 10, 10, 15, 20}},  {"XC1", {15, 15, 20, 25, 30, 35}},
        {"XC2", {20, 25, 30, 35, 40, 45}}, {"XC3", {20, 25, 30, 35, 40, 45}},
        {"XC4", {25, 30, 35, 40, 45, 50}}, {"XD1", {30, 35, 40, 45, 50, 55}},
        {"XD2", {35, 40, 45, 50, 55, 60}}, {"XD3", {40, 45, 50, 55, 60, 65}},
        {"XS1", {30, 35, 40, 45, 50, 55}}, {"XS2", {35, 40, 45, 50, 55, 60}},
        {"XS3", {40, 45, 50, 55, 60, 65}},
    };
    // Each XF class gets its rows in both tables and entries in both strength maps. The later
    // loops touch no XF code, so these values stay as set here.
    for (const auto& [code, s4] : {std::pair{"XF1", 35}, {"XF2", 35}, {"XF3", 40}, {"XF4", 40}}) {
        p.tablica44N[code] = FreezeThawRow(s4, 0);
        p.tablica45N[code] = FreezeThawRow(s4, 10);
        p.smanjenjeCvrstoca[code] = "C40/50";
        p.minRazredBetona[code] = "C30/37";
    }
    // Table 4.3N: the strength class from which one structural class less applies.
    for (const auto& [code, strength] : {std::pair{"X0", "C30/37"},
                                         {"XC1", "C30/37"},
                                         {"XC2", "C35/45"},
                                         {"XC3", "C35/45"},
                                         {"XC4", "C40/50"},
                                         {"XD1", "C40/50"},
                                         {"XD2", "C40/50"},
                                         {"XS1", "C40/50"},
                                         {"XD3", "C45/55"},
                                         {"XS2", "C45/55"},
                                         {"XS3", "C45/55"}}) {
        p.smanjenjeCvrstoca[code] = strength;
    }
    // Table E.1N: indicative minimum strength classes.
    for (const auto& [code, strength] : {std::pair{"X0", "C12/15"},
                                         {"XC1", "C20/25"},
                                         {"XC2", "C25/30"},
                                         {"XC3", "C30/37"},
                                         {"XC4", "C30/37"},
                                         {"XD1", "C30/37"},
                                         {"XD2", "C30/37"},
                                         {"XS1", "C30/37"},
                                         {"XD3", "C35/45"},
                                         {"XS2", "C35/45"},
                                         {"XS3", "C35/45"},
                                         {"XA1", "C30/37"},
                                         {"XA2", "C30/37"},
                                         {"XA3", "C35/45"}}) {
        p.minRazredBetona[code] = strength;
    }
    return p;
}

// The recommended values of clause 6.5 of EN 1992-1-1:2023 over the 2004 set (whose values of
// its own the 2023 steps never read).
DesignParameters MakeBuiltIn2023() {
    DesignParameters p = MakeBuiltIn();
    p.naziv = "EN 1992-1-1:2023 preporučene vrijednosti";
    p.izdanje = kEdition2023;
    // n fills the cells a row lacks. Every row below keeps its n cells at the end, after all
    // numbers, as the rising-rows check requires.
    constexpr std::nullopt_t n = std::nullopt;
    Values2023& v = p.v2023;
    // Table 6.3: XRC 0,5, 1, 2, 3, 4, 5, 6, 7.
    v.tablica63Vijek50 = {{"XC1", {10, 10, 10, 10, 10, 15, 15, 15}},
                          {"XC2", {10, 10, 10, 15, 15, 20, 25, 25}},
                          {"XC3", {10, 10, 15, 20, 25, 25, 35, 40}},
                          {"XC4", {10, 10, 15, 20, 25, 30, 40, 45}}};
    v.tablica63Vijek100 = {{"XC1", {10, 10, 15, 15, 20, 25, 25, 30}},
                           {"XC2", {10, 10, 15, 20, 25, 30, 35, 40}},
                           {"XC3", {10, 15, 25, 30, 35, 45, 55, 60}},
                           {"XC4", {10, 15, 25, 30, 40, 45, 55, 60}}};
    // Table 6.4: XRDS 0,5, 1, 1,5, 2, 3, 4, 5, 6, 8, 10; XD and XS alike.
    const ErcRow d1_50 = {20, 20, 25, 25, 30, 30, 35, 40, 45, 50};
    const ErcRow d2_50 = {20, 25, 30, 35, 40, 50, 60, 65, 75, 80};
    const ErcRow d3_50 = {30, 35, 40, 45, 55, 60, 70, n, n, n};
    const ErcRow d1_100 = {20, 25, 30, 30, 35, 40, 45, 50, 55, 65};
    const ErcRow d2_100 = {30, 35, 40, 45, 50, 60, 70, 80, n, n};
    const ErcRow d3_100 = {40, 45, 50, 55, 65, 80, n, n, n, n};
    // The XD and XS codes get copies of the same six rows, built as "XD" + "1", "XS" + "1" and so
    // on. Changing one row of Table 6.4 here therefore changes it for both kinds.
    for (const char* kind : {"XD", "XS"}) {
        const std::string k(kind);
        v.tablica64Vijek50[k + "1"] = d1_50;
        v.tablica64Vijek50[k + "2"] = d2_50;
        v.tablica64Vijek50[k + "3"] = d3_50;
        v.tablica64Vijek100[k + "1"] = d1_100;
        v.tablica64Vijek100[k + "2"] = d2_100;
        v.tablica64Vijek100[k + "3"] = d3_100;
    }
    return p;
}

// Takes the set by value, so the caller's set is untouched.
DesignParameters Named(DesignParameters p, std::string_view name) {
    p.naziv = std::string(name);
    return p;
}

}  // namespace

std::shared_ptr<const DesignParameters> EditionParameters(std::int32_t izdanje) {
    // The 2004 set is a renamed copy of BuiltInParameters, so only naziv differs from it. Both
    // shared pointers are made once, and every call hands out a shared owner of the same set. An
    // izdanje other than 2004 or 2023 gets null.
    static const auto set2004 = std::make_shared<const DesignParameters>(
        Named(BuiltInParameters(), "EN 1992-1-1:2004 preporučene vrijednosti"));
    static const auto set2023 = std::make_shared<const DesignParameters>(MakeBuiltIn2023());
    return izdanje == kEdition2004 ? set2004 : izdanje == kEdition2023 ? set2023 : nullptr;
}

// Any izdanje but 2023 maps to the unrenamed 2004 set, and the result is never null, unlike
// EditionParameters. The name difference does not matter to HasBuiltInValues, which skips the Name
// key.
const DesignParameters& EditionBase(std::int32_t izdanje) {
    return izdanje == kEdition2023 ? *EditionParameters(kEdition2023) : BuiltInParameters();
}

// The number is appended unchecked, so 2023 gives "EN 1992-1-1:2023".
std::string EditionName(std::int32_t izdanje) {
    return "EN 1992-1-1:" + std::to_string(izdanje);
}

const DesignParameters& BuiltInParameters() {
    static const DesignParameters builtIn = MakeBuiltIn();
    return builtIn;
}

bool HasBuiltInValues(const DesignParameters& p) {
    const DesignParameters& b = EditionBase(p.izdanje);
    // Passing the base set itself answers true without walking the keys.
    if (&p == &b) {
        return true;
    }
    // Every key but the name, of both editions (a 2004 set's 2023 values are compared too).
    const auto keys = ParameterKeys();
    // Equal values in every compared key make the set built-in even when naziv differs. The
    // Edition key is compared as well, so a set whose izdanje differs from its base's is not
    // built-in.
    return std::all_of(keys.begin(), keys.end(), [&](const ParameterKey& key) {
        return key.kind == KeyKind::Name || SameValue(key, p, b);
    });
}

// A null pointer stands for the built-in 2004 set.
const DesignParameters& ParametersOf(const std::shared_ptr<const DesignParameters>& p) {
    return p ? *p : BuiltInParameters();
}

}  // namespace calc
