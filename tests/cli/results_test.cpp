// The table run's --results file: a workbook or CSV of the results, never replacing a file
// without --overwrite; a table that cannot be read writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using test_support::Files;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::RunProgram;

// Every test runs the built program as a child process through RunProgram and checks its status,
// stdout, stderr and the files it leaves.
const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kSample = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";
// A folder of workbooks that cannot be read, used as --table input by
// AWorkbookThatCannotBeReadWritesNothing.
const fs::path kWorkbooks = VS_SOURCE_DIR "/tests/project/data/workbooks";

// Each test gets its own temporary folder. The exact-listing checks with Files(dir_) rely on that
// folder holding nothing but what the test itself writes.
class ResultsRunTest : public testing::Test {
protected:
    // folder_ is declared before dir_ because members are initialised in declaration order, and
    // dir_ reads folder_.Path().
    const test_support::TempFolder folder_{"vs-cli-results"};
    const fs::path dir_ = folder_.Path();
};

TEST_F(ResultsRunTest, WritesAWorkbookAndACsv) {
    // The upper-case .XLSX name shows that the extension is matched in any letter case and still
    // gives a workbook.
    for (const char* name : {"rezultati.xlsx", "rezultati.csv", "velika.XLSX"}) {
        const auto run =
            RunProgram(kCli, {"--table", kSample.string(), "--results", (dir_ / name).string()});
        ASSERT_EQ(run.status, 0) << run.err;
        // For each file written, stdout gives its full path on a line of its own.
        EXPECT_THAT(run.out, HasSubstr((dir_ / name).string() + "\n"));
    }
    // An xlsx workbook is a ZIP package, so it starts with the ZIP signature; a CSV written under
    // that name would not.
    EXPECT_EQ(Bytes(dir_ / "rezultati.xlsx").substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(Bytes(dir_ / "velika.XLSX").substr(0, 4), std::string("PK\x03\x04", 4));
    // The CSV is semicolon-separated with CRLF line ends. The parameter set row comes before the
    // column header.
    EXPECT_THAT(Bytes(dir_ / "rezultati.csv"),
                HasSubstr("skup parametara;EN 1992-1-1 preporučene vrijednosti\r\n"
                          "Oznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;"
                          "Smanjenje;Prednapeto;Temelj;Mjerodavni;"));
    // Only the three requested files exist, so no temporary file is left beside them.
    EXPECT_THAT(Files(dir_), ElementsAre("rezultati.csv", "rezultati.xlsx", "velika.XLSX"));
    // Below the project and parameter set rows and a blank row, the header stays in view when
    // scrolling.
    const auto sheet =
        RunProgram("/usr/bin/env",
                   {"unzip", "-p", (dir_ / "rezultati.xlsx").string(), "xl/worksheets/sheet1.xml"});
    ASSERT_EQ(sheet.status, 0);
    // ySplit 4 with top cell A5 freezes the four rows above the members: project, parameter set,
    // blank row and header.
    EXPECT_THAT(sheet.out, HasSubstr("<pane ySplit=\"4\" topLeftCell=\"A5\""));
    EXPECT_THAT(sheet.out, HasSubstr("state=\"frozen\""));
}

// A file already at the --results path must be refused before anything is written, including the
// --summary file z.rtf.
TEST_F(ResultsRunTest, ReplacesAFileOnlyWithOverwrite) {
    const fs::path file = dir_ / "rezultati.xlsx";
    std::ofstream(file, std::ios::binary) << "stari";
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--results", file.string(),
                                 "--summary", (dir_ / "z.rtf").string()});
    // Status 2 marks a refused command line throughout these tests; status 1 marks input that
    // cannot be used.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("Tablica rezultata već postoji: " + file.string()));
    EXPECT_EQ(run.out, "");
    // The old content is left byte for byte.
    EXPECT_EQ(Bytes(file), "stari");
    // z.rtf was never created, so the refusal came before any output.
    EXPECT_THAT(Files(dir_), ElementsAre("rezultati.xlsx"));

    run =
        RunProgram(kCli, {"--table", kSample.string(), "--results", file.string(), "--overwrite"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes(file).substr(0, 2), "PK");
    EXPECT_THAT(Files(dir_), ElementsAre("rezultati.xlsx"));
}

// Each broken workbook stops the run with status 1 and an error naming it. Neither r.xlsx nor
// z.rtf may appear.
TEST_F(ResultsRunTest, AWorkbookThatCannotBeReadWritesNothing) {
    for (const char* table :
         {"odrezana.xlsx", "prazna.ods", "bez-zaglavlja.xlsx", "ponovljena.ods"}) {
        const auto run =
            RunProgram(kCli, {"--table", (kWorkbooks / table).string(), "--results",
                              (dir_ / "r.xlsx").string(), "--summary", (dir_ / "z.rtf").string()});
        EXPECT_EQ(run.status, 1) << table;
        EXPECT_THAT(run.err, HasSubstr(table));
        EXPECT_EQ(run.out, "");
        // The folder is still empty after every case, so a failed read leaves no partial file.
        EXPECT_TRUE(Files(dir_).empty()) << table;
    }
}

