/*
 * Tests the exposure-class lookups. NormalizeExposureClass turns free text into a class code.
 * GetCminDur, GetReductionClass, GetMinConcreteClass and GetExposureDescription answer for a code.
 * The table lookups take only exact upper-case codes, and each has its own answer for an unknown
 * code. GetExposureDescription trims and upper-cases its input first, but it does not cut anything
 * off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/exposure_tables.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// Leading blanks and control bytes are skipped and lower case is folded to upper. The run then
// stops at the first character that is neither a digit nor a capital: "X-0" stops at the dash and
// gives "X", and "x0." stops at the dot. A non-ASCII byte in first place leaves the result empty.
TEST(NormalizeExposureClass, KeepsTheLeadingRunOfDigitsAndCapitals) {
    const std::pair<std::string, std::string> cases[] = {
        {"  xc1  ", "XC1"}, {"XD3 vanjski zid", "XD3"}, {"X-0", "X"},  {"", ""}, {" \t ", ""},
        {"\x8Ax1", ""},  // Š first
        {"xf4\xE8", "XF4"}, {"\x01XS2\x1f", "XS2"},     {"x0.", "X0"},
    };
    // Streaming the input names the failing case, since one test runs every row.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(calc::NormalizeExposureClass(input), expected) << input;
    }
}

TEST(GetCminDur, AnswersTable44NRowS4AndTheProgramsXfValues) {
    const std::pair<std::string, std::int32_t> known[] = {
        {"X0", 10},  {"XC1", 15}, {"XC2", 25}, {"XC3", 25}, {"XC4", 30},
        {"XD1", 35}, {"XD2", 40}, {"XD3", 45}, {"XS1", 35}, {"XS2", 40},
        {"XS3", 45}, {"XF1", 35}, {"XF2", 35}, {"XF3", 40}, {"XF4", 40},
    };
    // Every code is written in capitals here, because the lookup does not normalize its argument.
    for (const auto& [code, value] : known) {
        std::int32_t cminDur = -1;
        EXPECT_TRUE(calc::GetCminDur(code, cminDur)) << code;
        EXPECT_EQ(cminDur, value) << code;
    }
    // The lookup refuses lower case, the XA classes, an empty code, a bare family letter, and an
    // extra digit ("XC33" is not matched as "XC3"). XF9 is refused here even though the strength
    // tables accept it.
    for (const std::string code : {"xc1", "XA1", "XA2", "XA3", "", "XC", "XC33", "XF9"}) {
        // Starting at -1 shows that a refused code resets the output to 0 rather than leaving it
        // untouched.
        std::int32_t cminDur = -1;
        EXPECT_FALSE(calc::GetCminDur(code, cminDur)) << code;
        EXPECT_EQ(cminDur, 0) << code;
    }
}

// An unknown code gives an empty reduction class but "?" as its minimum class. The XA codes have
// no reduction class yet do have a minimum class. Any code beginning with "XF", even XF9 or XFZZ,
// takes the XF values. A trailing space or lower case makes a code unknown, as "XC3 " and "xf1"
// show.
TEST(StrengthClassTables, ReductionAndMinimumClassesWithTheirNeutralAnswers) {
    struct Row {
        std::string code, reduction, minimum;
    };
    const Row rows[] = {
        {"X0", "C30/37", "C12/15"},
        {"XC1", "C30/37", "C20/25"},
        {"XC2", "C35/45", "C25/30"},
        {"XC3", "C35/45", "C30/37"},
        {"XC4", "C40/50", "C30/37"},
        {"XD1", "C40/50", "C30/37"},
        {"XD2", "C40/50", "C30/37"},
        {"XD3", "C45/55", "C35/45"},
        {"XS1", "C40/50", "C30/37"},
        {"XS2", "C45/55", "C35/45"},
        {"XS3", "C45/55", "C35/45"},
        {"XF1", "C40/50", "C30/37"},
        {"XF4", "C40/50", "C30/37"},
        {"XF9", "C40/50", "C30/37"},
        {"XFZZ", "C40/50", "C30/37"},
        {"XA1", "", "C30/37"},
        {"XA2", "", "C30/37"},
        {"XA3", "", "C35/45"},
        {"", "", "?"},
        {"X", "", "?"},
        {"xc3", "", "?"},
        {"xf1", "", "?"},
        {"XC3 ", "", "?"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(calc::GetReductionClass(row.code), row.reduction) << row.code;
        EXPECT_EQ(calc::GetMinConcreteClass(row.code), row.minimum) << row.code;
    }
}

TEST(GetExposureDescription, TrimsAndUpperCasesButDoesNotCut) {
    // Every unknown code gets this one message, whatever its input was.
    const std::string unknown(
        "Nepoznat razred izloženosti. Provjerite unos (npr. XC1, XF4, X0)."_w);
    EXPECT_EQ(calc::GetExposureDescription("  xs2 "),
              "XS2: Korozija izazvana kloridima iz morske vode - stalno potopljeno u more.");
    // The trailing dash is kept and not cut, so "XS2-" is unknown even though it begins with a
    // valid code.
    EXPECT_EQ(calc::GetExposureDescription("XS2-"), unknown);
    EXPECT_EQ(calc::GetExposureDescription(""), unknown);
    EXPECT_EQ(calc::GetExposureDescription("XF9"), unknown);
    EXPECT_EQ(calc::GetExposureDescription("xa3"),
              "XA3: Kemijski agresivni okoliš - visoko agresivan okoliš."_w);
}

TEST(GetExposureDescription, EveryKnownCodeBeginsWithItselfAndHasNoLineBreak) {
    for (const std::string code : {"X0", "XC1", "XC2", "XC3", "XC4", "XD1", "XD2", "XD3", "XS1",
                                   "XS2", "XS3", "XF1", "XF2", "XF3", "XF4", "XA1", "XA2", "XA3"}) {
        const std::string d = calc::GetExposureDescription(code);
        // rfind with position 0 only matches at the start, so this checks that the description
        // begins with the code and ": ".
        EXPECT_EQ(d.rfind(code + ": ", 0), 0u) << d;
        // A description must fit on one line, unlike failure messages, which may contain CRLF
        // breaks.
        EXPECT_EQ(d.find_first_of("\r\n"), std::string::npos) << d;
    }
}

}  // namespace
