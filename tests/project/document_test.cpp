// The project document: a table read with its rows, its set chosen from the option or the
// table's rows, every member calculated (and a calculation that can be stopped), the member
// reports named by the one policy and written as the report library writes each member, and
// the summary and results table as their writers make them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "calc/parameters.h"
#include "conversion/export_names.h"
#include "project/document.h"
#include "project/edition_compare.h"
#include "project/report_names.h"
#include "project/results_table.h"
#include "project/row_numbers.h"
#include "project/summary_report.h"
#include "project/table_io.h"
#include "report/calculation_report.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

const char* const kDate = "1.1.2027.";

// Three members, the second one in error, under the 2023 edition's built-in set (izdanje row).
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        test_support::WriteBytes(table_,
                                 "projekt;Garaža\r\nizdanje;2023\r\n"
                                 "oznaka;razredi;promjer;erc\r\n"
                                 "Zid;XC3;16;XRC 3\r\n"
                                 "Greda;XC3;abc;XRC 3\r\n"
                                 "Stup;XC1;20;XRC 1\r\n");
    }

    // The document read, its set chosen and every member calculated.
    project::Document Calculated() const {
        project::Document document;
        document.Read(table_);
        EXPECT_EQ(document.ChooseSet({}, table_).error, "");
        EXPECT_TRUE(document.Calculate());
        return document;
    }

    std::vector<std::string> Files(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test_support::TempFolder root_{"vs-document"};
    fs::path table_ = root_ / "t.csv";
};

TEST_F(DocumentTest, ReadsChoosesTheSetAndCalculatesEveryMember) {
    project::Document document;
    document.Read(table_);
    EXPECT_EQ(document.Project().projekt, "Garaža");
    EXPECT_THAT(document.Rows(), ElementsAre(4, 5, 6));
    EXPECT_TRUE(document.Results().empty());

    const project::SetChoice chosen = document.ChooseSet({}, table_);
    EXPECT_EQ(chosen.error, "");
    EXPECT_EQ(chosen.notes, "Parametri: " + document.Set()->naziv + " (redak izdanje tablice)\n");
    EXPECT_EQ(document.Set()->izdanje, calc::kEdition2023);

    ASSERT_TRUE(document.Calculate());
    ASSERT_EQ(document.Results().size(), 3u);
    EXPECT_TRUE(document.Results()[0].ok);
    EXPECT_EQ(document.Results()[1].column, "promjer");
    EXPECT_EQ(document.FailedCount(), 1u);
    EXPECT_EQ(document.Results()[2].record.Cnom,
              project::CalculateMember(document.Project().members[2], document.Set()).record.Cnom);

    // An option naming a file that cannot be read is refused, naming it; the set stays.
    const auto before = document.Set();
    const project::SetChoice refused = document.ChooseSet(root_ / "nema.json", table_);
    EXPECT_THAT(refused.error, HasSubstr("nema.json"));
    EXPECT_EQ(document.Set(), before);
}

// Every edit leaves each member's result that of its cells under the set in force, and the
// rows numbered as a spreadsheet numbers them.
TEST_F(DocumentTest, EditsKeepEveryResultWithItsCells) {
    project::Document document = Calculated();
    const auto resultsFollowCells = [&](const char* step) {
        const auto& members = document.Project().members;
        ASSERT_EQ(document.Results().size(), members.size()) << step;
        ASSERT_EQ(document.Rows().size(), members.size()) << step;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const project::MemberResult expected =
                project::CalculateMember(members[i], document.Set());
            EXPECT_EQ(document.Results()[i].ok, expected.ok) << step << " " << i;
            EXPECT_EQ(document.Results()[i].record.Cnom, expected.record.Cnom) << step << " " << i;
            // What the document keeps of the result, not only what it calculates again.
            const project::CompactResult& kept = document.CompactResults()[i];
            EXPECT_EQ(kept.ok, expected.ok) << step << " " << i;
            EXPECT_EQ(kept.cnom, expected.ok ? expected.record.Cnom : 0) << step << " " << i;
            EXPECT_EQ(kept.Column(), expected.ok ? "" : expected.column) << step << " " << i;
        }
    };
    document.ChangeMember(1, [](project::Member& m) { m.promjer = "12"; });
    resultsFollowCells("cell");
    EXPECT_EQ(document.FailedCount(), 0u);

    document.InsertMembers(0, {{"Ploča", "XD3", "10", "", "", "", "", ""}});
    resultsFollowCells("insert");
    EXPECT_THAT(document.Rows(), ElementsAre(4, 5, 6, 7));

    std::vector<int> removedRows;
    const auto removed = document.RemoveMembers(1, 2, &removedRows);
    resultsFollowCells("remove");
    EXPECT_EQ(removed[0].oznaka, "Zid");
    EXPECT_THAT(removedRows, ElementsAre(5, 6));
    document.InsertMembers(1, removed, removedRows);  // an undone removal
    resultsFollowCells("restore");
    EXPECT_THAT(document.Rows(), ElementsAre(4, 5, 6, 7));

    document.MoveMembers(0, 1, 2);
    resultsFollowCells("move");
    EXPECT_EQ(document.Project().members[2].oznaka, "Ploča");

    document.SetParameters({}, calc::EditionParameters(calc::kEdition2004), "2004");
    resultsFollowCells("set");
    EXPECT_EQ(document.Project().izdanje, "2004");
    EXPECT_EQ(document.Set()->izdanje, calc::kEdition2004);

    document.RemoveMembers(0, 1);
    document.NumberRowsAsWritten();
    EXPECT_EQ(document.Rows(), project::WrittenRows(document.Project()));
}

