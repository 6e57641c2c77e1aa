#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "project/edition_compare.h"
#include "project/member.h"
#include "project/summary_writer.h"
#include "project/table_io.h"
#include "tests/support/test_files.h"
#include "text/file_error.h"
#include "text/file_io.h"

namespace {

namespace fs = std::filesystem;

// A table read from a building model with members enough for three tables of rows and
// spools larger than what a writer holds in memory: failures, members short of their model,
// every third member compared under both editions.
struct Building {
    project::Project project;
    std::vector<project::MemberResult> results;
};

Building LargeBuilding() {
    std::string table = "oznaka;razredi;promjer;spone;modelirani_c;beton\r\n";
    const char* rows[] = {"XC1;16;;10;C35/45", "XC4, XF1;16;8;35,5;C30/37", "XC3;20;;;C20/25",
                          "XA2;16;;20;C30/37", "XC2;99;;;"};
    for (int i = 0; i < 250; ++i) {
        table += "Element " + std::to_string(i) + ";" + rows[i % 5] + "\r\n";
    }
    Building b{project::ParseTable(table, false), {}};
    for (std::size_t i = 0; i < b.project.members.size(); ++i) {
        const auto& m = b.project.members[i];
        b.results.push_back(i % 3 == 0 ? project::CompareMember(m, nullptr)
                                       : project::CalculateMember(m));
    }
    return b;
}

// The file, made through a temporary file and spools, holds exactly the lines the writer
// gives in memory, for a summary with every part (rows in several tables, the comparison with
// the model and of the editions, the failure count above them).
TEST(SummaryWriter, FileHoldsTheLinesWrittenInMemory) {
    const Building b = LargeBuilding();
    text::LineList lines;
    {
        project::SummaryWriter inMemory(b.project, "17.12.2026.", lines);
        for (std::size_t i = 0; i < b.results.size(); ++i) {
            inMemory.Add(b.project.members[i], b.results[i]);
        }
        inMemory.Finish();
    }
    const test_support::TempFolder dir("vs-summary-writer");
    project::SummaryWriter toFile(b.project, "17.12.2026.", dir / "z.rtf");
    for (std::size_t i = 0; i < b.results.size(); ++i) {
        toFile.Add(b.project.members[i], b.results[i]);
    }
    toFile.Finish();
    const std::string text = lines.Text();
    const auto failed = std::count_if(b.results.begin(), b.results.end(),
                                      [](const project::MemberResult& r) { return !r.ok; });
    for (const std::string& part :
         {std::string("Usporedba s modelom zgrade"), std::string("Usporedba izdanja"),
          std::string("Element 249"),
          "broj elemenata s gre\\'9akom: " + std::to_string(failed) + ")"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(text::ReadFileBytes(dir / "z.rtf"), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

// A summary given up before Finish (a run stopped by a fault in its table) leaves the file
// that stood at its name byte for byte and nothing beside it.
TEST(SummaryWriter, UnfinishedSummaryLeavesTheEarlierFile) {
    const Building b = LargeBuilding();
    const test_support::TempFolder dir("vs-summary-writer");
    text::WriteFileSafely(dir / "z.rtf", "earlier");
    {
        project::SummaryWriter writer(b.project, "17.12.2026.", dir / "z.rtf");
        for (std::size_t i = 0; i < b.results.size(); ++i) {
            writer.Add(b.project.members[i], b.results[i]);
        }
    }
    EXPECT_EQ(text::ReadFileBytes(dir / "z.rtf"), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

// A folder that is not there is told when the writer starts, before any member.
TEST(SummaryWriter, MissingFolderIsRefusedAtTheStart) {
    const test_support::TempFolder dir("vs-summary-writer");
    const project::Project p;
    EXPECT_THROW(project::SummaryWriter(p, "1.1.2027.", dir / "nema" / "z.rtf"), text::FileError);
}

}  // namespace
