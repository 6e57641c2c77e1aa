// The template report: marker replacement and line breaks on in-memory text, and the file
// operation with its warning, the template as its own target and an empty template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/parameters.h"
#include "report/template_report.h"
#include "test_support.h"
#include "text/encoding.h"
#include "text/file_error.h"
#include "text/file_io.h"

namespace {

using report_test::kDate;

// One template case: the template's bytes and the exact bytes FillTemplateText must give for
// EveryLineRecord and kDate.
struct FillCase {
    const char* name;
    std::string templateBytes;
    std::string expected;
};

// Names a failing case by its row name rather than its bytes.
std::ostream& operator<<(std::ostream& os, const FillCase& row) {
    return os << row.name;
}

class FillTemplateTextTest : public testing::TestWithParam<FillCase> {};

// Record: c_min,b 20, c_min,dur 65, c_min 75, c_nom 85, so the three c_min markers differ.
TEST_P(FillTemplateTextTest, GivesExpectedBytes) {
    // The whole output is compared, so the CR LF added after the last line is checked in every
    // row.
    EXPECT_EQ(
        report::FillTemplateText(GetParam().templateBytes, report_test::EveryLineRecord(), kDate),
        GetParam().expected);
}

// The rows show the fill's rules. CR, LF and CR LF each become CR LF, text lacking a final break
// gets one, and a trailing break adds no empty line. A NUL ends the text. Markers match only in
// upper case and only when written whole with their brackets, so [CMIN] is not taken out of
// [CMINB]. Every occurrence is replaced, and template bytes from 0x80 up pass unescaped. The
// length 19 in NulEndsText counts the embedded NUL, so the string really holds text after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTemplateTextTest,
    testing::Values(
        FillCase{"EveryBreakBecomesCrLf", "a\rb\nc", "a\r\nb\r\nc\r\n"},
        FillCase{"FinalBreakAddsNoLine", "a\r\n\r\n", "a\r\n\r\n"}, FillCase{"Empty", "", ""},
        FillCase{"NulEndsText", std::string("x [CNOM]\n\0y [CNOM]\n", 19), "x 85 mm\r\n"},
        FillCase{"Worked", "c_nom = [CNOM]", "c_nom = 85 mm\r\n"},
        FillCase{"RepeatedMarker", "[CNOM][CNOM]\n[CNOM]", "85 mm85 mm\r\n85 mm\r\n"},
        FillCase{"MinimumCoversToldApart", "[CMIN]|[CMINB]|[CMINDUR]|[CMIN]",
                 "75 mm|20 mm|65 mm|75 mm\r\n"},
        FillCase{"LowerCaseStays", "[cnom] [Cnom]", "[cnom] [Cnom]\r\n"},
        FillCase{"BrokenMarkersStay", "[CN\\b OM] [CN\nOM]", "[CN\\b OM] [CN\r\nOM]\r\n"},
        FillCase{"EveryShortMarker", "[RAZRED] [BETON] [DATUM] [DCDEV] [PROMJER]",
                 "XD3 C35/45 15.03.2024. 10 mm 20 mm\r\n"},
        FillCase{"HighBytesOfTemplatePassUnchanged", "\xE8[CNOM]\xFF",
                 "\xE8"
                 "85 mm\xFF\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// The value given for [RAZRED] is the marker text itself. The output shows that text put in by a
// replacement is not searched again for that marker.
TEST(FillTemplateTextTest, InsertedValuesAreNotSearchedAgainByTheirPass) {
    auto r = report_test::EveryLineRecord();
    r.Razred = "[RAZRED]";
    EXPECT_EQ(report::FillTemplateText("[RAZRED]", r, kDate), "[RAZRED]\r\n");
}

// With the reduction the concrete must reach the reduction class, above Table E.1N's C35/45.
TEST(FillTemplateTextTest, ConcreteMarkerGivesTheClassTheCoverReliesOn) {
    EXPECT_EQ(report::FillTemplateText("[BETON]", report_test::ReductionRecord(), kDate),
              "C45/55\r\n");
    EXPECT_EQ(report::FillTemplateText("[BETON]", report_test::DefaultRecord(), kDate),
              "C30/37\r\n");
}

// The markers of the structural class, the links, Table E.1N and the parameter set, with and
// without the further inputs; a marker that only starts like an older one stays apart from it.
TEST(FillTemplateTextTest, FurtherMarkersGiveTheirValues) {
    // Each newer marker is placed next to the older one it starts like, so a match on a prefix
    // would show up as a wrong field.
    const std::string templ =
        "[RAZRED_KONSTRUKCIJE]|[CNOM_SPONE]|[PROMJER_SPONE]|[BETON_E1N]|[BETON]|[PARAMETRI]|"
        "[RAZRED]|[CNOM]";
    // A 32 mm bar in a slab with 8 mm links, and a set whose name holds a non-ASCII letter and
    // braces, so the [PARAMETRI] value is seen escaped.
    calc::CoverInputs in;
    in.diameterText = "32";
    in.slab = true;
    in.link = 8;
    auto set = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
    set->naziv = "Tvornički {skup}";
    in.parameters = set;
    TRezultatProracuna r;
    // An empty result means the calculation succeeded; r is only used after that.
    ASSERT_FALSE(calc::CalculateCover(in, r));
    EXPECT_EQ(report::FillTemplateText(templ, r, kDate),
              "S3|34 mm|8 mm|C30/37|C30/37|Tvorni\\'e8ki \\{skup\\}|XC3|42 mm\r\n");

    // With the default inputs, the link markers give "-" and [PARAMETRI] gives the built-in set's
    // name.
    TRezultatProracuna plain;
    ASSERT_FALSE(calc::CalculateCover(calc::CoverInputs{}, plain));
    EXPECT_EQ(report::FillTemplateText(templ, plain, kDate),
              "S4|-|-|C30/37|C30/37|EN 1992-1-1 preporu\\'e8ene vrijednosti|XC3|35 mm\r\n");
    // A record filled before the structural class was kept.
    EXPECT_EQ(report::FillTemplateText("[RAZRED_KONSTRUKCIJE]", TRezultatProracuna{}, kDate),
              "-\r\n");
}

// The date is escaped like any other value: its braces, its high byte, and its own CR LF become
// \par. The fill's final CR LF then follows.
TEST(FillTemplateTextTest, DateTextIsEscaped) {
    EXPECT_EQ(report::FillTemplateText("[DATUM]", report_test::EveryLineRecord(), "{1.\xE8.}\r\n"),
              "\\{1.\\'e8.\\}\\par \r\n");
}

// The constant is compared after Cp1250ToUtf8, so the expected text can be written readably. Its
// three lines are separated by CR LF, with none at the end.
TEST(MissingCnomWarningTest, IsTheThreeLineCroatianText) {
    EXPECT_EQ(text::Cp1250ToUtf8(report::kMissingCnomWarning),
              "Upozorenje: oznaka [CNOM] nije pronađena u predlošku.\r\n"
              "Word često \"razlomi\" oznaku RTF kodovima. Upišite oznake u WordPadu\r\n"
              "ili svaku oznaku upišite odjednom, bez ispravljanja.");
}

// Gives each test a fresh temporary folder and the list of warnings the fill reported, in order.
class FillTemplateFileTest : public testing::Test {
protected:
    // Runs the fill and collects the warnings it gives.
    void Fill(const std::filesystem::path& templateFile, const std::filesystem::path& target) {
        // The callback stores a copy of each warning it receives.
        report::FillTemplate(report_test::EveryLineRecord(), kDate, templateFile, target,
                             [this](std::string_view w) { warnings_.emplace_back(w); });
    }

    report_test::TempDir dir_;
    std::vector<std::string> warnings_;
};

// The output must equal the stored filled data file byte for byte, so any change to the fill's
// output means updating that file.
TEST_F(FillTemplateFileTest, FixtureIsFilledByteForByteWithoutWarning) {
    const auto target = dir_ / "ispis.rtf";
    Fill(report_test::DataFile("template_markers.rtf"), target);
    EXPECT_EQ(text::ReadFileBytes(target),
              text::ReadFileBytes(report_test::DataFile("template_markers_filled.rtf")));
    EXPECT_TRUE(warnings_.empty());
}

// [CNOM] appears only in lower case, so exactly one warning comes, carrying the constant's text.
// The target is still written, with [CMIN] replaced.
TEST_F(FillTemplateFileTest, MissingCnomWarnsOnceAndStillWrites) {
    const auto templateFile = dir_ / "t1.rtf";
    const auto target = dir_ / "ispis.rtf";
    report_test::WriteBytes(templateFile, "[cnom] [CMIN]\n");
    Fill(templateFile, target);
    EXPECT_THAT(warnings_, testing::ElementsAre(std::string(report::kMissingCnomWarning)));
    EXPECT_EQ(text::ReadFileBytes(target), "[cnom] 75 mm\r\n");
}

// The target holds earlier content to show that it is overwritten, not appended to. An empty
// template has no [CNOM], so it warns once, and its output is empty with no CR LF added.
TEST_F(FillTemplateFileTest, EmptyTemplateWarnsAndGivesEmptyFile) {
    const auto templateFile = dir_ / "t1.rtf";
    const auto target = dir_ / "ispis.rtf";
    report_test::WriteBytes(templateFile, "");
    report_test::WriteBytes(target, "earlier content");
    Fill(templateFile, target);
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(text::ReadFileBytes(target), "");
}

// Template and target are the same path. The result is the filled text, so the template's content
// was used before being overwritten, and the folder ends up holding only that one file.
TEST_F(FillTemplateFileTest, TemplateAsItsOwnTargetIsReplacedByTheFilledText) {
    const auto templateFile = dir_ / "t1.rtf";
    report_test::WriteBytes(templateFile, "c_nom = [CNOM]\nc_min = [CMIN]");
    Fill(templateFile, templateFile);
    EXPECT_EQ(text::ReadFileBytes(templateFile), "c_nom = 85 mm\r\nc_min = 75 mm\r\n");
    EXPECT_EQ(report_test::EntryNames(dir_.Path()), std::vector<std::string>{"t1.rtf"});
}

// With a null callback, the missing-marker warning is simply dropped and the file is still
// written.
TEST_F(FillTemplateFileTest, WarningWithoutCallbackIsSkipped) {
    const auto templateFile = dir_ / "t1.rtf";
    report_test::WriteBytes(templateFile, "bez oznake");
    report::FillTemplate(report_test::EveryLineRecord(), kDate, templateFile, dir_ / "ispis.rtf",
                         nullptr);
    EXPECT_EQ(text::ReadFileBytes(dir_ / "ispis.rtf"), "bez oznake\r\n");
}

// A missing template throws FileError, whose message holds the path and the Croatian phrase. No
// warning is reported and nothing is created in the folder, not even the target.
TEST_F(FillTemplateFileTest, MissingTemplateRaisesAndWritesNothing) {
    const auto templateFile = dir_ / "nema.rtf";
    try {
        Fill(templateFile, dir_ / "ispis.rtf");
        FAIL() << "no error raised";
    } catch (const text::FileError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr(templateFile.string()));
        EXPECT_THAT(e.what(), testing::HasSubstr("nije moguće pročitati"));
    }
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(report_test::EntryNames(dir_.Path()).empty());
}

}  // namespace
