/*
 * Runs the command-line program to write reports and filled templates into a fresh temporary
 * folder per test and checks the resulting bytes, messages and statuses. Reports written with a
 * fixed --date are compared with reference files in tests/report/data, so any change in the report
 * bytes shows up here. Some tests change the working folder or LC_ALL of the test process for the
 * child to inherit and put them back afterwards. The cases follow the rules for file names: .rtf
 * appended, folders refused, full paths listed on stdout, and no existing file replaced without
 * --overwrite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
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
using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kData = VS_SOURCE_DIR "/tests/report/data";
// A run with the class, bar, service-life, prestress and foundation options set; the fixed date
// keeps the report bytes the same on any day.
const std::vector<std::string> kEveryLine = {"--class", "XD3",       "--diameter",
                                             "20",      "--life100", "--prestressed",
                                             "--soil",  "--date",    "15.03.2024."};

// Formats the current local time with the given strftime format; strftime returns the number of
// characters written, or 0 if they do not fit in 64 bytes, which gives an empty string.
std::string Today(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

class CliDocumentsTest : public testing::Test {
protected:
    test_support::TempFolder folder_{"vs-cli-docs"};
    // Declared after folder_, so it is initialised from a folder that already exists.
    const fs::path dir_ = folder_.Path();
};

TEST_F(CliDocumentsTest, ReportsAreTheSameBytesAsTheLibraryWrites) {
    // The upper-case .RTF ending counts as an RTF name, so nothing is appended.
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

// A script learns where the report went: the full path of each file written, one line each,
// after the results; a relative name is completed with the working folder.
TEST_F(CliDocumentsTest, EveryFileWrittenIsNamedWithItsFullPathOnStdout) {
    std::ofstream(dir_ / "t.rtf", std::ios::binary) << "[CNOM]";
    const fs::path here = fs::current_path();
    // The child inherits the working folder, so the relative names "zid", "t.rtf" and
    // "./ispis.rtf" resolve inside dir_; it is set back before any assertion can end the test
    // early.
    fs::current_path(dir_);
    const auto run = RunProgram(kCli, {"--report", "zid", "--template", "t.rtf", "--out",
                                       "./ispis.rtf", "--date", "1. 2. 2026."});
    fs::current_path(here);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Zaštitni sloj betona: c_nom = 35 mm\n")) << run.out;
    // The report path comes before the --out path, and "./ispis.rtf" is listed without its "./".
    EXPECT_TRUE(run.out.ends_with("\n" + (dir_ / "zid.rtf").string() + "\n" +
                                  (dir_ / "ispis.rtf").string() + "\n"))
        << run.out;
    EXPECT_TRUE(fs::exists(dir_ / "zid.rtf"));
}

// A folder is no report name: "dir/" would become the hidden file "dir/.rtf".
TEST_F(CliDocumentsTest, AFolderAsReportOrOutputIsRefused) {
    fs::create_directories(dir_ / "mapa");
    std::ofstream(dir_ / "t.rtf", std::ios::binary) << "[CNOM]";
    // The cases cover a trailing slash, an existing folder named bare, a name ending in ".", and a
    // folder that does not exist yet.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--report", (dir_ / "mapa").string() + "/"}, "Opcija --report traži naziv datoteke"},
        {{"--report", (dir_ / "mapa").string()}, "Opcija --report traži naziv datoteke"},
        {{"--report", (dir_ / "mapa" / ".").string()}, "Opcija --report traži naziv datoteke"},
        {{"--report", (dir_ / "nova").string() + "/"}, "Opcija --report traži naziv datoteke"},
        {{"--template", (dir_ / "t.rtf").string(), "--out", (dir_ / "mapa").string() + "/"},
         "Opcija --out traži naziv datoteke"},
    };
    for (const auto& c : cases) {
        const auto run = RunProgram(kCli, c.args);
        EXPECT_EQ(run.status, 2) << c.args[1];
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        // The message also repeats the refused argument as typed.
        EXPECT_NE(run.err.find(c.args[c.args.size() - 1]), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // None of the runs created a file inside the folder, beside it or under the new name.
    EXPECT_TRUE(fs::is_empty(dir_ / "mapa"));
    EXPECT_FALSE(fs::exists(dir_ / "mapa.rtf"));
    EXPECT_FALSE(fs::exists(dir_ / "nova"));
}

// Today's date as the regional settings write it; under the bare C/POSIX locale (Debian's
// default) the Croatian short date, not "17 Dec 2026".
TEST_F(CliDocumentsTest, DateFollowsTheLocaleAndIsCroatianUnderC) {
    // The template holds only the date marker, so the output is the date followed by CR LF.
    std::ofstream(dir_ / "t.rtf", std::ios::binary) << "[DATUM]";
    const char* old = std::getenv("LC_ALL");
    const std::string oldValue = old != nullptr ? old : "";
    const struct {
        const char* locale;
        const char* format;  // strftime
    } cases[] = {
        {"C", "%d. %m. %Y."},           {"POSIX", "%d. %m. %Y."},    {"C.UTF-8", "%d. %m. %Y."},
        {"hr_HR.UTF-8", "%d. %m. %Y."}, {"de_DE.UTF-8", "%d.%m.%y"},
    };
    for (const auto& c : cases) {
        ::setenv("LC_ALL", c.locale, 1);
        // The date is taken before and after the run, so a run that crosses midnight still matches
        // one of them.
        const std::string before = Today(c.format);
        const auto run = RunProgram(kCli, {"--template", (dir_ / "t.rtf").string(), "--out",
                                           (dir_ / "d.rtf").string(), "--overwrite"});
        const std::string after = Today(c.format);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string written = Bytes(dir_ / "d.rtf");
        EXPECT_TRUE(written == before + "\r\n" || written == after + "\r\n")
            << c.locale << ": " << written;
    }
    // LC_ALL is put back as found, or unset if it was not set.
    if (old != nullptr) {
        ::setenv("LC_ALL", oldValue.c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

TEST_F(CliDocumentsTest, TemplateIsFilledAndAMissingMarkerOnlyWarns) {
    auto args = kEveryLine;
    args.insert(args.end(), {"--template", (kData / "template_markers.rtf").string(), "--out",
                             (dir_ / "ispis.rtf").string()});
    auto run = RunProgram(kCli, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Bytes(dir_ / "ispis.rtf"), Bytes(kData / "template_markers_filled.rtf"));

    // The lower-case [cnom] is not a marker: it stays as written and draws a warning for [CNOM],
    // while [DATUM] is filled and the run still ends with status 0.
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
    // Read-only, so the first case's --overwrite is refused with a permission message.
    fs::permissions(dir_ / "stari.rtf", fs::perms(0444));
    // Each case names part of its message: a write blocked by permissions, a missing folder, a
    // template that cannot be read, and --template without --out.
    const struct {
        std::vector<std::string> args;
        std::string errPart;
    } cases[] = {
        {{"--report", (dir_ / "stari.rtf").string(), "--overwrite"}, "pristup nije dopušten"},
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
    // The failed runs left the earlier file as it was and wrote no output file.
    EXPECT_EQ(Bytes(dir_ / "stari.rtf"), "earlier report");
    EXPECT_FALSE(fs::exists(dir_ / "o.rtf"));
}

// Every named file the command line writes follows one rule: a file standing under its name is
// replaced only with --overwrite; without it the run stops with status 2 before anything is
// written (stdout and every other file included), naming the file and its option. (Member
// reports take free names instead: table_test.cpp.)
TEST_F(CliDocumentsTest, EveryFileOptionReplacesAFileOnlyWithOverwrite) {
    const fs::path table = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";
    const fs::path templ = VS_SOURCE_DIR "/resources/t1.rtf";
    const struct {
        std::vector<std::string> args;  // the file options; the file standing is "stoji.*"
        const char* standing;
        const char* option;
        const char* replaced;  // the start of the new bytes
    } cases[] = {
        {{"--report", "stoji.rtf"}, "stoji.rtf", "--report", "{\\rtf1"},
        {{"--report", "stoji"}, "stoji.rtf", "--report", "{\\rtf1"},
        {{"--template", templ.string(), "--out", "stoji.rtf"}, "stoji.rtf", "--out", "{\\rtf1"},
        {{"--table", table.string(), "--summary", "stoji.rtf"},
         "stoji.rtf",
         "--summary",
         "{\\rtf1"},
        {{"--table", table.string(), "--summary", "novi.rtf", "--results", "stoji.csv"},
         "stoji.csv",
         "--results",
         "\xEF\xBB\xBFprojekt;"},
    };
    // Each case gets its own folder, so the file count below sees only that case's files.
    for (const auto& c : cases) {
        test_support::TempFolder folder("vs-cli-stoji");
        const fs::path standing = folder.Path() / c.standing;
        fs::create_directories(standing.parent_path());
        std::ofstream(standing, std::ios::binary) << "staro";
        std::vector<std::string> args = {"--date", "1.1.2027."};
        for (const std::string& a : c.args) {
            // Bare names go into the case's folder, while options and the absolute table and
            // template paths stay as given; "stoji" becomes stoji.rtf, the file already standing.
            const bool name = a.find('/') == std::string::npos && a[0] != '-';
            args.push_back(name ? (folder.Path() / a).string() : a);
        }
        auto run = RunProgram(kCli, args);
        EXPECT_EQ(run.status, 2) << c.option << run.err;
        EXPECT_NE(run.err.find(standing.string() + " (opcija " + c.option +
                               ")\nNijedna datoteka nije zapisana; za zamjenu postojeće "
                               "datoteke dodajte --overwrite."),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "") << c.option;
        EXPECT_EQ(Bytes(standing), "staro") << c.option;
        // Exactly one regular file, the standing one, shows that nothing was written, including
        // the summary "novi.rtf" of the last case.
        const auto files = std::count_if(fs::recursive_directory_iterator(folder.Path()), {},
                                         [](const auto& e) { return e.is_regular_file(); });
        EXPECT_EQ(files, 1) << c.option;

        // The same arguments with --overwrite must now succeed and put new bytes in the standing
        // file.
        args.push_back("--overwrite");
        run = RunProgram(kCli, args);
        EXPECT_EQ(run.status, 0) << c.option << run.err;
        EXPECT_EQ(Bytes(standing).rfind(c.replaced, 0), 0u) << c.option;
    }
}

}  // namespace
