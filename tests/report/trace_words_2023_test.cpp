// The trace of EN 1992-1-1:2023 (clause 6.5) as the reports show it: a table of members that
// takes every step and every branch of its wording, compared whole with a small expected file,
// and every rule of the edition reached by some member of the table.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "calc/governing.h"
#include "calc/parameters.h"
#include "report/trace_text.h"
#include "report/trace_words.h"
#include "tests/report/test_support.h"
#include "text/encoding.h"

namespace {

// A member of the table: its name, written above its block in the compared text; which set it runs
// under; and its edits to the default inputs.
struct TraceCase {
    const char* name;
    bool setFile;  // the set file below (duct, tendons, aggregate, red2) instead of the built-in
    void (*set)(calc::CoverInputs&);
};

// A set marked for the 2023 edition, parsed from JSON, for the members whose setFile is true; a
// parse failure is reported with the parser's message.
std::shared_ptr<const calc::DesignParameters> SetFile() {
    const auto reading = calc::ParseParameters(
        R"({"naziv": "NA", "izdanje": 2023, "kabel_granica": 80, "natega_uze_zica": 1.5,
            "natega_profilirana": 2.5, "agregat_dodatak": 5, "dc_dur_red2": -5,
            "dc_min_p": -5})",
        "na.json");
    EXPECT_TRUE(reading.parameters.has_value()) << reading.error;
    return std::make_shared<const calc::DesignParameters>(reading.parameters.value());
}

// Each member starts from the defaults with ERC "XRC 3", set in Calculate, and a member may
// overwrite that, as the first one clears it. Adding, removing or reordering members changes the
// compared text, so the expected file must change with them.
const TraceCase kCases[] = {
    {"X0 without ERC, inputs of 2004", false,
     [](calc::CoverInputs& in) {
         in.classText = "X0";
         in.ercText = "";
         in.slab = true;
         in.dcDurAdd = 3;
     }},
    {"XC3 at 100 years", false,
     [](calc::CoverInputs& in) {
         in.classText = "XC3";
         in.serviceLife = 100;
     }},
    {"every term of the built-in set, abrasion from the list", false,
     [](calc::CoverInputs& in) {
         in.classText = "XC3+XM3";
         in.ercText = "XRC 4";
         in.serviceLife = 30;
         in.improvedExecution = true;
         in.prestressed = true;
         in.dcDurRed1 = true;
     }},
    {"a negative sum, bundle, quality assurance, blinding, uneven, links", false,
     [](calc::CoverInputs& in) {
         in.classText = "XC4";
         in.serviceLife = 30;
         in.diameterText = "20";
         in.bundle = 3;
         in.qualityControl = true;
         in.castOnBlinding = true;
         in.unevenSurface = true;
         in.link = 10;
     }},
    {"a list of chloride classes on soil, a small deviation", false,
     [](calc::CoverInputs& in) {
         in.classText = "XD2, XS1, XF1";
         in.ercText = "XRC 3, XRDS 2";
         in.deltaCdevText = "3";
         in.qualityControl = true;
         in.castOnSoil = true;
     }},
    {"a circular duct above the cap, aggregate, links", true,
     [](calc::CoverInputs& in) {
         in.ductText = "100";
         in.aggregate = 40;
         in.link = 8;
     }},
    {"a rectangular duct", true, [](calc::CoverInputs& in) { in.ductText = "60x40"; }},
    {"a strand", true,
     [](calc::CoverInputs& in) {
         in.tendon = calc::Tendon::Strand;
         in.diameterText = "15,7";
     }},
    {"a plain wire", true,
     [](calc::CoverInputs& in) {
         in.tendon = calc::Tendon::Wire;
         in.diameterText = "7";
     }},
    {"an indented wire with large aggregate", true,
     [](calc::CoverInputs& in) {
         in.tendon = calc::Tendon::Indented;
         in.diameterText = "7";
         in.aggregate = 63;
     }},
};

calc::GoverningCover Calculate(const TraceCase& c) {
    calc::CoverInputs in;
    // The set and the ERC are put in before the member's edits, so a member can override either of
    // them.
    in.parameters = c.setFile ? SetFile() : calc::EditionParameters(calc::kEdition2023);
    in.ercText = "XRC 3";
    c.set(in);
    calc::GoverningCover cover;
    const auto failure = calc::CalculateGoverningCover(in, cover);
    EXPECT_FALSE(failure.has_value()) << c.name;
    return cover;
}

// Joins every member's trace, each under a "== name" line, and converts it to UTF-8 so that it can
// be compared with the stored file as one string.
TEST(Trace2023, EveryStepWordedAsTheExpectedFile) {
    std::string text;
    for (const auto& c : kCases) {
        text += std::string("== ") + c.name + "\n";
        text += text::Cp1250ToUtf8(report::TraceText(Calculate(c).record));
    }
    EXPECT_EQ(text, report_test::Bytes(report_test::DataFile("trace_2023.txt")));
}

// A rule that has a wording is taken by some member of the table, and the other way round.
TEST(Trace2023, EveryRuleOfTheEditionIsReachedAndWorded) {
    std::set<calc::Rule> reached;
    for (const auto& c : kCases) {
        const calc::GoverningCover cover = Calculate(c);
        for (const auto& step : cover.record.Koraci) {
            if (calc::IsRule2023(step.rule)) {
                reached.insert(step.rule);
            }
        }
    }
    // Each value from kFirstRule2023 through 255 is worded against an empty record. A value must
    // have a wording exactly when some member reached it, so a new 2023 rule needs both a wording
    // and a member that takes it.
    const TRezultatProracuna empty;
    for (int value = calc::kFirstRule2023; value <= 255; ++value) {
        const auto rule = static_cast<calc::Rule>(value);
        // The designated initializer sets only the rule, and the step's other fields keep their
        // defaults.
        const bool worded = !report::WordStep2023({.rule = rule}, empty).empty();
        EXPECT_EQ(worded, reached.count(rule) == 1) << "rule " << value;
    }
}

}  // namespace
