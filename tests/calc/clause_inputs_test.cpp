// The further inputs of clause 4.4.1: c_min,b of bars, bundles, ducts and tendons with the
// aggregate step, the Delta c_dur terms, surface and abrasion, links, and their refusals.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/governing.h"
#include "calc/messages.h"
#include "report/trace_text.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// One row per bond input: the diameter as typed text, bundle count, duct text, tendon kind and
// aggregate size, with the expected c_min,b in whole millimetres.
struct BondCase {
    const char* name;
    std::string diameter;
    std::optional<int> bundle;
    std::string duct;
    calc::Tendon tendon;
    std::optional<int> aggregate;
    int cminB;
    std::string_view traceLine = {};  // a whole line the trace must hold, when given
};

TEST(BondCover, TableOfCases) {
    using calc::Tendon;
    // Bundles take the diameter times the root of the bar count, rounded up: 20 x √2 = 28.28 → 29,
    // 28 x √3 = 48.50 → 49. Ducts take their diameter, or for a rectangle the larger of the short
    // side and half the long side (100x40 → 50, 40X101 → 50.5 → 51), capped at 80. Tendons
    // multiply the diameter by 1.5 (strand, plain wire) or 2.5 (indented). An aggregate above 32
    // adds 5, even after the cap: 80 + 5 = 85.
    const BondCase cases[] = {
        {"bar", "25", {}, "", Tendon::None, {}, 25},
        {"bundle of 2 rounds up", "20", 2, "", Tendon::None, {}, 29},  // 28.28
        {"bundle of 4 exact", "20", 4, "", Tendon::None, {}, 40},
        {"bundle 2x32 = 45.25", "32", 2, "", Tendon::None, {}, 46},
        {"bundle of 2 just below 55 mm", "38", 2, "", Tendon::None, {}, 54},  // 53.74
        {"bundle of 3 just below 55 mm", "31", 3, "", Tendon::None, {}, 54},  // 53.69
        {"bundle of 4 just below 55 mm", "27", 4, "", Tendon::None, {}, 54},  // 54.0
        {"bundle 3x28 = 48.5", "28", 3, "", Tendon::None, {}, 49},
        {"circular duct", "16", {}, "60", Tendon::None, {}, 60},
        {"duct at 80 mm cap", "16", {}, "80", Tendon::None, {}, 80},
        {"duct above the cap",
         "16",
         {},
         "81",
         Tendon::None,
         {},
         80,
         "c_min,b (zaštitna cijev promjera 81 mm) = 81 mm, najviše 80 mm\r\n"_w},
        {"rectangular, short side governs", "16", {}, "60x40", Tendon::None, {}, 40},
        {"rectangular with a times sign",
         "16",
         {},
         "60\xD7"
         "40",
         Tendon::None,
         {},
         40},
        {"rectangular, half the long side", "16", {}, "100x40", Tendon::None, {}, 50},
        {"rectangular, odd half rounds up", "16", {}, "40X101", Tendon::None, {}, 51},
        {"rectangular above the cap",
         "16",
         {},
         "200x120",
         Tendon::None,
         {},
         80,
         "c_min,b (pravokutna zaštitna cijev 200x120 mm) = max(manja stranica 120; polovina "
         "veće 100) = 120 mm, najviše 80 mm\r\n"_w},
        {"strand 15,7", "15,7", {}, "", Tendon::Strand, {}, 24},  // 23.55
        {"strand 15.7", "15.7", {}, "", Tendon::Strand, {}, 24},
        {"plain wire 7", "7", {}, "", Tendon::Wire, {}, 11},             // 10.5
        {"indented wire 5,2", "5,2", {}, "", Tendon::Indented, {}, 13},  // 13.0
        {"indented wire 9,6", "9,6", {}, "", Tendon::Indented, {}, 24},  // 24.0
        {"aggregate 32: no step", "25", {}, "", Tendon::None, 32, 25},
        {"aggregate 33: +5", "25", {}, "", Tendon::None, 33, 30},
        {"aggregate on a capped duct", "16", {}, "90", Tendon::None, 63, 85},
    };
    // Every row starts from default inputs with class X0, so only the row's own fields differ. A
    // nullopt return means the calculation succeeded and filled r.
    for (const BondCase& c : cases) {
        calc::CoverInputs in;
        in.classText = "X0";
        in.diameterText = c.diameter;
        in.bundle = c.bundle;
        in.ductText = c.duct;
        in.tendon = c.tendon;
        in.aggregate = c.aggregate;
        TRezultatProracuna r;
        ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt) << c.name;
        EXPECT_EQ(r.CminB, c.cminB) << c.name;
        if (!c.traceLine.empty()) {
            // The search includes the CRLF that ends the previous line, so traceLine must match a
            // line from its start.
            EXPECT_NE(report::TraceText(r).find(std::string("\r\n").append(c.traceLine)),
                      std::string::npos)
                << c.name << "\n"
                << report::TraceText(r);
        }
    }
}

