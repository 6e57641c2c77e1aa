// The calculation report: whole files compared byte for byte with the fixtures, the line count
// rule and the lines that depend on the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/parameters.h"
#include "report/calculation_report.h"
#include "report/rtf_blocks.h"
#include "report/rtf_document.h"
#include "test_support.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;
using report_test::kDate;

// One row of the whole-file suites: a record factory, called fresh for each run, and the fixture
// file its report must equal byte for byte. The name also becomes the test's name.
struct FixtureCase {
    const char* name;
    TRezultatProracuna (*record)();
    const char* expectedFile;
};

// Prints only the name, so a failing parameter shows up in gtest's messages under its case name.
std::ostream& operator<<(std::ostream& os, const FixtureCase& row) {
    return os << row.name;
}

class ReportFileTest : public testing::TestWithParam<FixtureCase> {};

// The report is written over a longer existing file. The test then requires three things: the
// bytes equal the fixture, every byte is 7-bit, and the folder holds only the target.
TEST_P(ReportFileTest, WholeFileMatchesFixture) {
    report_test::TempDir dir;
    const auto target = dir / "izvjestaj.rtf";
    // A longer earlier file: the report must replace it whole.
    report_test::WriteBytes(target, std::string(20000, 'x'));

    // The record is built by the row's factory at this point, so one case cannot change the record
    // of another.
    report::WriteCalculationReport(GetParam().record(), kDate, target);

    const std::string written = text::ReadFileBytes(target);
    // Both sides are read as raw bytes, so a difference in line endings or in escaping fails the
    // test as surely as a changed word.
    EXPECT_EQ(written, text::ReadFileBytes(report_test::DataFile(GetParam().expectedFile)));
    // The cast to unsigned char is needed. Where plain char is signed, any byte of 0x80 or above
    // would be negative and would pass a plain comparison with 0x80.
    EXPECT_TRUE(std::all_of(written.begin(), written.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    // No temporary or leftover file may remain next to the target after a successful write.
    EXPECT_EQ(report_test::EntryNames(dir.Path()), std::vector<std::string>{"izvjestaj.rtf"});
}

// The name lambda turns each row's name into the test name, so every name across both
// instantiations must be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, ReportFileTest,
                         testing::Values(FixtureCase{"WindowDefaults", &report_test::DefaultRecord,
                                                     "report_defaults.rtf"},
                                         FixtureCase{"EveryOptionalLine",
                                                     &report_test::EveryLineRecord,
                                                     "report_every_line.rtf"}),
                         [](const auto& row) { return std::string(row.param.name); });

// The lines that the strength-class reduction, the further inputs of clause 4.4.1 and a
// parameter set bring; a record without them is covered by the fixtures above.
INSTANTIATE_TEST_SUITE_P(
    ClauseRecords, ReportFileTest,
    testing::Values(
        FixtureCase{"Reduction", &report_test::ReductionRecord, "report_reduction.rtf"},
        FixtureCase{"ClauseInputs", &report_test::ClauseInputsRecord, "report_clause_inputs.rtf"},
        FixtureCase{"Tendon", &report_test::TendonRecord, "report_tendon.rtf"},
        FixtureCase{"ParameterSet", &report_test::ParameterSetRecord, "report_parameter_set.rtf"},
        FixtureCase{"Edition2023", &report_test::Edition2023Record, "report_edition_2023.rtf"}),
    [](const auto& row) { return std::string(row.param.name); });

// An empty razredCvrstoce drops the strength-class row, prestressed adds the third note, and
// postupak is the hand-given trace whose line count adds to the total.
struct CountCase {
    const char* name;
    std::string razredCvrstoce;
    bool prestressed;
    std::string postupak;
    std::size_t expectedLines;
};

std::ostream& operator<<(std::ostream& os, const CountCase& row) {
    return os << row.name;
}

class ReportLineCountTest : public testing::TestWithParam<CountCase> {};

// 48 + N lines with the strength-class row and two notes; one more for the third note, one
// less without the strength-class row.
TEST_P(ReportLineCountTest, FollowsOptionalRowsNotesAndTrace) {
    auto r = report_test::DefaultRecord();
    r.RazredCvrstoce = GetParam().razredCvrstoce;
    r.JePrednapeti = GetParam().prestressed;
    r.Koraci.clear();  // the trace given by hand replaces the calculated steps
    r.Postupak = GetParam().postupak;
    const auto lines = report::BuildCalculationReport(r, kDate);
    // Whatever the count, the report must still end with the closing brace as its final line.
    EXPECT_EQ(lines.Count(), GetParam().expectedLines);
    EXPECT_EQ(lines[lines.Count() - 1], "}");
}

// Worked counts: five CRLF-ended steps give 48 + 5, since a final break adds no empty line.
// Prestressed adds one note (49 + 5). No strength class removes one line (46 + 2). An empty trace
// adds nothing (49). "1\r\n2" still yields two lines, and "1\r2\n3" yields three, because a lone
// CR or LF each ends a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLineCountTest,
    testing::Values(CountCase{"StrengthRowTwoNotesFiveSteps", "C30/37", false,
                              "1\r\n2\r\n3\r\n4\r\n5\r\n", 48 + 5},
                    CountCase{"ThirdNote", "C30/37", true, "1\r\n2\r\n3\r\n4\r\n5\r\n", 49 + 5},
                    CountCase{"NoStrengthRow", "", false, "1\r\n2\r\n", 46 + 2},
                    CountCase{"EmptyTrace", "C30/37", true, "", 49},
                    CountCase{"TraceWithoutFinalBreak", "C30/37", false, "1\r\n2", 48 + 2},
                    CountCase{"TraceWithLoneBreaks", "C30/37", false, "1\r2\n3", 48 + 3}),
    [](const auto& row) { return std::string(row.param.name); });

