// A table read member by member (StreamTableRows) against the same table read whole, and the
// results table written row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/csv.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "project/workbook_reader.h"
#include "tests/support/test_files.h"

namespace {

struct Streamed {
    project::Project project;
    std::vector<int> rows;
    int heads = 0;
};

Streamed Stream(const std::filesystem::path& file) {
    Streamed s;
    project::StreamTableRows(
        file,
        [&](project::Project& p, std::size_t members) {
            ++s.heads;
            s.project = p;
            s.project.members.reserve(members);
            return true;
        },
        [&](project::Member&& m, int row) {
            s.project.members.push_back(std::move(m));
            s.rows.push_back(row);
        });
    return s;
}

// Every form of table the reader knows gives, member by member, what it gives whole: the same
// project rows, columns, members and row numbers.
TEST(StreamTableRows, GivesWhatTheWholeReadingGives) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"windows-1250.csv",
         "Zgrada A\r\nprojekt;Gara\x9E"
         "a\r\n\r\noznaka;razredi;promjer;napomena\r\nZid;XC1;12;provjeriti\r\n;;;\r\n"
         "\"Plo\xE8"
         "a; os 1\";\"XC4, XF1\";16;\r\n"},
        {"utf8-bom.csv", "\xEF\xBB\xBFoznaka,razredi,promjer,spone\nStup,XD1,14,8\nGreda,XC3,20,"},
        {"opis-u-navodnicima.csv",
         "oznaka;razredi;promjer\r\n\"Zid\r\nnovi\";XC1;12\r\nStup;XC2;16"},
        {"zaglavlje-samo.csv", "oznaka;razredi;promjer\r\n"},
        {"elementi.json", R"([{"oznaka":"A","razredi":"XC1","promjer":12},
                              {"oznaka":"B","razredi":"XC2","promjer":"16"}])"},
    };
    const test_support::TempFolder dir("vs-table-stream");
    for (const Case& c : cases) {
        const auto file = dir / c.name;
        test_support::WriteBytes(file, c.bytes);
        const project::TableRows whole = project::ReadTableRows(file);
        const Streamed streamed = Stream(file);
        EXPECT_EQ(streamed.heads, 1) << c.name;
        EXPECT_EQ(streamed.project, whole.project) << c.name;
        EXPECT_EQ(streamed.rows, whole.rows) << c.name;
    }
}

// A table refused for a row near its end hands on nothing: the run prints no member before it
// knows the table can be read.
TEST(StreamTableRows, TableRefusedAtItsLastRowHandsOnNothing) {
    const test_support::TempFolder dir("vs-table-stream");
    const auto file = dir / "zgrada.csv";
    std::string csv = "oznaka;razredi;promjer\r\n";
    for (int i = 0; i < 1000; ++i) {
        csv += "Zid " + std::to_string(i) + ";XC1;12\r\n";
    }
    csv += "Stup;XC2;16;višak\r\n";
    test_support::WriteBytes(file, csv);
    int heads = 0;
    int members = 0;
    try {
        project::StreamTableRows(
            file, [&](project::Project&, std::size_t) { return ++heads, true; },
            [&](project::Member&&, int) { ++members; });
        ADD_FAILURE();
    } catch (const project::TableError& e) {
        EXPECT_NE(std::string(e.what()).find("Redak 1002 ima podatak „višak“"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(heads, 0);
    EXPECT_EQ(members, 0);
}

// The records of a text, trailing empty cells dropped (a workbook leaves them out).
std::vector<std::vector<std::string>> Trimmed(std::vector<std::vector<std::string>> records) {
    for (auto& record : records) {
        while (!record.empty() && record.back().empty()) {
            record.pop_back();
        }
    }
    return records;
}

// A workbook of many members is written row by row; it shows what the CSV results show, row
// for row (the CSV has no blank row under the title rows).
TEST(ResultsTableWriter, LargeWorkbookShowsTheCsvsCells) {
    project::Project p;
    p.projekt = "Velika zgrada";
    const char* const classes[] = {"XC1", "XC4, XF1", "XD3", "XQ9"};
    for (int i = 0; i < 10000; ++i) {
        project::Member m;
        m.oznaka = "Element " + std::to_string(i);
        m.razredi = classes[i % 4];
        m.promjer = std::to_string(10 + i % 20);
        p.members.push_back(m);
    }
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m));
    }
    const test_support::TempFolder dir("vs-results-rows");
    const auto file = dir / "rezultati.xlsx";
    project::WriteResultsTable(p, results, file);
    project::WorkbookGrid grid = project::ReadWorkbookGrid(test_support::Bytes(file));
    const std::string csv = project::FormatResultsCsv(p, results).substr(3);
    auto expected = Trimmed(project::csv::ReadRecords(csv, ';'));
    ASSERT_EQ(grid.size(), expected.size() + 1);
    ASSERT_TRUE(Trimmed({grid[2]})[0].empty());
    grid.erase(grid.begin() + 2);
    EXPECT_EQ(Trimmed(grid), expected);
}

}  // namespace