// The diameter " 15,7 " is trimmed and read with a decimal comma, then stored in tenths as 157.
// The trace prints it back with a comma.
TEST(BondCover, TendonTraceShowsTheDecimalDiameter) {
    calc::CoverInputs in;
    in.classText = "XC3";
    in.tendon = calc::Tendon::Strand;
    in.diameterText = " 15,7 ";
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.PromjerNatege, 157);
    EXPECT_NE(report::TraceText(r).find(
                  "c_min,b (prethodno napeta natega, uže) = 1,5 x 15,7 = 23,55 -> 24 mm\r\n"_w),
              std::string::npos)
        << report::TraceText(r);
}

struct RefusalCase {
    const char* name;
    calc::CoverInputs in;
    std::string_view message;
};

// Builds inputs from defaults and one captureless lambda, so each refusal row states only the
// fields it changes.
calc::CoverInputs With(void (*change)(calc::CoverInputs&)) {
    calc::CoverInputs in;
    change(in);
    return in;
}

// The rows fix these limits. Bundles hold 2 to 4 bars, with an equivalent diameter of at most 55
// mm: 39 x √2 = 55.15, 32 x √3 = 55.43 and 28 x 2 = 56 are refused. A duct excludes bundles and
// tendons, and duct text must be a number of at least 10. Tendon diameters take one decimal at
// most, and 2,9 is too thin. Aggregate 3 and 126, dc_dur 51 and -1, and links 5 and 21 are out of
// range.
TEST(ClauseInputs, Refusals) {
    using namespace calc::messages;
    const RefusalCase cases[] = {
        {"bundle of 1", With([](auto& in) { in.bundle = 1; }), kBundleRange},
        {"bundle of 5", With([](auto& in) { in.bundle = 5; }), kBundleRange},
        {"bundle just above 55 mm", With([](auto& in) {
             in.diameterText = "39";
             in.bundle = 2;
         }),
         kBundleTooLarge},  // 55.15
        {"bundle above 55 mm", With([](auto& in) {
             in.diameterText = "32";
             in.bundle = 3;
         }),
         kBundleTooLarge},  // 55.4
        {"bundle of 4 just above 55 mm", With([](auto& in) {
             in.diameterText = "28";
             in.bundle = 4;
         }),
         kBundleTooLarge},  // 56.0
        {"bundle with duct", With([](auto& in) {
             in.bundle = 2;
             in.ductText = "60";
         }),
         kDuctAndTendon},
        {"duct with tendon", With([](auto& in) {
             in.ductText = "60";
             in.tendon = calc::Tendon::Wire;
         }),
         kDuctAndTendon},
        {"duct text", With([](auto& in) { in.ductText = "60x"; }), kDuctText},
        {"duct below 10", With([](auto& in) { in.ductText = "9"; }), kDuctText},
        {"duct negative", With([](auto& in) { in.ductText = "-60"; }), kDuctText},
        {"tendon two decimals", With([](auto& in) {
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "15,70";
         }),
         kTendonDiameter},
        {"tendon too thin", With([](auto& in) {
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "2,9";
         }),
         kTendonDiameter},
        {"aggregate 3", With([](auto& in) { in.aggregate = 3; }), kAggregateRange},
        {"aggregate 126", With([](auto& in) { in.aggregate = 126; }), kAggregateRange},
        {"dc_dur,gamma 51", With([](auto& in) { in.dcDurGamma = 51; }), kDcDurRange},
        {"dc_dur,st -1", With([](auto& in) { in.dcDurSt = -1; }), kDcDurRange},
        {"link 5", With([](auto& in) { in.link = 5; }), kLinkRange},
        {"link 21", With([](auto& in) { in.link = 21; }), kLinkRange},
    };
    // FailureText turns the returned failure into its message, so each row checks the exact
    // refusal, not merely that there was one.
    for (const RefusalCase& c : cases) {
        TRezultatProracuna r;
        EXPECT_EQ(calc::FailureText(calc::CalculateCover(c.in, r)), std::string(c.message))
            << c.name;
    }
}

