/*
 * Tests CalculateGoverningCover on lists of exposure classes. The list is split on commas, plus
 * signs and blanks, upper-cased, and repeated classes are merged. The class with the greatest
 * c_min,dur governs, and ties go first to the larger base value, then to the class listed first.
 * The minimum strength class and the reduction class are the highest in the list, compared by
 * f_ck. A list of one class must give exactly the record of CalculateCover, which Fields checks by
 * comparing every result field and the trace text in one tuple. When inputs are bad, numbers are
 * checked before classes.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "calc/exposure_tables.h"
#include "calc/governing.h"
#include "calc/messages.h"
#include "report/trace_text.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// Packing every field into a tuple lets one EXPECT_EQ compare two whole records. Including
// TraceText means even the wording of the trace must match.
auto Fields(const TRezultatProracuna& r) {
    return std::make_tuple(r.Razred, r.Opis, r.Promjer, r.DeltaCdev, r.Vijek100,
                           r.SmanjenjeRazreda, r.RazredCvrstoce, r.JePrednapeti, r.NacinTemelja,
                           r.CminDurOsnovni, r.CminDur, r.CminB, r.Cmin, r.Cnom,
                           r.MinRazredBetona, report::TraceText(r));
}

// Brace lists fill these fields in order, so {false, true, false} means reduction only and {true,
// false, false} means 100 years.
struct Flags {
    bool life100 = false;
    bool reduction = false;
    bool prestressed = false;
};

struct GoverningCase {
    const char* list;
    Flags flags;
    std::vector<std::string> classes;
    const char* governing;
    // base is c_min,dur before the 100-year, reduction and prestressing changes, and cminDur is
    // the value after them.
    int base;
    int cminDur;
    int cnom;  // diameter 16, Δc,dev 10
    const char* reductionClass;
    bool reduced;
    const char* minimumClass;
};

class GoverningRule : public testing::TestWithParam<GoverningCase> {};

TEST_P(GoverningRule, MostOnerousValues) {
    const GoverningCase& c = GetParam();
    calc::CoverInputs in;
    in.classText = c.list;
    in.life100 = c.flags.life100;
    in.strengthReduction = c.flags.reduction;
    in.prestressed = c.flags.prestressed;
    calc::GoverningCover g;
    // A nullopt result means no failure, and only then is g filled.
    ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
    // The classes come back upper-cased, without duplicates and in the order listed.
    EXPECT_EQ(g.classes, c.classes);
    EXPECT_EQ(g.governing, c.governing);
    EXPECT_EQ(g.record.Razred, c.governing);
    EXPECT_EQ(g.record.CminDurOsnovni, c.base);
    EXPECT_EQ(g.record.CminDur, c.cminDur);
    EXPECT_EQ(g.record.Cnom, c.cnom);
    EXPECT_EQ(g.record.RazredCvrstoce, c.reductionClass);
    EXPECT_EQ(g.record.SmanjenjeRazreda, c.reduced);
    EXPECT_EQ(g.record.MinRazredBetona, c.minimumClass);
    if (c.reduced) {
        // The trace names the reduction class the concrete must meet: the highest of the list.
        EXPECT_NE(report::TraceText(g.record).find(std::string("Razred čvrstoće >= "_w) +
                                                   c.reductionClass),
                  std::string::npos);
    }
}

// Worked values: "X0 XC1" gives c_nom = max(16, 15, 10) + 10 = 26. "X0, XC4" with reduction gives
// 30 − 5 = 25, so c_nom = 35. Prestressing XC1 gives 15 − 5 + 10 = 20, so c_nom = 30. The 100-year
// XF3 case gives 50 + 10 = 60.
INSTANTIATE_TEST_SUITE_P(
    Lists, GoverningRule,
    testing::Values(
        // XF1 (35) governs XC4 (30); both reduce from C40/50.
        GoverningCase{"XC4, XF1", {}, {"XC4", "XF1"}, "XF1", 35, 35, 45, "C40/50", false, "C30/37"},
        // XD3 governs c_min,dur and the strength class; the reduction needs C45/55.
        GoverningCase{"XD3+XS1", {}, {"XD3", "XS1"}, "XD3", 45, 45, 55, "C45/55", false, "C35/45"},
        // c_min,b (16) governs c_min; XC1 governs c_min,dur and C20/25 the strength.
        GoverningCase{"X0 XC1", {}, {"X0", "XC1"}, "XC1", 15, 15, 26, "C30/37", false, "C20/25"},
        // Only X0 would reduce at C30/37: the concrete must meet C40/50 of XC4.
        GoverningCase{"X0, XC4",
                      {false, true, false},
                      {"X0", "XC4"},
                      "XC4",
                      30,
                      25,
                      35,
                      "C40/50",
                      true,
                      "C30/37"},
        // Reduced to 10 mm each: the tie goes to the larger base value, not to the first listed.
        GoverningCase{"X0,XC1",
                      {false, true, false},
                      {"X0", "XC1"},
                      "XC1",
                      15,
                      10,
                      26,
                      "C30/37",
                      true,
                      "C20/25"},
        // Prestressing adds 10 mm to every class but X0.
        GoverningCase{"x0 + xc1",
                      {false, true, true},
                      {"X0", "XC1"},
                      "XC1",
                      15,
                      20,
                      30,
                      "C30/37",
                      true,
                      "C20/25"},
        // 100 years: XF3 40 + 10; the strength class is compared by f_ck (C30/37 over C25/30).
        GoverningCase{" XC2 ,XF3 ",
                      {true, false, false},
                      {"XC2", "XF3"},
                      "XF3",
                      40,
                      50,
                      60,
                      "C40/50",
                      false,
                      "C30/37"}));

// "XC4, xc4+XC4" mixes separators and case and must collapse to one XC4. Its record and trace then
// equal those of XC4 alone with 100 years.
TEST(GoverningRule, RepeatedClassIsTheSingleClassRecord) {
    calc::CoverInputs single;
    single.classText = "XC4";
    single.life100 = true;
    TRezultatProracuna expected;
    ASSERT_EQ(calc::CalculateCover(single, expected), std::nullopt);
    calc::CoverInputs repeated = single;
    repeated.classText = "XC4, xc4+XC4";
    calc::GoverningCover g;
    ASSERT_EQ(calc::CalculateGoverningCover(repeated, g), std::nullopt);
    EXPECT_EQ(g.classes, std::vector<std::string>{"XC4"});
    EXPECT_EQ(g.governing, "XC4");
    EXPECT_EQ(Fields(g.record), Fields(expected));
}

TEST(GoverningRule, OneClassGivesExactlyTheCalculation) {
    // Every code of kExposureClasses must calculate without failure under every flag combination.
    for (const auto code : calc::kExposureClasses) {
        // The five low bits switch on 100 years, reduction, prestressing, casting on blinding and
        // casting on soil, giving 32 combinations per class.
        for (int bits = 0; bits < 32; ++bits) {
            calc::CoverInputs in;
            in.classText = std::string(code);
            // Diameter 20 and Δc,dev 5 differ from the defaults of 16 and 10, so both inputs are
            // shown to pass through.
            in.diameterText = "20";
            in.deltaCdevText = "5";
            in.life100 = (bits & 1) != 0;
            in.strengthReduction = (bits & 2) != 0;
            in.prestressed = (bits & 4) != 0;
            in.castOnBlinding = (bits & 8) != 0;
            in.castOnSoil = (bits & 16) != 0;
            TRezultatProracuna expected;
            ASSERT_EQ(calc::CalculateCover(in, expected), std::nullopt);
            calc::GoverningCover g;
            ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
            EXPECT_EQ(Fields(g.record), Fields(expected)) << code << " " << bits;
        }
    }
}

// For a list, Opis joins the class descriptions with one space. The trace first states the list
// and each class's c_min,dur, then the governing class and the highest strength class, and then
// continues as the trace of the governing class alone.
TEST(GoverningRule, ListTraceComparesTheClassesFirst) {
    calc::CoverInputs in;
    in.classText = "XC4, XF1";
    calc::GoverningCover g;
    ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt);
    EXPECT_EQ(g.record.Opis,
              calc::GetExposureDescription("XC4") + " " + calc::GetExposureDescription("XF1"));
    EXPECT_EQ(report::TraceText(g.record),
              "Razredi izloženosti: XC4, XF1\r\n"
              "c_min,dur za XC4 = 30 mm\r\n"
              "c_min,dur za XF1 = 35 mm\r\n"
              "Mjerodavan razred (najveći c_min,dur): XF1\r\n"
              "Minimalni razred čvrstoće betona (najviši u popisu, tablica E.1N): C30/37\r\n"
              "Osnovni c_min,dur za XF1 (razred konstrukcije S4, tablica 4.4N) = 35 mm\r\n"
              "c_min,dur = 35 mm\r\n"
              "c_min,b (prionjivost, pojedinačna šipka) = promjer = 16 mm\r\n"
              "c_min = max(c_min,b; c_min,dur; 10 mm) = 35 mm\r\n"
              "c_nom = c_min + Delta c_dev = 35 + 10 = 45 mm\r\n"_w);
}

TEST(GoverningRule, Failures) {
    struct Case {
        const char* list;
        const char* diameter;
        std::string message;
    };
    // The semicolon is not a separator, so "xc4;" is one unknown item and is quoted as typed. XM1
    // to XM3 pass as abrasion classes, but XM4 is unknown. Only separators, as in " , + ", means
    // no class was given.
    const Case cases[] = {
        {"XC4, XZ9", "16",
         std::string("Nepoznat razred izloženosti „XZ9“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, "
                     "XS1 do XS3 "
                     "i XF1 do XF4."_w)},
        {"xc4; xf1", "16",
         std::string(
             "Nepoznat razred izloženosti „xc4;“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, XS1 do "
             "XS3 i XF1 do XF4."_w)},
        {"XA1", "16", calc::messages::ClassNotInTable("XA1")},
        {"XA1, xa1", "16", calc::messages::ClassNotInTable("XA1")},
        {"XA1, XM2", "16", std::string(calc::messages::kOnlyChemicalOrAbrasion)},
        {"XM3", "16", std::string(calc::messages::kOnlyChemicalOrAbrasion)},
        {"XC4, XM4", "16",
         std::string("Nepoznat razred izloženosti „XM4“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, "
                     "XS1 do XS3 i XF1 do XF4."_w)},
        {" , + ", "16", std::string(calc::messages::kNoClass)},
        {"XZ9", "5", std::string(calc::messages::kDiameterRange)},  // numbers come first
    };
    for (const Case& c : cases) {
        calc::CoverInputs in;
        in.classText = c.list;
        in.diameterText = c.diameter;
        calc::GoverningCover g;
        // FailureText takes the optional result directly, and each case expects a failure.
        EXPECT_EQ(calc::FailureText(calc::CalculateGoverningCover(in, g)), c.message) << c.list;
    }
}

// A text comparison would put "C100/115" below "C45/55". The f_ck parsed from between "C" and "/"
// orders them correctly.
TEST(CylinderStrength, ComparesByNumberNotText) {
    EXPECT_EQ(calc::CylinderStrength("C30/37"), 30);
    EXPECT_EQ(calc::CylinderStrength("C100/115"), 100);
    EXPECT_GT(calc::CylinderStrength("C100/115"), calc::CylinderStrength("C45/55"));
    EXPECT_GT(calc::CylinderStrength("C8/10"), calc::CylinderStrength("?"));
    // Any text without the form C<number>/<number> gives -1, which ranks below every real class,
    // as "C8/10" over "?" shows.
    for (const char* bad : {"?", "", "C", "C30", "30/37", "C/37"}) {
        EXPECT_EQ(calc::CylinderStrength(bad), -1) << bad;
    }
}

// Equal c_min,dur and equal base values: the first class listed governs, either way round.
INSTANTIATE_TEST_SUITE_P(
    EqualCminDur, GoverningRule,
    testing::Values(
        GoverningCase{"XD1, XS1", {}, {"XD1", "XS1"}, "XD1", 35, 35, 45, "C40/50", false, "C30/37"},
        GoverningCase{"XS1, XD1", {}, {"XS1", "XD1"}, "XS1", 35, 35, 45, "C40/50", false, "C30/37"},
        GoverningCase{"XC4 XF1 XD1 XS1",
                      {},
                      {"XC4", "XF1", "XD1", "XS1"},
                      "XF1",
                      35,
                      35,
                      45,
                      "C40/50",
                      false,
                      "C30/37"}));

}  // namespace
