// RTF escaping, the heading and the table row: worked results and edge cases as tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "report/rtf_blocks.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// One row of the escape table: its name (printed on failure and used as the test's suffix), the
// raw input bytes, and the exact escaped text RtfEscape must return.
struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};

// Lets gtest show a failing row by its name instead of dumping the bytes of its strings.
std::ostream& operator<<(std::ostream& os, const EscapeCase& row) {
    return os << row.name;
}

class RtfEscapeTest : public testing::TestWithParam<EscapeCase> {};

// The whole result is compared, so an extra or missing byte anywhere fails the row.
TEST_P(RtfEscapeTest, GivesExpectedBodyText) {
    EXPECT_EQ(report::RtfEscape(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfEscapeTest,
    testing::Values(
        EscapeCase{"Empty", "", ""},
        EscapeCase{"CroatianLetters", std::string("Proračun zaštitnog sloja betona"_w),
                   R"(Prora\'e8un za\'9atitnog sloja betona)"},
        EscapeCase{"GreaterOrEqual", std::string("Razred čvrstoće >= C30/37"_w),
                   R"(Razred \'e8vrsto\'e6e \u8805? C30/37)"},
        EscapeCase{"DeltaConsumesBlank", std::string("Dopušteno odstupanje Delta c_dev"_w),
                   R"(Dopu\'9ateno odstupanje \u916?c_dev)"},
        EscapeCase{"BracesBackslashAndCrLf", "a{b}c\\d\r\ne", R"(a\{b\}c\\d\par e)"},
        EscapeCase{"LoneCr", "\r", R"(\par )"}, EscapeCase{"LoneLfVanishes", "a\nb\n", "ab"},
        EscapeCase{"GreaterEqualEqual", ">==", R"(\u8805?=)"},
        EscapeCase{"EqualGreaterStays", "=>", "=>"}, EscapeCase{"SpacedStays", "> =", "> ="},
        EscapeCase{"LowerCaseDeltaStays", "delta x", "delta x"},
        EscapeCase{"DeltaAtEndStays", "x Delta", "x Delta"},
        EscapeCase{"UpperCaseDeltaStays", "DELTA x", "DELTA x"},
        EscapeCase{"DeltaTwoBlanks", "Delta  x", R"(\u916? x)"},
        EscapeCase{"LowestHighByte", "\x80", R"(\'80)"},
        EscapeCase{"HighestByte", "\xFF", R"(\'ff)"},
        EscapeCase{"HexDigitsLowerCase", std::string("Đ"_w), R"(\'d0)"},
        EscapeCase{"TabAndNulPass", std::string("a\tb\0c", 5), std::string("a\tb\0c", 5)},
        EscapeCase{"EscapeInInputIsShownLiterally", R"(\u8805?)", R"(\\u8805?)"},
        EscapeCase{"SignJoinedAcrossLf", ">\n=", R"(\u8805?)"},
        EscapeCase{"DeltaJoinedAcrossLf", "Delta\n x", R"(\u916?x)"}),
    [](const auto& row) { return std::string(row.param.name); });

// Checks each of the 128 high bytes. snprintf with %02x builds the expected four-character escape,
// so width and lower-case digits are tested for every byte, and the 8-char buffer holds those four
// plus the terminator.
TEST(RtfEscapeTest, EveryHighByteBecomesItsTwoDigitEscape) {
    for (int b = 0x80; b <= 0xFF; ++b) {
        // The cast to char keeps the byte's bit pattern even where char is signed, so the input
        // really holds that byte.
        const std::string input(1, static_cast<char>(b));
        char expected[8];
        std::snprintf(expected, sizeof expected, "\\'%02x", b);
        EXPECT_EQ(report::RtfEscape(input), expected) << "byte " << b;
    }
}

// The border words each cell definition carries: top, left, bottom and right borders, each single
// (\brdrs) with width 10.
constexpr const char* kBorders =
    R"(\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10)";

// Expected definition line of a two-cell row whose cells end at 4300 and 9300. The shading text
// sits between each cell's borders and its \cellx, and is empty for a non-header row.
std::string RowDefinition(const std::string& shading) {
    return std::string(R"(\trowd\trgaph100\trleft0)") + kBorders + shading + R"(\cellx4300)" +
           kBorders + shading + R"(\cellx9300)";
}

// A row case: the label and value, the two flags passed to AddRtfTableRow, and the definition and
// cell lines it must append.
struct RowCase {
    const char* name;
    std::string label;
    std::string value;
    bool header;
    bool boldValue;
    std::string firstLine;
    std::string secondLine;
};

std::ostream& operator<<(std::ostream& os, const RowCase& row) {
    return os << row.name;
}

class RtfTableRowTest : public testing::TestWithParam<RowCase> {};

// A line is added first, so the test also proves that the call appends after existing lines and
// adds exactly two.
TEST_P(RtfTableRowTest, AppendsDefinitionAndCells) {
    const auto& c = GetParam();
    text::LineList lines;
    lines.Add("before");
    report::AddRtfTableRow(lines, c.label, c.value, c.header, c.boldValue);
    ASSERT_EQ(lines.Count(), 3u);
    EXPECT_EQ(lines[0], "before");
    EXPECT_EQ(lines[1], c.firstLine);
    EXPECT_EQ(lines[2], c.secondLine);
}

// The rows show what each flag does. The header flag adds \clcbpat2 shading to both cells and
// bolds both texts, so boldValue then makes no difference. Without the header, boldValue bolds
// only the value. The label's text follows \sa60 with a blank only when it is not bold, while the
// value always has that blank. An empty value still keeps its blank and its bold group. Both cells
// are escaped as RtfEscape does.
INSTANTIATE_TEST_SUITE_P(
    Flags, RtfTableRowTest,
    testing::Values(
        RowCase{"Plain", std::string("Razred izloženosti"_w), "XC3", false, false,
                RowDefinition(""),
                R"(\pard\intbl\sa60 Razred izlo\'9eenosti\cell\pard\intbl\sa60 XC3\cell\row)"},
        RowCase{
            "BoldValue", std::string("Nazivni zaštitni sloj c_nom"_w), "35 mm", false, true,
            RowDefinition(""),
            R"(\pard\intbl\sa60 Nazivni za\'9atitni sloj c_nom\cell\pard\intbl\sa60 {\b 35 mm}\cell\row)"},
        RowCase{"Header", "Parametar", "Vrijednost", true, false, RowDefinition(R"(\clcbpat2)"),
                R"(\pard\intbl\sa60{\b Parametar}\cell\pard\intbl\sa60 {\b Vrijednost}\cell\row)"},
        RowCase{"HeaderAndBoldValue", "Parametar", "Vrijednost", true, true,
                RowDefinition(R"(\clcbpat2)"),
                R"(\pard\intbl\sa60{\b Parametar}\cell\pard\intbl\sa60 {\b Vrijednost}\cell\row)"},
        RowCase{"EmptyValue", "a", "", false, false, RowDefinition(""),
                R"(\pard\intbl\sa60 a\cell\pard\intbl\sa60 \cell\row)"},
        RowCase{"EmptyBoldValue", "a", "", false, true, RowDefinition(""),
                R"(\pard\intbl\sa60 a\cell\pard\intbl\sa60 {\b }\cell\row)"},
        RowCase{
            "StrengthClassRow", std::string("Razred čvrstoće >= C30/37"_w), "ne", false, false,
            RowDefinition(""),
            R"(\pard\intbl\sa60 Razred \'e8vrsto\'e6e \u8805? C30/37\cell\pard\intbl\sa60 ne\cell\row)"},
        RowCase{"BracesInBothCells", "{a}", "\\b", false, false, RowDefinition(""),
                R"(\pard\intbl\sa60 \{a\}\cell\pard\intbl\sa60 \\b\cell\row)"}),
    [](const auto& row) { return std::string(row.param.name); });

// Two headings go into one list to show that each call appends a single line. The empty title
// still keeps the blank after \fs24 and the closing \b0\fs20\par.
TEST(RtfHeadingTest, AppendsOneEscapedBoldParagraph) {
    text::LineList lines;
    report::AddRtfHeading(lines, "2. Postupak proračuna"_w);
    report::AddRtfHeading(lines, "");
    ASSERT_EQ(lines.Count(), 2u);
    EXPECT_EQ(lines[0], R"(\pard\sb240\sa120\keepn\b\fs24 2. Postupak prora\'e8una\b0\fs20\par)");
    EXPECT_EQ(lines[1], R"(\pard\sb240\sa120\keepn\b\fs24 \b0\fs20\par)");
}

// Both values are checked, so a swapped mapping fails.
TEST(YesNoTest, GivesCroatianWords) {
    EXPECT_EQ(report::YesNo(true), "da");
    EXPECT_EQ(report::YesNo(false), "ne");
}

}  // namespace
