// --report with a Word name: the conversion through the office suite, and the RTF kept with
// its message when there is none, without touching files under the temporary or fallback
// names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using test_support::Files;
using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kData = VS_SOURCE_DIR "/tests/report/data";

class CliWordTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "bin");
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
    }
    void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }
    test_support::TempFolder folder_{"vs-cli-word"};
    const fs::path dir_ = folder_.Path();
    std::string oldPath_;
};

TEST_F(CliWordTest, WithoutAnOfficeSuiteTheReportIsKeptAsRtfAndNamed) {
    ::setenv("PATH", (dir_ / "bin").c_str(), 1);  // no soffice, no libreoffice
    auto run = RunProgram(kCli, {"--report", (dir_ / "x.docx").string(), "--date", "15.03.2024."});
    // Written, but not in the format asked for: a status of its own.
    ASSERT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err,
              "LibreOffice Writer nije instaliran (sudo apt install libreoffice-writer), pa "
              "traženi format nije dostupan.\n"
              "Izvještaj je spremljen kao RTF (otvara se u Wordu):\n" +
                  (dir_ / "x.rtf").string() + "\n");
    EXPECT_EQ(Bytes(dir_ / "x.rtf"), Bytes(kData / "report_defaults.rtf"));
    EXPECT_THAT(Files(dir_), testing::ElementsAre("bin", "x.rtf"));
    // A script finds the fallback on stdout too: the last line names the file written.
    EXPECT_THAT(run.out, testing::EndsWith("\n" + (dir_ / "x.rtf").string() + "\n"));

    // Files already under the temporary and the fallback names stay as they are.
    std::ofstream(dir_ / "x_privremeno.rtf", std::ios::binary) << "tuđa";
    run = RunProgram(kCli, {"--report", (dir_ / "x.DOC").string(), "--date", "15.03.2024."});
    ASSERT_EQ(run.status, 3) << run.err;
    EXPECT_THAT(run.err, testing::EndsWith(":\n" + (dir_ / "x (2).rtf").string() + "\n"));
    EXPECT_EQ(Bytes(dir_ / "x (2).rtf"), Bytes(kData / "report_defaults.rtf"));
    EXPECT_EQ(Bytes(dir_ / "x_privremeno.rtf"), "tuđa");
    EXPECT_THAT(Files(dir_), testing::ElementsAre("bin", "x (2).rtf", "x.rtf", "x_privremeno.rtf"));
}

// A table run whose PDF summary is kept as RTF ends with the same status 3; a bad row's
// status 1 wins over it.
TEST_F(CliWordTest, TableRunWithoutAnOfficeSuiteKeepsTheSummaryAsRtfWithStatusThree) {
    ::setenv("PATH", (dir_ / "bin").c_str(), 1);
    std::ofstream(dir_ / "t.csv", std::ios::binary) << "oznaka;razredi;promjer\nZid;XC1;12\n";
    auto run = RunProgram(kCli, {"--table", (dir_ / "t.csv").string(), "--summary",
                                 (dir_ / "z.pdf").string(), "--date", "15.03.2024."});
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_THAT(run.err, testing::HasSubstr("LibreOffice Writer nije instaliran (sudo apt install "
                                            "libreoffice-writer)"));
    EXPECT_THAT(Files(dir_), testing::ElementsAre("bin", "t.csv", "z.rtf"));

    std::ofstream(dir_ / "t.csv", std::ios::binary)
        << "oznaka;razredi;promjer\nZid;XC1;12\nStup;XQ9;12\n";
    run = RunProgram(kCli, {"--table", (dir_ / "t.csv").string(), "--summary",
                            (dir_ / "z.pdf").string(), "--date", "15.03.2024."});
    EXPECT_EQ(run.status, 1) << run.err;
}

struct OfficeCase {
    const char* name;
    const char* start;  // the first bytes of the document
};

class CliOfficeTest : public CliWordTest, public testing::WithParamInterface<OfficeCase> {};

// The office's private folder lies in TMPDIR and goes with the program.
TEST_P(CliOfficeTest, ReportIsConvertedThroughTheOfficeSuiteLeavingNothingBehind) {
    fs::create_directory(dir_ / "tmp");
    const char* tmp = std::getenv("TMPDIR");
    const std::string oldTmp = tmp != nullptr ? tmp : "";
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    const auto run = RunProgram(kCli, {"--report", (dir_ / GetParam().name).string()});
    tmp != nullptr ? ::setenv("TMPDIR", oldTmp.c_str(), 1) : ::unsetenv("TMPDIR");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Bytes(dir_ / GetParam().name).rfind(GetParam().start, 0), 0u);
    EXPECT_THAT(Files(dir_), testing::UnorderedElementsAre("bin", GetParam().name, "tmp"));
    EXPECT_THAT(Files(dir_ / "tmp"), testing::ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Formats, CliOfficeTest,
                         testing::Values(OfficeCase{"x.docx", "PK"}, OfficeCase{"x.PDF", "%PDF-"}),
                         [](const auto& row) {
                             return std::string(row.param.start[0] == 'P' ? "Docx" : "Pdf");
                         });

}  // namespace
