// The member table saved as a workbook reads back as the same table: the project, author and
// parameter file, every member's cells as typed, the optional columns kept; numbers go in as
// number cells, everything else as text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdio.h>

#include <array>
#include <filesystem>
#include <string>

#include "project/table_io.h"
#include "project/table_workbook.h"
#include "tests/support/test_files.h"
#include "text/file_error.h"

namespace {

using test_support::TempFolder;
using test_support::WriteBytes;
using ::testing::HasSubstr;
using ::testing::Not;

// The sheet's XML as the workbook holds it.
std::string SheetXml(const std::filesystem::path& book) {
    const std::string command = "unzip -p '" + book.string() + "' xl/worksheets/sheet1.xml";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string xml;
    if (pipe != nullptr) {
        std::array<char, 4096> buffer{};
        while (const std::size_t n = ::fread(buffer.data(), 1, buffer.size(), pipe)) {
            xml.append(buffer.data(), n);
        }
        ::pclose(pipe);
    }
    return xml;
}

struct SavedTable {
    const char* name;
    std::string csv;
    std::vector<std::string> numberCells;  // "<c r=\"C5\"><v>16</v></c>" as the sheet holds them
    std::vector<std::string> textCells;    // cells that must not be numbers
};

class TableWorkbook : public testing::TestWithParam<SavedTable> {};

TEST_P(TableWorkbook, ReadsBackAsTheSameTable) {
    const TempFolder folder("vs-table-workbook");
    WriteBytes(folder / "zgrada.csv", GetParam().csv);
    const project::Project table = project::ReadTable(folder / "zgrada.csv");
    ASSERT_FALSE(table.members.empty());
    project::WriteTableWorkbook(table, folder / "zgrada.xlsx");

    project::Project back = project::ReadTable(folder / "zgrada.xlsx");
    EXPECT_EQ(back.members, table.members);
    EXPECT_EQ(back.projekt, table.projekt);
    EXPECT_EQ(back.autor, table.autor);
    EXPECT_EQ(back.parametri, table.parametri);
    EXPECT_EQ(back.keptColumns, table.keptColumns);
    EXPECT_EQ(back.leadingRows, table.leadingRows);
    // Saved again as CSV in the table's encoding, it is the CSV the table was saved as.
    back.encoding = table.encoding;
    EXPECT_EQ(project::FormatCsv(back), project::FormatCsv(table));

    const std::string sheet = SheetXml(folder / "zgrada.xlsx");
    ASSERT_THAT(sheet, HasSubstr("<sheetData>"));
    for (const std::string& cell : GetParam().numberCells) {
        EXPECT_THAT(sheet, HasSubstr(cell));
    }
    for (const std::string& cell : GetParam().textCells) {
        EXPECT_THAT(sheet, HasSubstr(cell + " t=\"s\""));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableWorkbook,
    testing::Values(
        // Windows-1250 with the three rows above the header, an optional column, a tendon's
        // decimal diameter, a leading zero and a trailing one that a number cell would lose.
        SavedTable{"Cp1250WithProjectRows",
                   "projekt;Gara\x9e"
                   "a Tre\x9anjevka\r\nautor;Ana \x8aimi\xe6\r\n"
                   "parametri;skup.json\r\n"
                   "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;"
                   "natega\r\n"
                   "Zid;XC4, XF1;16;10;da;;;;\r\n"
                   "Natega N-1;XD1;15.7;08;;;da;;u\x9e"
                   "e\r\n"
                   "Plo\xe8"
                   "a 7;XC3;12;5.0;;;;tlo;\r\n",
                   {"<c r=\"C5\"><v>16</v></c>", "<c r=\"D5\"><v>10</v></c>",
                    "<c r=\"C6\"><v>15.7</v></c>", "<c r=\"C7\"><v>12</v></c>"},
                   {"<c r=\"D6\"", "<c r=\"D7\"", "<c r=\"B2\""}},
        // UTF-8 with its mark and a letter Windows-1250 lacks.
        SavedTable{"Utf8WithMark",
                   "\xEF\xBB\xBFoznaka;razredi;promjer\r\nPIL-1 Bu\xC5\xA1"
                   "eni pilot \xC3\x98"
                   "80;"
                   "XC2;25\r\n",
                   {"<c r=\"C2\"><v>25</v></c>"},
                   {"<c r=\"A2\""}},
        // A column of the engineer's own, kept after the eight the table always writes.
        SavedTable{
            "KeptUnknownColumn",
            "oznaka;razredi;promjer;napomena\r\nZid;XC1;12;vidi nacrt 3\r\nStup;XC3;16;7\r\n",
            {"<c r=\"C2\"><v>12</v></c>", "<c r=\"I3\"><v>7</v></c>"},
            {"<c r=\"I2\""}},
        // A date and a title above the project rows stay above them, as text; the header below
        // them is the bold row.
        SavedTable{
            "DateAndTitleAboveTheProjectRows",
            "Datum;17.12.2026\r\nBroj;42\r\nZGRADA A \x96 stupovi\r\n"
            "projekt;Hala\r\nizdanje;2023\r\n"
            "oznaka;razredi;promjer\r\nS1;XC1;16\r\n",
            {"<c r=\"C7\"><v>16</v></c>"},
            {"<c r=\"B1\"", "<c r=\"B2\"", "<c r=\"A3\"", "<c r=\"B5\"", "<c r=\"A6\" s=\"1\""}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TableWorkbookFile, UnwritableFolderIsAFileErrorAndLeavesNothing) {
    const TempFolder folder("vs-table-workbook");
    WriteBytes(folder / "zgrada.csv", "oznaka;razredi;promjer\r\nZid;XC1;12\r\n");
    const project::Project table = project::ReadTable(folder / "zgrada.csv");
    EXPECT_THROW(project::WriteTableWorkbook(table, folder / "nema" / "zgrada.xlsx"),
                 text::FileError);
    EXPECT_FALSE(std::filesystem::exists(folder / "nema"));
}

}  // namespace
