// The rows a table in hand gives its members: the file's rows as read, kept as a spreadsheet
// keeps them through insertions and removals, and the written table's rows after a save.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "project/row_numbers.h"
#include "project/table_io.h"

namespace {

// A table with blank rows and a project row: its members stand in rows 3, 5, 6 and 9.
constexpr const char* kGappedTable =
    "projekt;Zgrada\r\n"
    "oznaka;razredi;promjer\r\n"
    "A;XC1;12\r\n"
    ";;\r\n"
    "B;XC1;12\r\n"
    "C;XC1;12\r\n"
    "\r\n"
    ";;\r\n"
    "D;XC1;12\r\n";

TEST(RowNumbers, WrittenRowsAreWhatTheWrittenTableIsReadWith) {
    const project::TableRows read = project::ParseTableRows(kGappedTable, false);
    ASSERT_EQ(read.rows, (std::vector<int>{3, 5, 6, 9}));
    const std::vector<int> written = project::WrittenRows(read.project);
    EXPECT_EQ(written, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(project::ParseTableRows(project::FormatCsv(read.project), false).rows, written);
}

struct Change {
    const char* what;
    bool insert;
    std::size_t at;
    std::size_t count;
    std::vector<int> rows;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

class RowNumbersChange : public ::testing::TestWithParam<Change> {};

TEST_P(RowNumbersChange, FollowTheSpreadsheet) {
    const project::TableRows read = project::ParseTableRows(kGappedTable, false);
    std::vector<int> rows = read.rows;
    const Change& c = GetParam();
    if (c.insert) {
        project::InsertRows(rows, c.at, c.count, read.project);
    } else {
        project::RemoveRows(rows, c.at, c.count);
    }
    EXPECT_EQ(rows, c.rows) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowNumbersChange,
    ::testing::Values(Change{"two before the first", true, 0, 2, {3, 4, 5, 7, 8, 11}},
                      Change{"one before B, below the blank row", true, 1, 1, {3, 5, 6, 7, 10}},
                      Change{"one before D", true, 3, 1, {3, 5, 6, 9, 10}},
                      Change{"two after the last", true, 4, 2, {3, 5, 6, 9, 10, 11}},
                      Change{"past the end is the end", true, 9, 1, {3, 5, 6, 9, 10}},
                      Change{"A removed", false, 0, 1, {4, 5, 8}},
                      Change{"B and C removed", false, 1, 2, {3, 7}},
                      Change{"the last removed", false, 3, 1, {3, 5, 6}},
                      Change{"a range past the end is cut", false, 2, 9, {3, 5}}));

// Members removed and put back with their rows leave every member as it was, blank rows kept.
TEST(RowNumbers, RestoredRowsUndoARemoval) {
    const std::vector<int> read = project::ParseTableRows(kGappedTable, false).rows;
    const auto size = static_cast<std::ptrdiff_t>(read.size());
    for (std::ptrdiff_t at = 0; at < size; ++at) {
        for (std::ptrdiff_t count = 1; at + count <= size; ++count) {
            std::vector<int> rows = read;
            project::RemoveRows(rows, static_cast<std::size_t>(at),
                                static_cast<std::size_t>(count));
            project::RestoreRows(rows, static_cast<std::size_t>(at),
                                 {read.begin() + at, read.begin() + at + count});
            EXPECT_EQ(rows, read) << at << " " << count;
        }
    }
}

TEST(RowNumbers, AnEmptyTableStartsBelowItsHeaderRows) {
    project::Project p;
    p.projekt = "Zgrada";
    p.autor = "Ana";
    std::vector<int> rows;
    project::InsertRows(rows, 0, 2, p);
    EXPECT_EQ(rows, (std::vector<int>{4, 5}));
    project::RemoveRows(rows, 0, 2);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
