/*
 * Checks calc::CalculateCover, which reads text and flag inputs into a TRezultatProracuna record
 * and returns std::nullopt on success. On failure it returns a value that calc::FailureText turns
 * into one message. report::TraceText renders the record's step-by-step derivation as
 * CRLF-terminated lines, so most tests compare results and trace together. The tests cover the
 * default worked example, every optional trace line, a table of edge cases, the order in which
 * failures are reported and which fields they leave untouched, classes outside the table, and
 * reuse of one record for a second calculation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/messages.h"
#include "report/trace_text.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// Sets only the three text fields. Every flag and classChosen keep their CoverInputs defaults, so
// a case that needs an option must set it afterwards or go through With.
calc::CoverInputs Inputs(std::string cls, std::string diameter, std::string dcdev) {
    calc::CoverInputs in;
    in.classText = std::move(cls);
    in.diameterText = std::move(diameter);
    in.deltaCdevText = std::move(dcdev);
    return in;
}

// The expected values show what the default inputs are: XC3, a 16 mm bar and Delta c_dev 10. c_min
// is max(16, 25, 10) = 25 and c_nom is 25 + 10 = 35. The trace has five lines, one per step, and
// MinRazredBetona reports C30/37 for the class.
TEST(CalculateCover, WindowDefaultsGiveTheWorkedExample) {
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(calc::CoverInputs{}, r), std::nullopt);
    EXPECT_EQ(r.Razred, "XC3");
    EXPECT_EQ(r.Opis,
              "XC3: Korozija izazvana karbonatizacijom - umjerena vlaga (npr. vanjski beton "
              "zaštićen od kiše)."_w);
    EXPECT_EQ(r.Promjer, 16);
    EXPECT_EQ(r.DeltaCdev, 10);
    EXPECT_FALSE(r.Vijek100);
    EXPECT_FALSE(r.SmanjenjeRazreda);
    EXPECT_EQ(r.RazredCvrstoce, "C35/45");
    EXPECT_FALSE(r.JePrednapeti);
    EXPECT_EQ(r.NacinTemelja, 0);
    EXPECT_EQ(r.CminDurOsnovni, 25);
    EXPECT_EQ(r.CminDur, 25);
    EXPECT_EQ(r.CminB, 16);
    EXPECT_EQ(r.Cmin, 25);
    EXPECT_EQ(r.Cnom, 35);
    EXPECT_EQ(r.MinRazredBetona, "C30/37");
    // Both sides are CP1250 bytes via the _w literal. Each step ends in CRLF, and the edge-case
    // test counts lines on that basis.
    EXPECT_EQ(report::TraceText(r),
              "Osnovni c_min,dur za XC3 (razred konstrukcije S4, tablica 4.4N) = 25 mm\r\n"
              "c_min,dur = 25 mm\r\n"
              "c_min,b (prionjivost, pojedinačna šipka) = promjer = 16 mm\r\n"
              "c_min = max(c_min,b; c_min,dur; 10 mm) = 25 mm\r\n"
              "c_nom = c_min + Delta c_dev = 25 + 10 = 35 mm\r\n"_w);
}

// XD3 starts at 45 mm, gets +10 for 100 years and +10 for prestressing, giving 65; the 20 mm bar
// does not govern. With blinding and soil both set, only the soil line is printed; it lifts c_min
// to 75 and NacinTemelja to 2, so c_nom is 75 + 10 = 85.
TEST(CalculateCover, EveryOptionalTraceLine) {
    calc::CoverInputs in = Inputs("XD3", "20", "10");
    in.life100 = true;
    in.prestressed = true;
    in.castOnBlinding = true;
    in.castOnSoil = true;  // tested last: the soil rule wins
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(r.NacinTemelja, 2);
    EXPECT_EQ(report::TraceText(r),
              "Osnovni c_min,dur za XD3 (razred konstrukcije S4, tablica 4.4N) = 45 mm\r\n"
              "Uporabni vijek 100 godina: +2 razreda konstrukcije = +10 mm\r\n"
              "Čelik za prednapinjanje (tablica 4.5N): +10 mm\r\n"
              "c_min,dur = 65 mm\r\n"
              "c_min,b (prionjivost, pojedinačna šipka) = promjer = 20 mm\r\n"
              "c_min = max(c_min,b; c_min,dur; 10 mm) = 65 mm\r\n"
              "Betoniranje izravno na tlo (čl. 4.4.1.3(4)): c_min >= 75 mm -> c_min = 75 mm\r\n"
              "c_nom = c_min + Delta c_dev = 75 + 10 = 85 mm\r\n"_w);
}

// XC1 gives 15 - 5 = 10 after the strength reduction, but the 50 mm bar governs c_min. The
// blinding line is printed even though its 40 mm floor changes nothing. With a deviation of 0,
// c_nom equals c_min at 50.
TEST(CalculateCover, ReductionAndBlindingLines) {
    calc::CoverInputs in = Inputs("XC1", "50", "0");
    in.strengthReduction = true;
    in.castOnBlinding = true;
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    EXPECT_EQ(report::TraceText(r),
              "Osnovni c_min,dur za XC1 (razred konstrukcije S4, tablica 4.4N) = 15 mm\r\n"
              "Razred čvrstoće >= C30/37: -1 razred konstrukcije = -5 mm\r\n"
              "c_min,dur = 10 mm\r\n"
              "c_min,b (prionjivost, pojedinačna šipka) = promjer = 50 mm\r\n"
              "c_min = max(c_min,b; c_min,dur; 10 mm) = 50 mm\r\n"
              "Betoniranje na podložni beton (čl. 4.4.1.3(4)): c_min >= 40 mm -> c_min = "
              "50 mm\r\n"
              "c_nom = c_min + Delta c_dev = 50 + 0 = 50 mm\r\n"_w);
}

// One expected outcome. traceLines is the number of CRLF-terminated lines: five for a plain run
// plus one per optional step.
struct Outcome {
    std::string name;
    calc::CoverInputs in;
    std::int32_t cminDur, cmin, cnom, traceLines;
    bool reduced;
};

// Overwrites all five flags, so a flag already set on in is cleared unless it is passed again.
// Blinding and soil default to off.
calc::CoverInputs With(calc::CoverInputs in, bool life100, bool reduction, bool prestressed,
                       bool blinding = false, bool soil = false) {
    in.life100 = life100;
    in.strengthReduction = reduction;
    in.prestressed = prestressed;
    in.castOnBlinding = blinding;
    in.castOnSoil = soil;
    return in;
}

// Worked rows: XC1 with a 32 mm bar gives c_min 32 and c_nom 42. For XC1 reduced and prestressed,
// 15 - 5 + 10 = 20 and c_nom is 25. For X0 at 100 years and reduced, 10 + 10 - 5 = 15. X0 reduced
// still holds 10 mm yet prints seven lines, two beyond the base five. The limits row uses the
// largest accepted diameter, 50, and deviation, 20. Lower-case, padded and '+' texts are accepted,
// and "0x0A" is read as a deviation of 10, since c_nom is 25 + 10.
TEST(CalculateCover, ResultsOfTheEdgeCases) {
    const Outcome cases[] = {
        {"X0 reduced: S3 holds 10 mm too, traced by classes",
         With(Inputs("X0", "6", "0"), false, true, false), 10, 10, 10, 7, true},
        {"X0 prestressed: no +10", With(Inputs("X0", "12", "10"), false, false, true), 10, 12, 22,
         5, false},
        {"XC1 reduced and prestressed", With(Inputs("XC1", "8", "5"), false, true, true), 20, 20,
         25, 7, true},
        {"X0 100 years and reduced", With(Inputs("X0", "8", "5"), true, true, false), 15, 15, 20, 7,
         true},
        {"blanks and plus sign", Inputs("  xc4 ", " +16\t", "\r\n10 "), 30, 30, 40, 5, false},
        {"hexadecimal", Inputs("XC3", "$10", "0x0A"), 25, 25, 35, 5, false},
        {"bar governs", Inputs("XC1", "32", "10"), 15, 32, 42, 5, false},
        {"XF class", Inputs("XF1", "16", "10"), 35, 35, 45, 5, false},
        {"text after the code", Inputs("XS1 obala", "16", "10"), 35, 35, 45, 5, false},
        {"blinding rule", With(Inputs("XC3", "16", "10"), false, false, false, true), 25, 40, 50, 6,
         false},
        {"soil rule", With(Inputs("XC3", "16", "10"), false, false, false, false, true), 25, 75, 85,
         6, false},
        {"limits", Inputs("XC3", "50", "20"), 25, 50, 70, 5, false},
    };
    for (const Outcome& c : cases) {
        TRezultatProracuna r;
        ASSERT_EQ(calc::CalculateCover(c.in, r), std::nullopt) << c.name;
        EXPECT_EQ(r.CminDur, c.cminDur) << c.name;
        EXPECT_EQ(r.Cmin, c.cmin) << c.name;
        EXPECT_EQ(r.Cnom, c.cnom) << c.name;
        EXPECT_EQ(r.SmanjenjeRazreda, c.reduced) << c.name;
        // For a single bar, c_min,b is always the parsed diameter, so this holds for every row.
        EXPECT_EQ(r.CminB, r.Promjer) << c.name;
        const std::string trace = report::TraceText(r);
        std::int32_t lines = 0;
        // Counts CRLF pairs. Resuming at at + 2 steps past the pair just found.
        for (std::size_t at = trace.find("\r\n"); at != std::string::npos;
             at = trace.find("\r\n", at + 2)) {
            ++lines;
        }
        EXPECT_EQ(lines, c.traceLines) << c.name << "\n" << trace;
    }
}

// The three flags say whether the failed run may change Promjer, DeltaCdev and Razred compared
// with the sentinels set before the call.
struct Failure {
    std::string name;
    calc::CoverInputs in;
    std::string message;
    bool promjerWritten, deltaWritten, classWritten;
};

// Failure order, read from the rows: diameter text, then deviation text, then diameter range, then
// deviation range, then the missing class. A valid diameter is stored before the deviation is
// parsed, so "comma" and "bad before range" write Promjer but not DeltaCdev. A range failure means
// both numbers were stored. No failure touches the class, CminDurOsnovni, Cnom or the trace.
TEST(CalculateCover, FailuresStopWithOneMessageInTheRightOrder) {
    calc::CoverInputs noClass;
    noClass.classChosen = false;
    calc::CoverInputs noClassBadNumber = noClass;
    noClassBadNumber.diameterText = "abc";
    calc::CoverInputs noClassBadRange = noClass;
    noClassBadRange.deltaCdevText = "21";
    const std::string bad(calc::messages::kBadNumbers);
    const std::string diameter(calc::messages::kDiameterRange);
    const std::string delta(calc::messages::kDeltaCdevRange);
    const std::string none(calc::messages::kNoClass);
    const Failure cases[] = {
        {"decimal point", Inputs("XC3", "16.5", "10"), bad, false, false, false},
        {"comma", Inputs("XC3", "16", "1,5"), bad, true, false, false},
        {"empty deviation", Inputs("XC3", "16", ""), bad, true, false, false},
        {"letters", Inputs("XC3", "abc", "10"), bad, false, false, false},
        {"inner blank", Inputs("XC3", "1 6", "10"), bad, false, false, false},
        {"both bad", Inputs("XC3", "x", "y"), bad, false, false, false},
        {"bad before range", Inputs("XC3", "100", "z"), bad, true, false, false},
        {"bad before class", noClassBadNumber, bad, false, false, false},
        {"diameter 5", Inputs("XC3", "5", "10"), diameter, true, true, false},
        {"diameter 51", Inputs("XC3", "51", "10"), diameter, true, true, false},
        {"both out of range", Inputs("XC3", "51", "21"), diameter, true, true, false},
        {"deviation -1", Inputs("XC3", "16", "-1"), delta, true, true, false},
        {"deviation 21", Inputs("XC3", "16", "21"), delta, true, true, false},
        {"range before class", noClassBadRange, delta, true, true, false},
        {"no class", noClass, none, true, true, false},
    };
    for (const Failure& c : cases) {
        TRezultatProracuna r;
        // Sentinels that no successful write would leave in place. Comparing against them shows
        // exactly which fields the failing call wrote.
        r.Promjer = r.DeltaCdev = r.CminDurOsnovni = r.Cnom = -7;
        r.Razred = r.Postupak = "earlier";
        const auto message = calc::FailureText(calc::CalculateCover(c.in, r));
        ASSERT_TRUE(message.has_value()) << c.name;
        EXPECT_EQ(*message, c.message) << c.name;
        EXPECT_EQ(r.Promjer != -7, c.promjerWritten) << c.name;
        EXPECT_EQ(r.DeltaCdev != -7, c.deltaWritten) << c.name;
        EXPECT_EQ(r.Razred, "earlier") << c.name;
        EXPECT_EQ(r.CminDurOsnovni, -7) << c.name;
        EXPECT_EQ(r.Cnom, -7) << c.name;
        // TraceText returns the sentinel put into Postupak, which shows that a failure leaves the
        // previous trace as it was.
        EXPECT_EQ(report::TraceText(r), "earlier") << c.name;
    }
}

// A class missing from table 4.4N still writes the upper-cased, trimmed code to Razred and sets
// CminDurOsnovni to 0. Opis is left untouched, and the three-line message quotes the code.
TEST(CalculateCover, ClassOutsideTheTableGivesTheThreeLineMessage) {
    TRezultatProracuna r;
    r.CminDurOsnovni = 99;
    r.Opis = "earlier";
    const auto message = calc::FailureText(calc::CalculateCover(Inputs(" xa1", "16", "10"), r));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message,
              "Za razred XA1 EN 1992-1-1 (tablica 4.4N) ne daje c_min,dur.\r\n"
              "Za XA razrede zaštitni sloj odredite prema projektu (EN 206),\r\n"
              "a XF razrede kombinirajte s pripadnim XC/XD razredom."_w);
    EXPECT_EQ(r.Razred, "XA1");
    EXPECT_EQ(r.CminDurOsnovni, 0);
    EXPECT_EQ(r.Opis, "earlier");

    // The same record is reused. A "-" class yields an empty code, so the message has two spaces
    // after "razred".
    const auto empty = calc::FailureText(calc::CalculateCover(Inputs("-", "16", "10"), r));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->rfind("Za razred  EN 1992-1-1", 0), 0u) << *empty;
}

// The first run sets every option and the soil rule. Running X0/8/0 on the same record must match
// a fresh record field by field: X0 gives 10, the 8 mm bar does not govern, and a deviation of 0
// gives c_nom 10.
TEST(CalculateCover, SecondCalculationReplacesEveryField) {
    TRezultatProracuna r;
    calc::CoverInputs first = With(Inputs("XD3", "20", "10"), true, true, true, false, true);
    ASSERT_EQ(calc::CalculateCover(first, r), std::nullopt);
    ASSERT_EQ(calc::CalculateCover(Inputs("X0", "8", "0"), r), std::nullopt);
    TRezultatProracuna fresh;
    ASSERT_EQ(calc::CalculateCover(Inputs("X0", "8", "0"), fresh), std::nullopt);
    EXPECT_EQ(r.Razred, fresh.Razred);
    EXPECT_EQ(r.Opis, fresh.Opis);
    EXPECT_EQ(r.RazredCvrstoce, fresh.RazredCvrstoce);
    EXPECT_EQ(r.MinRazredBetona, fresh.MinRazredBetona);
    EXPECT_EQ(report::TraceText(r), report::TraceText(fresh));
    EXPECT_EQ(r.Vijek100, false);
    EXPECT_EQ(r.SmanjenjeRazreda, false);
    EXPECT_EQ(r.JePrednapeti, false);
    EXPECT_EQ(r.NacinTemelja, 0);
    EXPECT_EQ(r.CminDurOsnovni, 10);
    EXPECT_EQ(r.Cmin, fresh.Cmin);
    EXPECT_EQ(r.Cnom, 10);
}

}  // namespace
