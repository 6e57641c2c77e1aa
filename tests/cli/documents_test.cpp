#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kData = VS_SOURCE_DIR "/tests/report/data";
const std::vector<std::string> kEveryLine = {"--class",   "XD3",           "--diameter", "20",
                                             "--life100", "--prestressed", "--blinding", "--soil",
                                             "--date",    "15.03.2024."};

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliDocumentsTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vs-cli-docs-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(CliDocumentsTest, ReportsAreTheSameBytesAsTheLibraryWrites) {
    auto run = RunProgram(kCli, {"--report", (dir_ / "zid.RTF").string(), "--date", "15.03.2024."});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes(dir_ / "zid.RTF"), Bytes(kData / "report_defaults.rtf"));

    // A name without .rtf, .docx or .doc gets ".rtf" appended, as in the window.
    auto args = kEveryLine;
    args.insert(args.end(), {"--report", (dir_ / "zid.txt").string()});
    run = RunProgram(kCli, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes(dir_ / "zid.txt.rtf"), Bytes(kData / "report_every_line.rtf"));
    EXPECT_FALSE(fs::exists(dir_ / "zid.txt"));
}

TEST_F(CliDocumentsTest, TemplateIsFilledAndAMissingMarkerOnlyWarns) {
    auto args = kEveryLine;
    args.insert(args.end(), {"--template", (kData / "template_markers.rtf").string(), "--out",
                             (dir_ / "ispis.rtf").string()});
    auto run = RunProgram(kCli, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Bytes(dir_ / "ispis.rtf"), Bytes(kData / "template_markers_filled.rtf"));

    std::ofstream(dir_ / "bez.rtf", std::ios::binary) << "[cnom] [DATUM]";
    run = RunProgram(kCli, {"--template", (dir_ / "bez.rtf").string(), "--out",
                            (dir_ / "bez-ispis.rtf").string(), "--date", "1. 2. 2026."});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind("Upozorenje: oznaka [CNOM] nije pronađena u predlošku.", 0), 0u)
        << run.err;
    EXPECT_EQ(Bytes(dir_ / "bez-ispis.rtf"), "[cnom] 1. 2. 2026.\r\n");
}

TEST_F(CliDocumentsTest, WriteErrorsExitWithTheirTextAndKeepTheEarlierFile) {
    std::ofstream(dir_ / "stari.rtf", std::ios::binary) << "earlier report";
    fs::permissions(dir_ / "stari.rtf", fs::perms(0444));
    const struct {
        std::vector<std::string> args;
        std::string errPart;
    } cases[] = {
        {{"--report", (dir_ / "stari.rtf").string()}, "pristup nije dopušten"},
        {{"--report", (dir_ / "nema" / "r.rtf").string()}, "mapa ili datoteka ne postoji"},
        {{"--template", (dir_ / "nema.rtf").string(), "--out", (dir_ / "o.rtf").string()},
         "nije moguće pročitati"},
        {{"--template", (dir_ / "nema.rtf").string()}, "--template i --out"},
    };
    for (const auto& c : cases) {
        const auto run = RunProgram(kCli, c.args);
        EXPECT_NE(run.status, 0) << c.args[0];
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    }
    EXPECT_EQ(Bytes(dir_ / "stari.rtf"), "earlier report");
    EXPECT_FALSE(fs::exists(dir_ / "o.rtf"));
}

}  // namespace
