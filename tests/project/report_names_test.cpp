#include <gtest/gtest.h>

#include "project/report_names.h"
#include "tests/support/test_files.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

TEST(MemberFileStem, SafeForEveryFileSystem) {
    struct Case {
        std::string oznaka;
        const char* stem;
    };
    const Case cases[] = {
        {"Zid podruma", "Zid podruma"},
        {std::string("Ploča iznad garaže"_w), "Ploča iznad garaže"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"Stup S1/S2: \"os\" <A>|*?", "Stup S1_S2_ _os_ _A____"},
        {" .Greda\r\nG1. ", "Greda__G1"},
        {"...", "element"},
        {"", "element"},
        {std::string(150, 'a'),
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(project::MemberFileStem(c.oznaka), c.stem) << c.oznaka;
    }
}

// 100 letters of three UTF-8 bytes each would pass the 255 bytes of a file name: the stem stops
// at 80 whole letters; two-byte letters keep all 100.
TEST(MemberFileStem, FitsAFileNameInUtf8) {
    std::string quotes;
    for (int i = 0; i < 80; ++i) {
        quotes += "„";
    }
    EXPECT_EQ(project::MemberFileStem(std::string(100, '\x84')), quotes);
    std::string letters;
    for (int i = 0; i < 100; ++i) {
        letters += "č";
    }
    EXPECT_EQ(project::MemberFileStem(std::string(120, '\xE8')), letters);
}

TEST(MemberReportNames, DuplicatesGetNumbers) {
    const auto names = project::MemberReportNames(
        {"Zid", "zid", "Zid (2)", "Stup", "Zid", "", "..."}, "/d", ".rtf");
    const std::vector<std::filesystem::path> expected = {
        "/d/Zid.rtf",     "/d/zid (2).rtf", "/d/Zid (2) (2).rtf", "/d/Stup.rtf",
        "/d/Zid (3).rtf", "/d/element.rtf", "/d/element (2).rtf"};
    EXPECT_EQ(names, expected);
}

}  // namespace

namespace {

// The reports' folder is made with its parents; a file standing where the folder should be
// stops the reports with a message naming it, and is left as it was.
TEST(MakeReportFolder, MakesTheFolderOrNamesWhatStandsInItsWay) {
    const test_support::TempFolder root("vs-report-folder");
    EXPECT_EQ(project::MakeReportFolder(root / "a" / "izvjestaji"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "izvjestaji"));
    EXPECT_EQ(project::MakeReportFolder(root / "a" / "izvjestaji"), std::nullopt) << "it stands";

    test_support::WriteBytes(root / "datoteka", "x");
    EXPECT_EQ(project::MakeReportFolder(root / "datoteka"),
              "Mapa za izvještaje nije mapa: " + (root / "datoteka").string());
    EXPECT_EQ(test_support::Bytes(root / "datoteka"), "x");
    // The system's reason is given in Croatian.
    EXPECT_EQ(project::MakeReportFolder(root / "datoteka" / "izvjestaji"),
              "Mapa za izvještaje ne može se napraviti: " +
                  (root / "datoteka" / "izvjestaji").string() + " (dio putanje nije mapa)");
}

}  // namespace