// Only the larger abrasion term is added and named in Habanje. CminDur keeps the class's own 30
// from before any term, and c_nom is 10 above c_min here (55 → 65).
TEST(ClauseInputs, DurabilityTermsSurfaceAbrasionAndFoundation) {
    calc::CoverInputs in;
    in.classText = "XC4, XM3, XM1";
    in.dcDurGamma = 10;
    in.dcDurSt = 5;
    in.dcDurAdd = 0;
    in.unevenSurface = true;
    in.castOnBlinding = true;
    calc::GoverningCover g;
    ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
    // 30 + 10 - 5 = 35; +5 uneven = 40; +15 (XM3, the larger) = 55; 40 mm floor does nothing.
    EXPECT_EQ(g.record.Cmin, 55);
    EXPECT_EQ(g.record.Habanje, "XM3");
    EXPECT_EQ(g.record.Cnom, 65);
    EXPECT_EQ(g.record.CminDur, 30);
}

// c_min of one member with one further input: abrasion on a class list, the 10 mm floor that
// holds after a Delta c_dur reduction, and the cover to links on an uneven surface.
TEST(ClauseInputs, MinimumCoverCases) {
    const struct {
        const char* name;
        const char* classText;
        const char* diameter;
        std::optional<int> dcDurSt;
        bool uneven;
        std::optional<int> link;
        int cmin;
        int cnomLinks;  // checked when link is given
    } cases[] = {
        // XC3 25 + XM1 5 = 30, above the bar's 16.
        {"abrasion XM1 on a class list", "XC3, XM1", "16", {}, false, {}, 30, 0},
        // X0 10 - 5 = 5, the bar 8: c_min never falls below 10 mm.
        {"10 mm floor after a reduction", "X0", "8", 5, false, {}, 10, 0},
        // Bars 25 + 5 = 30, c_nom 40; links own 25 + 5 = 30, c_nom 40 > 40 - 8.
        {"links on an uneven surface", "XC3", "16", {}, true, 8, 30, 40},
    };
    // CnomSpone is checked only for rows that give a link, since cnomLinks is 0 for the others.
    for (const auto& c : cases) {
        calc::CoverInputs in;
        in.classText = c.classText;
        in.diameterText = c.diameter;
        in.dcDurSt = c.dcDurSt;
        in.unevenSurface = c.uneven;
        in.link = c.link;
        calc::GoverningCover g;
        ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt) << c.name;
        EXPECT_EQ(g.record.Cmin, c.cmin) << c.name;
        if (c.link) {
            EXPECT_EQ(g.record.CnomSpone, c.cnomLinks) << c.name;
        }
    }
}

// XC1's durability minimum of 15 less 10 is 5, under the bar's 25, so c_min stays 25. ImaDcDur
// still records that a term was given.
TEST(ClauseInputs, TermsBelowTheBondCoverChangeNothing) {
    calc::CoverInputs in;
    in.classText = "XC1";
    in.diameterText = "25";
    in.dcDurSt = 10;
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.Cmin, 25);
    EXPECT_TRUE(r.ImaDcDur);
}

