#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/governing.h"
#include "report/calculation_report.h"
#include "report/rtf_blocks.h"
#include "text/file_io.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/report/data";

calc::GoverningCover Cover(const char* classes, bool prestressed) {
    calc::CoverInputs in;
    in.classText = classes;
    in.diameterText = "16";
    in.prestressed = prestressed;
    calc::GoverningCover cover;
    EXPECT_EQ(calc::CalculateGoverningCover(in, cover), std::nullopt);
    return cover;
}

// A member of a table: its name with a letter Windows-1250 lacks, the project and the author
// under the title, page numbers, the notes kept with the signature line.
TEST(MemberReport, WholeDocumentByteForByte) {
    const auto dir = std::filesystem::temp_directory_path() / "vs-member-report-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "SP-4.rtf";
    const report::MemberHeading heading{"SP-4 Stupovi Ø40", "Garaža {B}", "Ana Šimić"};
    report::WriteCalculationReport(Cover("XD3+XC4", true), "17.12.2026.", heading, file);
    EXPECT_EQ(text::ReadFileBytes(file), text::ReadFileBytes(kData / "member_report.rtf"));
    std::filesystem::remove_all(dir);
}

TEST(MemberReport, EmptyProjectAndAuthorLeaveTheirLinesOut) {
    const calc::GoverningCover cover = Cover("XC1", false);
    const auto plain = report::BuildCalculationReport(cover, "1.2.2025.").Lines();
    const auto member =
        report::BuildCalculationReport(cover, "1.2.2025.", report::MemberHeading{"Zid", "", ""})
            .Lines();
    // The footer and the member's one line; nothing else is added.
    ASSERT_EQ(member.size(), plain.size() + 2);
    EXPECT_EQ(member[8], "\\pard\\sa60 Element: Zid\\par");
    EXPECT_EQ(member[9], plain[7]);  // the date line
}

struct Utf8Case {
    std::string input;
    std::string expected;
};

class RtfEscapeUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(RtfEscapeUtf8Test, KeepsEveryLetter) {
    EXPECT_EQ(report::RtfEscapeUtf8(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, RtfEscapeUtf8Test,
    testing::Values(Utf8Case{"", ""}, Utf8Case{"Stup {1}", "Stup \\{1\\}"},
                    Utf8Case{"čŽ", "\\'e8\\'8e"},                // Windows-1250 letters
                    Utf8Case{"Ø40", "\\u216?40"},                // Latin-1 only
                    Utf8Case{"Δc >= 5", "\\u916?c \\u8805? 5"},  // Greek; the sign as before
                    Utf8Case{"€ ∅", "\\'80 \\u8709?"},           // the euro is in the code page
                    Utf8Case{"木", "\\u26408?"},                 // 0x6728
                    Utf8Case{"\uFFFD", "\\u-3?"},                // above 0x7FFF: signed
                    Utf8Case{"𝛥", "\\u-10187?\\u-8475?"},        // U+1D6E5: two halves
                    Utf8Case{"a\xFF"
                             "b",
                             "a?b"}));  // a malformed byte

}  // namespace