// The line at index i of a report built from r.
std::string ReportLine(const TRezultatProracuna& r, std::size_t i) {
    // Builds the whole report again on every call and indexes it without a bounds check, so i must
    // be below the report's line count.
    return report::BuildCalculationReport(r, kDate)[i];
}

TEST(ReportContentTest, TraceWithoutFinalBreakKeepsItsLastLine) {
    auto r = report_test::DefaultRecord();
    r.Koraci.clear();
    r.Postupak = "prvi\r\nc_nom = c_min + Delta c_dev = 25 + 10 = 35 mm";
    // 29 lines come before the trace (strength-class row present).
    EXPECT_EQ(ReportLine(r, 29), R"(\pard\fi-284\li284\sa60 - prvi\par)");
    EXPECT_EQ(ReportLine(r, 30),
              R"(\pard\fi-284\li284\sa60 - c_nom = c_min + \u916?c_dev = 25 + 10 = 35 mm\par)");
    // Heading 3 follows at index 31, which proves exactly two trace bullets were written and no
    // empty one.
    EXPECT_EQ(ReportLine(r, 31), R"(\pard\sb240\sa120\keepn\b\fs24 3. Rezultati\b0\fs20\par)");
}

TEST(ReportContentTest, EmptyTraceLeavesHeadingAlone) {
    auto r = report_test::DefaultRecord();
    r.Koraci.clear();
    // With both the calculated steps and the hand trace empty, heading 2 at index 28 must be
    // followed directly by heading 3, with no empty bullet between them.
    r.Postupak.clear();
    EXPECT_EQ(ReportLine(r, 28),
              R"(\pard\sb240\sa120\keepn\b\fs24 2. Postupak prora\'e8una\b0\fs20\par)");
    EXPECT_EQ(ReportLine(r, 29), R"(\pard\sb240\sa120\keepn\b\fs24 3. Rezultati\b0\fs20\par)");
}

// The NacinTemelja value under test and the text its row must show, already in RTF-escaped form.
struct FoundationCase {
    std::int32_t nacinTemelja;
    std::string shown;
};

std::ostream& operator<<(std::ostream& os, const FoundationCase& row) {
    return os << "NacinTemelja " << row.nacinTemelja;
}

class FoundationRowTest : public testing::TestWithParam<FoundationCase> {};

TEST_P(FoundationRowTest, ShowsTextOfMode) {
    auto r = report_test::DefaultRecord();
    r.NacinTemelja = GetParam().nacinTemelja;
    // Cells of the foundation row: header, class, description, diameter, life, strength,
    // prestressed come before it.
    EXPECT_EQ(ReportLine(r, 24), R"(\pard\intbl\sa60 Betoniranje temelja\cell\pard\intbl\sa60 )" +
                                     GetParam().shown + R"(\cell\row)");
}

// Only 1 and 2 have their own text; 0, and the out-of-range values 3 and -1, all fall back to
// "ne".
INSTANTIATE_TEST_SUITE_P(Modes, FoundationRowTest,
                         testing::Values(FoundationCase{0, "ne"},
                                         FoundationCase{1, R"(na podlo\'9eni beton)"},
                                         FoundationCase{2, "izravno na tlo"},
                                         FoundationCase{3, "ne"}, FoundationCase{-1, "ne"}));

// change edits default CoverInputs before the calculation, so each case states only how it differs
// from the defaults.
struct PrestressedCase {
    const char* name;
    void (*change)(calc::CoverInputs&);
    const char* shown;  // the row's value as the RTF holds it
};