// Under the comparison of the editions every edit's result carries both editions; turned off,
// the results drop it.
TEST_F(DocumentTest, ComparisonFollowsEveryEdit) {
    project::Document document;
    document.Read(table_);
    ASSERT_TRUE(document.Calculate(true));
    EXPECT_TRUE(document.Comparing());
    document.ChangeMember(0, [](project::Member& m) { m.razredi = "XC4"; });
    document.InsertMembers(3, {{"Ploča", "XD3", "10", "", "", "", "", ""}});
    document.SetParameters({}, nullptr, {});
    for (const project::MemberResult& r : document.Results()) {
        EXPECT_TRUE(r.izdanja.has_value());
    }
    EXPECT_EQ(document.Results()[0].izdanja->cnom2004,
              project::CompareMember(document.Project().members[0], nullptr).izdanja->cnom2004);
    for (std::size_t i = 0; i < document.Project().members.size(); ++i) {
        const auto expected =
            project::CompareMember(document.Project().members[i], nullptr).izdanja;
        const auto kept = document.CompactResults()[i].Izdanja();
        ASSERT_TRUE(kept.has_value()) << i;
        EXPECT_EQ(kept->cnom2004, expected->cnom2004) << i;
        EXPECT_EQ(kept->cnom2023, expected->cnom2023) << i;
        EXPECT_EQ(kept->error2023, expected->error2023) << i;
    }
    document.SetComparing(false);
    for (const project::MemberResult& r : document.Results()) {
        EXPECT_FALSE(r.izdanja.has_value());
    }
    for (const project::CompactResult& kept : document.CompactResults()) {
        EXPECT_FALSE(kept.Izdanja().has_value());
    }
}

// A CSV table is read record by record; the document holds what reading it whole gives.
TEST_F(DocumentTest, ReadsACsvTableAsReadingItWholeGives) {
    const std::string tables[] = {
        "Zgrada A\r\nprojekt;Gara\x9E"
        "a\r\nparametri;na.json\r\n\r\noznaka;razredi;promjer;napomena\r\n"
        "Zid;XC1;12;provjeriti\r\n;;;\r\n\"Plo\xE8"
        "a; os 1\";\"XC4, XF1\";16;\r\n",
        "\xEF\xBB\xBFoznaka,razredi,promjer,spone\nStup,XD1,14,8\nGreda,XC3,20,",
    };
    for (const std::string& bytes : tables) {
        test_support::WriteBytes(table_, bytes);
        const project::TableRows whole = project::ReadTableRows(table_);
        project::Document document;
        document.Read(table_);
        EXPECT_EQ(document.Project(), whole.project) << bytes;
        EXPECT_EQ(document.Rows(), whole.rows) << bytes;
    }
}

// A calculation stopped by its step keeps no results; the steps count members of the table.
TEST_F(DocumentTest, StoppedCalculationKeepsNoResults) {
    project::Document document;
    document.Read(table_);
    std::vector<std::size_t> steps;
    EXPECT_FALSE(document.Calculate(false, [&](std::size_t done, std::size_t total) {
        steps.push_back(done);
        EXPECT_EQ(total, 3u);
        return done < 2;
    }));
    EXPECT_THAT(steps, ElementsAre(1, 2));
    EXPECT_TRUE(document.Results().empty());
}