// A name made of digits stays text in the workbook (a number cell would show 1.23457E+15),
// while the diameter beside it is a number cell.
TEST_F(ResultsRunTest, NameOfSixteenDigitsStaysAText) {
    // With no project row in this table, the member lands in row 4 of the sheet.
    const fs::path table = dir_ / "t.csv";
    std::ofstream(table, std::ios::binary)
        << "oznaka;razredi;promjer\r\n1234567890123456;XC1;16\r\n";
    const auto run =
        RunProgram(kCli, {"--table", table.string(), "--results", (dir_ / "r.xlsx").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto sheet = RunProgram(
        "/usr/bin/env", {"unzip", "-p", (dir_ / "r.xlsx").string(), "xl/worksheets/sheet1.xml"});
    ASSERT_EQ(sheet.status, 0);
    // Below the parameter set row, a blank row and the header.
    EXPECT_THAT(sheet.out, HasSubstr("<c r=\"A4\" t=\"s\">"));
    // A cell with no t attribute holds a number. The A4 check above finds t="s", a shared-string
    // index, so the name's text has to be looked up in sharedStrings.xml.
    EXPECT_THAT(sheet.out, HasSubstr("<c r=\"C4\"><v>16</v>"));
    const auto strings = RunProgram(
        "/usr/bin/env", {"unzip", "-p", (dir_ / "r.xlsx").string(), "xl/sharedStrings.xml"});
    // All sixteen digits survive in the shared-string table, with no rounding.
    EXPECT_THAT(strings.out, HasSubstr(">1234567890123456<"));
}

// A text file under a workbook's name is no workbook: it is refused, and nothing is written.
TEST_F(ResultsRunTest, ATextFileNamedLikeAWorkbookIsRefused) {
    // A fresh TempFolder for each name means the listing check sees only that one file.
    for (const char* name : {"tablica.xls", "tablica.xlsx", "tablica.ods"}) {
        const test_support::TempFolder folder("vs-cli-text-workbook");
        const fs::path table = folder / name;
        std::ofstream(table, std::ios::binary) << "oznaka;razredi;promjer\r\nZid;XC2;16\r\n";
        const auto run =
            RunProgram(kCli, {"--table", table.string(), "--summary", (folder / "z.rtf").string()});
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_THAT(run.err, HasSubstr(table.string())) << name;
        EXPECT_EQ(run.out, "") << name;
        // Only the input file remains afterwards.
        EXPECT_THAT(Files(folder.Path()), ElementsAre(name));
    }
}

TEST_F(ResultsRunTest, UsageErrorsNameTheOption) {
    // Each case pairs an argument list with the start of the expected stderr. .ods is not accepted
    // as a results format, although .ods tables are read as input.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--table", "t.csv", "--results", "r.ods"},
         "Opcija --results traži datoteku .xlsx ili .csv, a ne „r.ods“."},
        {{"--results", "r.xlsx"}, "Opcija --results ide samo uz --table."},
    };
    for (const auto& [args, err] : cases) {
        const auto run = RunProgram(kCli, args);
        EXPECT_EQ(run.status, 2);
        // rfind(err, 0) == 0 tests for a prefix, so stderr may carry more text after the message.
        EXPECT_EQ(run.err.rfind(err, 0), 0u) << run.err;
    }
}

// A spreadsheet's own rows and columns: a date row above the header is passed over, the
// notes and floor columns are told once on stderr and carried into the results after the
// member's columns.
TEST_F(ResultsRunTest, ColumnsTheProgramDoesNotUseAreCarriedIntoTheResults) {
    // The first row, a date, sits above the header and must be skipped; napomena and kat are
    // columns the program does not use.
    const fs::path table = dir_ / "tablica.csv";
    test_support::WriteBytes(table,
                             "Datum;17.12.2026\r\noznaka;napomena;razredi;promjer;kat\r\n"
                             "S1;provjeriti;XC1;16;P+1\r\nS2;;XC2;12;P+2\r\n");
    const auto run = RunProgram(
        kCli, {"--table", table.string(), "--results", (dir_ / "r.csv").string(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Both unused columns are reported once, in table order, on a single line.
    EXPECT_EQ(run.err, "Stupci koje program ne koristi (zadržani su): „napomena“, „kat“.\n");
    // The row number counts the skipped date row: date 1, header 2, S1 3.
    EXPECT_THAT(run.out, HasSubstr("\"redak\":3,\"oznaka\":\"S1\""));
    const std::string csv = Bytes(dir_ / "r.csv");
    // Carried columns are placed after Temelj and before Mjerodavni.
    EXPECT_THAT(csv, HasSubstr("Prednapeto;Temelj;napomena;kat;Mjerodavni;"));
    // After S1;XC1;16 come five empty cells for Δc,dev, Vijek, Smanjenje, Prednapeto and Temelj,
    // then napomena and kat, then the governing class.
    EXPECT_THAT(csv, HasSubstr("\r\nS1;XC1;16;;;;;;provjeriti;P+1;XC1;S4;"));
    // S2's empty note stays an empty cell, so P+2 still falls in the kat column.
    EXPECT_THAT(csv, HasSubstr("\r\nS2;XC2;12;;;;;;;P+2;XC2;S4;"));

    ASSERT_EQ(RunProgram(kCli, {"--table", table.string(), "--results", (dir_ / "r.xlsx").string()})
                  .status,
              0);
    const auto strings = RunProgram(
        "/usr/bin/env", {"unzip", "-p", (dir_ / "r.xlsx").string(), "xl/sharedStrings.xml"});
    // The workbook carries the same extra header and values, as shared strings.
    EXPECT_THAT(strings.out, HasSubstr("<t>napomena</t>"));
    EXPECT_THAT(strings.out, HasSubstr("<t>provjeriti</t>"));
    EXPECT_THAT(strings.out, HasSubstr("<t>P+1</t>"));
}

}  // namespace
