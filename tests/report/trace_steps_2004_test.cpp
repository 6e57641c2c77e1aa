// The trace of EN 1992-1-1:2004 as steps: every rule is reached by some input and worded, and a
// record calculated again words only its new steps.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/governing.h"
#include "calc/parameters.h"
#include "calc/trace_step.h"
#include "report/trace_text.h"
#include "text/literal.h"

namespace {

using namespace text::literals;
using calc::Rule;

// Parses a set from JSON text and shares it as const; the expectation names the JSON when parsing
// fails.
std::shared_ptr<const calc::DesignParameters> Set(const std::string& json) {
    auto reading = calc::ParseParameters(json, "skup.json");
    EXPECT_TRUE(reading.parameters.has_value()) << json;
    return std::make_shared<const calc::DesignParameters>(*reading.parameters);
}

// A case: a name for messages, a plain function pointer that edits the default inputs (captureless
// lambdas convert to it), and an optional whole line the trace must contain.
struct RuleCase {
    const char* name;
    void (*set)(calc::CoverInputs& in);  // the inputs, from the window's defaults (XC3, 16, 10)
    std::string_view line = {};          // a whole line the trace must hold, when given
};

// Each case runs through the governing calculation. Every step it records must have a non-empty
// wording, and its rule is collected. At the end, every rule value from ClassList to LinkOwnCover
// must have been reached by at least one case.
TEST(TraceSteps2004, EveryRuleIsReachedAndWorded) {
    const RuleCase cases[] = {
        {"steps in millimetres",
         [](calc::CoverInputs& in) {
             in.classText = "XD3";
             in.life100 = in.strengthReduction = in.prestressed = true;
         }},
        {"steps in classes",
         [](calc::CoverInputs& in) {
             // Leaving the class at XC3 with these ticks makes the changes to the structural class
             // appear as steps.
             in.life100 = in.strengthReduction = in.castOnBlinding = true;
             in.slab = in.qualityControl = true;
         }},
        {"class limited to S6",
         [](calc::CoverInputs& in) {
             in.life100 = true;
             in.parameters = Set(R"({"naziv": "S6", "osnovni_razred": 6})");
         },
         "Razred konstrukcije (tablica 4.3N): S6 +2 = S6 (S8 ograničeno na S1…S6)"_w},
        {"30 years", [](calc::CoverInputs& in) { in.serviceLife = 30; },
         "Uporabni vijek 30 godina: izdanje 2004 nema pravila za kraći vijek, uzet je vijek 50 "
         "godina"_w},
        {"links with Delta c_dur",
         [](calc::CoverInputs& in) {
             in.dcDurGamma = 5;
             in.link = 8;
         },
         "Spone promjera 8 mm: c_min,b = 8 mm, c_min,dur (tablica 4.4N, XC3, S4) = 25 mm, s Delta "
         "c_dur 30 mm -> c_min = 30 mm, c_nom = 40 mm"_w},
        {"circular duct", [](calc::CoverInputs& in) { in.ductText = "60"; }},
        {"rectangular duct", [](calc::CoverInputs& in) { in.ductText = "60x40"; }},
        {"plain wire",
         [](calc::CoverInputs& in) {
             in.diameterText = "7";
             in.tendon = calc::Tendon::Wire;
         },
         "c_min,b (prethodno napeta natega, glatka žica) = 1,5 x 7 = 10,5 -> 11 mm"_w},
        {"bundle and aggregate",
         [](calc::CoverInputs& in) {
             in.bundle = 2;
             in.aggregate = 40;
         }},
        {"list with abrasion, uneven surface",
         [](calc::CoverInputs& in) {
             in.classText = "XC3, XD1, XM1";
             in.unevenSurface = true;
         }},
    };
    std::set<Rule> reached;
    for (const RuleCase& c : cases) {
        calc::CoverInputs in;
        c.set(in);
        calc::GoverningCover g;
        ASSERT_EQ(calc::CalculateGoverningCover(in, g), std::nullopt) << c.name;
        const TRezultatProracuna& r = g.record;
        for (const auto& step : r.Koraci) {
            EXPECT_FALSE(report::TraceLine(step, r).empty())
                << c.name << ": rule " << static_cast<int>(step.rule);
            reached.insert(step.rule);
        }
        if (!c.line.empty()) {
            const std::string text = report::TraceText(r);
            // Putting CR LF before the text and around the line means only a whole line matches,
            // the first one included. A line matches only if CR LF follows it in the text.
            EXPECT_NE(("\r\n" + text).find(std::string("\r\n").append(c.line) + "\r\n"),
                      std::string::npos)
                << c.name << "\n"
                << text;
        }
    }
    for (int rule = static_cast<int>(Rule::ClassList); rule <= static_cast<int>(Rule::LinkOwnCover);
         ++rule) {
        EXPECT_TRUE(reached.contains(static_cast<Rule>(rule))) << "rule " << rule;
    }
}

// One record is reused, first for a large calculation and then for a small one. The small result's
// trace text and step count must equal those of a fresh record, so nothing of the first run's
// steps or wording may survive the second CalculateCover.
TEST(TraceSteps2004, RecordCalculatedAgainWordsOnlyItsNewSteps) {
    calc::CoverInputs many;
    many.classText = "XD3";
    many.life100 = many.strengthReduction = many.castOnSoil = many.slab = true;
    many.bundle = 3;
    many.link = 10;
    calc::CoverInputs few;
    few.classText = "X0";
    few.diameterText = "8";
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(many, r), std::nullopt);
    // WordTrace fills Postupak from the steps. The size check makes sure the first trace is long,
    // so any leftovers would show in the comparison.
    report::WordTrace(r);
    ASSERT_GT(r.Postupak.size(), 400u);
    ASSERT_EQ(calc::CalculateCover(few, r), std::nullopt);
    TRezultatProracuna fresh;
    ASSERT_EQ(calc::CalculateCover(few, fresh), std::nullopt);
    EXPECT_EQ(report::TraceText(r), report::TraceText(fresh));
    EXPECT_EQ(r.Koraci.size(), fresh.Koraci.size());
}

}  // namespace