struct LinkCase {
    const char* name;
    const char* classText;
    const char* diameter;
    int link;
    bool prestressed;
    std::optional<int> aggregate;
    int cnom;
    int cnomLinks;
};

TEST(LinkCover, LargerOfOwnCoverAndMainCoverLessLink) {
    // In the last row the bar's own c_min,b is 12 + 5 = 17, above XC1's 15, so c_nom is 27. The
    // link's own 35 beats 27 - 20 = 7.
    const LinkCase cases[] = {
        // Own cover governs: XC3 c_min,dur 25 for both, c_nom 35; 35 - 8 = 27.
        {"durability governs both", "XC3", "16", 8, false, {}, 35, 35},
        // Bond governs the bar: c_nom 32 + 10 = 42; link 10 -> own 35 (c_min,dur 25); 42 - 10 = 32.
        {"bar bond governs", "XC3", "32", 10, false, {}, 42, 35},
        // Thick bar, X0: c_nom 50 + 10 = 60; link own 12 + 10 = 22; 60 - 12 = 48.
        {"main cover less link", "X0", "50", 12, false, {}, 60, 48},
        // Prestressed: the bar reads Table 4.5N (35 at S4), links Table 4.4N (25): 45 - 6 = 39.
        {"links read Table 4.4N", "XC3", "16", 6, true, {}, 45, 39},
        // Aggregate 40 adds 5 mm to the link's own c_min,b: 20 + 5 = 25 > 15 (XC1).
        {"aggregate step on the link", "XC1", "12", 20, false, 40, 27, 35},
    };
    for (const LinkCase& c : cases) {
        calc::CoverInputs in;
        in.classText = c.classText;
        in.diameterText = c.diameter;
        in.link = c.link;
        in.prestressed = c.prestressed;
        in.aggregate = c.aggregate;
        TRezultatProracuna r;
        ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt) << c.name;
        EXPECT_EQ(r.Cnom, c.cnom) << c.name;
        EXPECT_EQ(r.CnomSpone, c.cnomLinks) << c.name;
    }
}

// XA3 sets the minimum strength class of the list but not the cover. XC2 governs with c_nom 35,
// and the description still carries an XA3 line.
TEST(ClassLists, ChemicalAttackCountsForTheStrengthClassOnly) {
    calc::CoverInputs in;
    in.classText = "XC2, XA3";
    calc::GoverningCover g;
    ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
    EXPECT_EQ(g.classes, (std::vector<std::string>{"XC2", "XA3"}));
    EXPECT_EQ(g.governing, "XC2");
    EXPECT_EQ(g.record.Cnom, 35);
    EXPECT_EQ(g.record.MinRazredBetona, "C35/45");
    EXPECT_NE(g.record.Opis.find("XA3: "), std::string::npos);
    // XA has no reduction class of its own and does not stop the reduction of XC2.
    in.strengthReduction = true;
    ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
    EXPECT_TRUE(g.record.SmanjenjeRazreda);
    EXPECT_EQ(g.record.PotrebniRazredBetona, "C35/45");
}

// Taking the strength reduction keeps C35/45 as the minimum class but makes C45/55 the class the
// cover relies on. The list XC4, XS2 shows the same outcome.
TEST(ClassLists, RequiredStrengthClassFollowsTheReduction) {
    calc::CoverInputs in;
    in.classText = "XD3";
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.PotrebniRazredBetona, "C35/45");
    in.strengthReduction = true;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.MinRazredBetona, "C35/45");
    EXPECT_EQ(r.PotrebniRazredBetona, "C45/55");

    calc::CoverInputs list;
    list.classText = "XC4, XS2";
    list.strengthReduction = true;
    calc::GoverningCover g;
    ASSERT_EQ(calc::CalculateGoverningCover(list, g), std::nullopt);
    EXPECT_EQ(g.record.MinRazredBetona, "C35/45");
    EXPECT_EQ(g.record.PotrebniRazredBetona, "C45/55");
}

