#include <gtest/gtest.h>

#include "project/report_names.h"
#include "tests/support/test_files.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

std::string Repeated(const std::string& letter, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += letter;
    }
    return text;
}

TEST(MemberFileStem, SafeForEveryFileSystem) {
    struct Case {
        std::string oznaka;
        const char* stem;
    };
    const Case cases[] = {
        {"Zid podruma", "Zid podruma"},
        {std::string("Ploča iznad garaže"), "Ploča iznad garaže"},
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
    EXPECT_EQ(project::MemberFileStem(Repeated("„", 100)), quotes);
    std::string letters;
    for (int i = 0; i < 100; ++i) {
        letters += "č";
    }
    EXPECT_EQ(project::MemberFileStem(Repeated("č", 120)), letters);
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

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FileNames(const std::vector<fs::path>& names) {
    std::vector<std::string> files;
    for (const auto& name : names) {
        files.push_back(name.filename().string());
    }
    return files;
}

// A name standing on disk (a file, a dangling link) is never taken: the member takes the next
// free name of its series, skipping names given before it in any case; nothing is written by
// the plan. A name claimed as its report is written is made exclusively: one that appeared
// meanwhile is passed over for its own series. The claims left empty go again; --overwrite
// gives the plain names.
TEST(PlanMemberReportNames, NeverTakesANameOnDisk) {
    const test_support::TempFolder root("vs-claim-names");
    test_support::WriteBytes(root / "Zid.rtf", "staro");
    fs::create_symlink(root / "drugdje.rtf", root / "Stup.rtf");
    const std::vector<std::string> oznake = {"Zid", "zid", "Stup", "Greda"};

    const auto planned = project::PlanMemberReportNames(oznake, root.Path(), ".rtf");
    EXPECT_EQ(FileNames(planned), (std::vector<std::string>{"Zid (2).rtf", "zid (3).rtf",
                                                            "Stup (2).rtf", "Greda.rtf"}));
    EXPECT_FALSE(fs::exists(planned[0]));

    test_support::WriteBytes(planned[3], "upravo");  // appears after the plan
    const fs::path claimed = project::ClaimReportName(planned[3]);
    EXPECT_EQ(claimed, root / "Greda (2).rtf");
    EXPECT_EQ(fs::file_size(claimed), 0u);
    EXPECT_EQ(project::ClaimReportName(planned[0]), planned[0]);
    EXPECT_EQ(test_support::Bytes(planned[3]), "upravo");
    EXPECT_EQ(test_support::Bytes(root / "Zid.rtf"), "staro");
    EXPECT_TRUE(fs::is_symlink(root / "Stup.rtf"));

    project::RemoveUnusedClaims({claimed, planned[3], root / "Zid.rtf"});
    EXPECT_FALSE(fs::exists(claimed));
    EXPECT_EQ(test_support::Bytes(planned[3]), "upravo");
    EXPECT_EQ(test_support::Bytes(root / "Zid.rtf"), "staro");

    EXPECT_EQ(project::PlanMemberReportNames(oznake, root.Path(), ".rtf", true),
              project::MemberReportNames(oznake, root.Path(), ".rtf"));
}

}  // namespace
