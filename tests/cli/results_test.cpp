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

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kSample = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";
const fs::path kWorkbooks = VS_SOURCE_DIR "/tests/project/data/workbooks";

class ResultsRunTest : public testing::Test {
protected:
    const test_support::TempFolder folder_{"vs-cli-results"};
    const fs::path dir_ = folder_.Path();
};

TEST_F(ResultsRunTest, WritesAWorkbookAndACsv) {
    for (const char* name : {"rezultati.xlsx", "rezultati.csv"}) {
        const auto run =
            RunProgram(kCli, {"--table", kSample.string(), "--results", (dir_ / name).string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(run.out, HasSubstr((dir_ / name).string() + "\n"));
    }
    EXPECT_EQ(Bytes(dir_ / "rezultati.xlsx").substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_THAT(Bytes(dir_ / "rezultati.csv"),
                HasSubstr("skup parametara;EN 1992-1-1 preporučene vrijednosti\r\n"
                          "Oznaka;Razredi izloženosti;Promjer (mm);Δc,dev (mm);Vijek 100 g.;"
                          "Smanjenje;Prednapeto;Temelj;Mjerodavni;"));
    EXPECT_THAT(Files(dir_), ElementsAre("rezultati.csv", "rezultati.xlsx"));
    // Below the project and parameter set rows and a blank row, the header stays in view when
    // scrolling.
    const auto sheet =
        RunProgram("/usr/bin/env",
                   {"unzip", "-p", (dir_ / "rezultati.xlsx").string(), "xl/worksheets/sheet1.xml"});
    ASSERT_EQ(sheet.status, 0);
    EXPECT_THAT(sheet.out, HasSubstr("<pane ySplit=\"4\" topLeftCell=\"A5\""));
    EXPECT_THAT(sheet.out, HasSubstr("state=\"frozen\""));
}

TEST_F(ResultsRunTest, ReplacesAFileOnlyWithOverwrite) {
    const fs::path file = dir_ / "rezultati.xlsx";
    std::ofstream(file, std::ios::binary) << "stari";
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--results", file.string(),
                                 "--summary", (dir_ / "z.rtf").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("Tablica rezultata već postoji: " + file.string()));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Bytes(file), "stari");
    EXPECT_THAT(Files(dir_), ElementsAre("rezultati.xlsx"));

    run =
        RunProgram(kCli, {"--table", kSample.string(), "--results", file.string(), "--overwrite"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes(file).substr(0, 2), "PK");
    EXPECT_THAT(Files(dir_), ElementsAre("rezultati.xlsx"));
}

TEST_F(ResultsRunTest, AWorkbookThatCannotBeReadWritesNothing) {
    for (const char* table :
         {"odrezana.xlsx", "prazna.ods", "bez-zaglavlja.xlsx", "nepoznati-stil.ods"}) {
        const auto run =
            RunProgram(kCli, {"--table", (kWorkbooks / table).string(), "--results",
                              (dir_ / "r.xlsx").string(), "--summary", (dir_ / "z.rtf").string()});
        EXPECT_EQ(run.status, 1) << table;
        EXPECT_THAT(run.err, HasSubstr(table));
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(Files(dir_).empty()) << table;
    }
}

TEST_F(ResultsRunTest, UsageErrorsNameTheOption) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--table", "t.csv", "--results", "r.ods"},
         "Opcija --results traži datoteku .xlsx ili .csv, a ne „r.ods“."},
        {{"--results", "r.xlsx"}, "Opcija --results ide samo uz --table."},
    };
    for (const auto& [args, err] : cases) {
        const auto run = RunProgram(kCli, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(err, 0), 0u) << run.err;
    }
}

}  // namespace