// Without any further input the record's new fields hold the structural class and the class
// the cover relies on, and nothing else.
TEST(ClauseInputs, UnusedInputsLeaveTheRecordAsBefore) {
    // Default inputs give structural class 4, C30/37 required, no dc_dur term, no link cover and
    // no parameter set attached.
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(calc::CoverInputs{}, r), std::nullopt);
    EXPECT_EQ(r.RazredKonstrukcije, 4);
    EXPECT_EQ(r.PotrebniRazredBetona, "C30/37");
    EXPECT_FALSE(r.ImaDcDur);
    EXPECT_EQ(r.CnomSpone, 0);
    EXPECT_EQ(r.Parametri, nullptr);
}

}  // namespace

// inClasses tells which of the two trace forms the case must produce.
struct TraceFormCase {
    const char* name;
    void (*change)(calc::CoverInputs&);
    bool inClasses;  // the structural class worked out step by step (Table 4.3N)
};

// Copies the built-in set and changes one field, so the set passed differs from the built-in one
// in exactly that field.
std::shared_ptr<const calc::DesignParameters> SetWith(void (*change)(calc::DesignParameters&)) {
    auto p = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
    change(*p);
    return p;
}

// Any input beyond the program's first ones works the structural class out step by step; the
// first inputs alone keep the trace in millimetres.
TEST(TraceForm, AnyFurtherInputWorksOutTheStructuralClass) {
    // The false rows show what does not count as a further input: prestressing on soil, a second
    // ordinary class, and a renamed built-in set with unchanged values. An aggregate of 16 or a
    // dc_dur,gamma of 0 counts even though it changes no millimetre.
    const TraceFormCase cases[] = {
        {"first inputs only", [](auto&) {}, false},
        {"prestressed on soil",
         [](auto& in) {
             in.prestressed = true;
             in.castOnSoil = true;
         },
         false},
        {"two classes", [](auto& in) { in.classText = "XC3, XF1"; }, false},
        {"renamed built-in set",
         [](auto& in) { in.parameters = SetWith([](auto& p) { p.naziv = "Kopija"; }); }, false},
        {"slab", [](auto& in) { in.slab = true; }, true},
        {"quality control", [](auto& in) { in.qualityControl = true; }, true},
        {"bundle", [](auto& in) { in.bundle = 2; }, true},
        {"aggregate without a step", [](auto& in) { in.aggregate = 16; }, true},
        {"duct", [](auto& in) { in.ductText = "60"; }, true},
        {"tendon",
         [](auto& in) {
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "12,5";
         },
         true},
        {"dc_dur,gamma of 0", [](auto& in) { in.dcDurGamma = 0; }, true},
        {"dc_dur,add", [](auto& in) { in.dcDurAdd = 5; }, true},
        {"uneven surface", [](auto& in) { in.unevenSurface = true; }, true},
        {"links", [](auto& in) { in.link = 8; }, true},
        {"XA in the list", [](auto& in) { in.classText = "XC3, XA1"; }, true},
        {"XM in the list", [](auto& in) { in.classText = "XM2 XC3"; }, true},
        {"set with other values",
         [](auto& in) { in.parameters = SetWith([](auto& p) { p.kabelGranica = 90; }); }, true},
    };
    for (const TraceFormCase& c : cases) {
        calc::CoverInputs in;
        // Every case sets a 100-year life, so both trace forms carry the same +2 class adjustment,
        // written either in the class line or as +10 mm.
        in.life100 = true;
        c.change(in);
        calc::GoverningCover g;
        ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt) << c.name;
        const std::string& trace = report::TraceText(g.record);
        // Exactly one of the two lines must appear: the class line when inClasses is true, the
        // millimetre line otherwise.
        EXPECT_EQ(trace.find("\r\nRazred konstrukcije (tablica 4.3N): S4 +2") != std::string::npos,
                  c.inClasses)
            << c.name << "\n"
            << trace;
        EXPECT_EQ(
            trace.find("\r\nUporabni vijek 100 godina: +2 razreda konstrukcije = +10 mm\r\n") !=
                std::string::npos,
            !c.inClasses)
            << c.name << "\n"
            << trace;
    }
}