// One report per calculated member, each the report library's report of that member with its
// heading, under the names of the one policy (a file already there is kept and numbered past),
// written one at a time or on several threads alike.
TEST_F(DocumentTest, MemberReportsAreTheLibrarysReportsUnderPolicyNames) {
    const project::Document document = Calculated();
    for (const bool parallel : {false, true}) {
        const fs::path folder = root_ / (parallel ? "usporedo" : "redom");
        fs::create_directories(folder);
        test_support::WriteBytes(folder / "Zid.rtf", "staro");
        const auto names = document.NameMemberReports(folder, ".rtf");
        project::ReportWriting how;
        how.date = kDate;
        how.parallel = parallel;
        std::vector<std::size_t> told;
        how.written = [&](std::size_t member, const project::WrittenReport& r) {
            told.push_back(member);
            EXPECT_EQ(r.error, "");
        };
        const project::MemberReportsRun run = document.WriteMemberReports(names, how);
        EXPECT_FALSE(run.cancelled);
        EXPECT_THAT(told, ElementsAre(0, 2));
        EXPECT_THAT(Files(folder), ElementsAre("Stup.rtf", "Zid (2).rtf", "Zid.rtf"));
        EXPECT_EQ(test_support::Bytes(folder / "Zid.rtf"), "staro");
        for (const auto& [member, file] :
             {std::pair{std::size_t{0}, "Zid (2).rtf"}, std::pair{std::size_t{2}, "Stup.rtf"}}) {
            const project::MemberResult r = document.TracedResult(member);
            const fs::path expected = root_ / "ocekivano.rtf";
            report::WriteCalculationReport(
                calc::GoverningCover{r.classes, r.governing, r.record}, kDate,
                project::MemberReportHeading(document.Project(), member), expected);
            EXPECT_EQ(test_support::Bytes(folder / file), test_support::Bytes(expected)) << file;
        }
    }
    // Replacing (the command line's --overwrite): the plain names, the file there replaced.
    const fs::path folder = root_ / "zamjena";
    fs::create_directories(folder);
    test_support::WriteBytes(folder / "Zid.rtf", "staro");
    project::ReportWriting how;
    how.date = kDate;
    how.replace = true;
    document.WriteMemberReports(document.NameMemberReports(folder, ".rtf", true), how);
    EXPECT_THAT(Files(folder), ElementsAre("Stup.rtf", "Zid.rtf"));
    EXPECT_EQ(test_support::Bytes(folder / "Zid.rtf").substr(0, 6), "{\\rtf1");
}

// A run stopped after its first report leaves that whole report and frees the other claimed
// name; a report that cannot be written is told and its name freed, the others still written.
TEST_F(DocumentTest, StoppedOrFailedReportsLeaveNoClaimBehind) {
    const project::Document document = Calculated();
    const fs::path folder = root_ / "izv";
    fs::create_directories(folder);
    project::ReportWriting how;
    how.date = kDate;
    how.step = [](std::size_t done, std::size_t) { return done < 1; };
    const project::MemberReportsRun stopped =
        document.WriteMemberReports(document.NameMemberReports(folder, ".rtf"), how);
    EXPECT_TRUE(stopped.cancelled);
    ASSERT_EQ(stopped.reports.size(), 1u);
    EXPECT_THAT(Files(folder), ElementsAre("Zid.rtf"));
    EXPECT_GT(fs::file_size(folder / "Zid.rtf"), 0u);

    how.step = {};
    const std::vector<fs::path> names = {root_ / "nema" / "Zid.rtf", folder / "Stup.rtf"};
    const project::MemberReportsRun failed = document.WriteMemberReports(names, how);
    ASSERT_EQ(failed.reports.size(), 2u);
    EXPECT_THAT(failed.reports[0].error, HasSubstr("Zid.rtf"));
    EXPECT_EQ(failed.reports[1].error, "");
    EXPECT_THAT(Files(folder), ElementsAre("Stup.rtf", "Zid.rtf"));
}

// The summary and the results table are their writers' documents of the members as calculated,
// with the set in force.
TEST_F(DocumentTest, SummaryAndResultsAreTheirWritersDocuments) {
    const project::Document document = Calculated();
    const conversion::WordExportResult done =
        document.WriteSummary(conversion::PlanExport(root_ / "zbirni.rtf", 1), kDate);
    EXPECT_TRUE(done.converted);
    project::WriteSummaryReport(document.Project(), document.Results(), kDate,
                                root_ / "ocekivano.rtf", document.Set().get());
    EXPECT_EQ(test_support::Bytes(done.file), test_support::Bytes(root_ / "ocekivano.rtf"));
    EXPECT_THAT(test_support::Bytes(done.file), HasSubstr("2023"));

    document.WriteResults(root_ / "rezultati.csv");
    EXPECT_EQ(
        test_support::Bytes(root_ / "rezultati.csv"),
        project::FormatResultsCsv(document.Project(), document.Results(), document.Set().get()));
}

}  // namespace