// A duct or a tendon makes the member prestressed, and the row says by what; the prestressed
// input alone keeps its plain "da".
TEST(ReportContentTest, PrestressedRowNamesTheDuctOrTendon) {
    const PrestressedCase cases[] = {
        {"nothing", [](calc::CoverInputs&) {}, "ne"},
        {"input", [](calc::CoverInputs& in) { in.prestressed = true; }, "da"},
        {"round duct", [](calc::CoverInputs& in) { in.ductText = "60"; }, "da (kabelska cijev 60)"},
        {"rectangular duct and input",
         [](calc::CoverInputs& in) {
             in.ductText = "90x40";
             in.prestressed = true;
         },
         "da (kabelska cijev 90x40)"},
        {"strand",
         [](calc::CoverInputs& in) {
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "15,7";
         },
         R"(da (natega, u\'9ee 15,7))"},
        {"indented wire",
         [](calc::CoverInputs& in) {
             in.tendon = calc::Tendon::Indented;
             in.diameterText = "7";
         },
         R"(da (natega, profilirana \'9eica 7))"},
    };
    // Each case goes through CalculateCover rather than a hand-made record. This checks both how
    // JePrednapeti is derived and how the row is worded.
    for (const auto& c : cases) {
        calc::CoverInputs in;
        c.change(in);
        TRezultatProracuna r;
        // std::nullopt means the calculation reported no error; anything else stops this case.
        ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt) << c.name;
        const auto lines = report::BuildCalculationReport(r, kDate).Lines();
        // The row is found by its label rather than by index, so the check holds wherever the row
        // falls in the report.
        const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Prednapeti element") != std::string::npos;
        });
        ASSERT_NE(row, lines.end()) << c.name;
        EXPECT_EQ(*row,
                  std::string(R"(\pard\intbl\sa60 Prednapeti element\cell\pard\intbl\sa60 )") +
                      c.shown + R"(\cell\row)")
            << c.name;
        // JePrednapeti must be true exactly when the row is not "ne". A duct or a tendon sets it
        // even when in.prestressed stays false.
        EXPECT_EQ(r.JePrednapeti, c.shown != std::string("ne")) << c.name;
    }
}

TEST(ReportContentTest, DateLineEscapesLabelAndDateTogether) {
    const auto lines = report::BuildCalculationReport(report_test::DefaultRecord(), "1.ožu.{24}"_w);
    // Index 7 is the date line. The label and the date go through one escaping pass: the braces
    // get backslashes and the non-ASCII letter becomes a hex escape.
    EXPECT_EQ(lines[7], R"(\pard\sa120 Datum izrade: 1.o\'9eu.\{24\}\par)");
}

}  // namespace

namespace {

// parameters holds a set file's JSON text, or nullptr to leave in.parameters at its default.
// change adds bond inputs after the set is chosen.
struct BondNoteCase {
    const char* name;
    const char* parameters;  // a set file's text, or nullptr for the built-in set
    void (*change)(calc::CoverInputs&);
    std::string_view note;
};

// The bond note names the aggregate limit of the set in force; with the built-in limit and no
// further bond input the fixed note stays.
TEST(ReportContentTest, BondNoteNamesTheAggregateLimitOfTheSet) {
    // A set that only renames the built-in one or changes dc_dev keeps the fixed note. A different
    // aggregate limit, a bundle of 2, or an aggregate of 36 each reword the note as shown.
    const BondNoteCase cases[] = {
        {"built-in set", nullptr, [](auto&) {}, report::kNoteSingleBar},
        {"renamed built-in set", R"({"naziv": "Kopija"})", [](auto&) {}, report::kNoteSingleBar},
        {"other values, limit 32", R"({"naziv": "Odstupanje 5", "dc_dev": 5})", [](auto&) {},
         report::kNoteSingleBar},
        {"limit 40", R"({"naziv": "Agregat 40", "agregat_granica": 40})", [](auto&) {},
         "- c_min,b uzet je za pojedinačnu šipku i najveće zrno agregata do 40 mm."_w},
        {"limit 16", R"({"naziv": "Agregat 16", "agregat_granica": 16})", [](auto&) {},
         "- c_min,b uzet je za pojedinačnu šipku i najveće zrno agregata do 16 mm."_w},
        {"limit 40 with a bundle", R"({"naziv": "Agregat 40", "agregat_granica": 40})",
         [](auto& in) { in.bundle = 2; },
         "- c_min,b uzet je za snop od 2 šipke i najveće zrno agregata do 40 mm."_w},
        {"limit 40 with an aggregate", R"({"naziv": "Agregat 40", "agregat_granica": 40})",
         [](auto& in) { in.aggregate = 36; },
         "- c_min,b uzet je za pojedinačnu šipku i najveće zrno agregata 36 mm."_w},
    };
    for (const BondNoteCase& c : cases) {
        calc::CoverInputs in;
        if (c.parameters) {
            const auto reading = calc::ParseParameters(c.parameters, "skup.json");
            ASSERT_TRUE(reading.parameters) << c.name << ": " << reading.error;
            // The parsed set is copied into a shared pointer to const and attached to the inputs
            // before change runs.
            in.parameters = std::make_shared<const calc::DesignParameters>(*reading.parameters);
        }
        c.change(in);
        TRezultatProracuna r;
        ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt) << c.name;
        const std::string report = report::BuildCalculationReport(r, kDate).Text();
        // The escaped note must be preceded by a space and followed by \par and CRLF, so it has to
        // end a paragraph rather than sit inside a longer line.
        EXPECT_NE(report.find(" " + report::RtfEscape(c.note) + "\\par\r\n"), std::string::npos)
            << c.name;
        // When the set rewords the note, the fixed note must appear nowhere in the report, so the
        // new note replaces it rather than being added.
        if (c.note != report::kNoteSingleBar) {
            EXPECT_EQ(report.find(report::RtfEscape(report::kNoteSingleBar)), std::string::npos)
                << c.name;
        }
    }
}

}  // namespace
