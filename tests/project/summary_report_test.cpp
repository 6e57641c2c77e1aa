#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "project/member.h"
#include "project/summary_report.h"
#include "project/table_io.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

const std::filesystem::path kData = std::filesystem::path(VS_SOURCE_DIR) / "tests/project/data";

// A small building: a class list, a slab on soil, a prestressed beam, a member that fails.
project::Project SmallBuilding() {
    project::Project p;
    p.projekt = std::string("Stambena zgrada Trešnjevka {A}"_w);
    p.autor = std::string("Ivana Šarić, dipl. ing. građ."_w);
    p.members = {
        {"Balkon B1", "XC4, XF1", "12", "", "", "", "", ""},
        {std::string("Temeljna ploča"_w), "XC2", "20", "", "", "", "", "tlo"},
        {"Greda G1", "XC3", "16", "5", "da", "da", "da", ""},
        {"Stup S1", "XC1", "16,5", "", "", "", "", ""},
    };
    return p;
}

std::vector<project::MemberResult> Results(const project::Project& p) {
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m));
    }
    return results;
}

TEST(SummaryReport, WholeDocumentByteForByte) {
    const project::Project p = SmallBuilding();
    const auto dir = std::filesystem::temp_directory_path() / "vs-summary-test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "zbirni.rtf";
    project::WriteSummaryReport(p, Results(p), "17.12.2026.", file);
    EXPECT_EQ(text::ReadFileBytes(file), text::ReadFileBytes(kData / "summary_small.rtf"));
    std::filesystem::remove_all(dir);
}

TEST(SummaryReport, NoProjectLinesAndOnlyGeneralNotesForPlainMembers) {
    project::Project p;
    p.members = {{"Ploča P1", "XC1", "10", "", "", "", "", ""}};
    const auto lines = project::BuildSummaryReport(p, Results(p), "1.1.2027.").Lines();
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("Projekt:"), std::string::npos);
        EXPECT_EQ(line.find("Autor:"), std::string::npos);
    }
    // Title block 9 lines (the footer included), heading, units line, header row and one member
    // (2 lines each), spacer, notes heading, two notes, signature, closing brace.
    EXPECT_EQ(lines.size(), 9u + 2 + 4 + 1 + 1 + 2 + 2);
}

}  // namespace

namespace {

TEST(SummaryReport, LettersWindows1250LacksAreWrittenAsUnicodeEscapes) {
    const project::Project p = project::ParseTable(
        "projekt;Garaža Ø\r\noznaka;razredi;promjer\r\nSP-4 Stupovi Ø40;XC4/XF1;16\r\n", false);
    const std::string text = project::BuildSummaryReport(p, Results(p), "1.1.2027.").Text();
    EXPECT_NE(text.find("\\pard\\sa60 Projekt: Gara\\'9ea \\u216?\\par"), std::string::npos);
    EXPECT_NE(text.find("{\\fs16 SP-4 Stupovi \\u216?40}\\cell"), std::string::npos) << text;
}

}  // namespace
