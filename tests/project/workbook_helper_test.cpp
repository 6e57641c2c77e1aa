/*
 * Tests the workbook helper path. A grid or a refusal is encoded as an answer and decoded back,
 * and a truncated or altered answer is refused under the caller's own message. RunWorkbookHelper
 * turns a helper that crashes, fails, answers short, hangs or cannot start into a WorkbookError
 * with a Croatian message, in bounded time. The failing helpers are shell scripts written into
 * temporary folders. The last test runs the command-line program from a folder without the helper
 * and reads what it writes to standard error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "project/workbook_helper.h"
#include "project/workbook_reader.h"
#include "project/workbook_wire.h"
#include "tests/support/test_files.h"
#include "text/file_io.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// kData is under the source tree and kBin under the build tree, both taken from the VS_SOURCE_DIR
// and VS_BINARY_DIR macros.
const fs::path kData = fs::path(VS_SOURCE_DIR) / "tests/project/data/workbooks";
const fs::path kBin = fs::path(VS_BINARY_DIR) / "bin";

// The message of the WorkbookError `read` throws ("" when it throws none).
template <typename Read>
std::string Refusal(Read read) {
    // Only WorkbookError is caught; any other exception escapes and fails the test. An empty
    // string means the call returned normally.
    try {
        read();
    } catch (const project::WorkbookError& e) {
        return e.what();
    }
    return {};
}

TEST(WorkbookAnswer, CarriesAnyGridBackUnchanged) {
    // The grid holds an empty cell, an empty row and a cell with a NUL, a semicolon and a newline.
    // The cell is built with an explicit length of 5 so the NUL is kept, and the round trip must
    // carry it whole.
    const project::WorkbookGrid grid = {{"oznaka", "", "Ø 80"}, {}, {std::string("a\0b;\n", 5)}};
    EXPECT_EQ(project::DecodeAnswer(project::EncodeGridAnswer(grid), "x"), grid);
    EXPECT_EQ(Refusal([] {
                  project::DecodeAnswer(project::EncodeRefusalAnswer("Tablica je prazna."), "x");
              }),
              "Tablica je prazna.");
}

// What a helper that died half-way leaves on the pipe is refused, never read as a short grid.
TEST(WorkbookAnswer, ABrokenAnswerIsRefused) {
    const std::string good = project::EncodeGridAnswer({{"oznaka", "razredi"}, {"A", "XC1"}});
    // The broken answers are an empty one, one a byte short, one a byte long, one with its first
    // byte replaced, and two short hand-made strings. Each must be refused with exactly the
    // message passed in.
    for (const std::string& broken :
         {std::string(), good.substr(0, good.size() - 1), good + "x",
          std::string("X") + good.substr(1), std::string("G\xff\xff\xff\x7f", 5),
          std::string("E\x05\0\0\0abc", 8)}) {
        EXPECT_EQ(Refusal([&] { project::DecodeAnswer(broken, "pokvareno"); }), "pokvareno");
    }
}

// A stand-in for the helper: a shell script in a folder of its own.
fs::path Script(const test_support::TempFolder& dir, const std::string& body) {
    const fs::path file = dir / "valdorin-sloj-workbook";
    // The script gets a shell line and the given body; mode 0755 lets RunWorkbookHelper execute
    // it.
    test_support::WriteBytes(file, "#!/bin/sh\n" + body + "\n");
    ::chmod(file.c_str(), 0755);
    return file;
}

TEST(WorkbookHelper, GivesTheGridOfAGoodWorkbook) {
    // Needs the real helper from the build; if FindWorkbookHelper finds none, the test stops here.
    const auto helper = project::FindWorkbookHelper();
    ASSERT_TRUE(helper.has_value());
    const auto grid =
        project::RunWorkbookHelper(*helper, text::ReadFileBytes(kData / "tablica.xlsx"));
    // Row 0 is the project row. grid[4] is the first member's row, and its third cell, the
    // diameter, comes back as the string 16.
    ASSERT_GT(grid.size(), 4u);
    EXPECT_EQ(grid[0], (std::vector<std::string>{"projekt", "Stambena zgrada Trešnjevka"}));
    EXPECT_EQ(grid[4][2], "16");
}

struct Failing {
    const char* body;
    const char* message;
};

// A helper that crashes, fails, answers nonsense or hangs: a Croatian message, in time.
TEST(WorkbookHelper, AFailingHelperGivesACroatianMessage) {
    // The first three helpers read their input and then die by signal, exit with 3 or write a
    // partial answer; each gives the mid-reading message. The last two sleep, one without reading
    // its input, and must be cut off by the 500 ms limit.
    const Failing cases[] = {
        {"cat >/dev/null; kill -SEGV $$", "prekinut je usred čitanja"},
        {"cat >/dev/null; exit 3", "prekinut je usred čitanja"},
        {"cat >/dev/null; printf 'G\\001'", "prekinut je usred čitanja"},
        {"exec sleep 30", "nije završilo za 1 s"},
        {"cat >/dev/null; exec sleep 30", "nije završilo za 1 s"},
    };
    const std::string bytes = text::ReadFileBytes(kData / "tablica.xlsx");
    for (const Failing& c : cases) {
        // A fresh folder for each case, since Script always writes the same file name.
        test_support::TempFolder dir;
        const auto start = std::chrono::steady_clock::now();
        const std::string message =
            Refusal([&] { project::RunWorkbookHelper(Script(dir, c.body), bytes, 500ms); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.body << ": " << message;
        // Ten seconds is far below the 30 s sleep, so passing shows the hanging helper was stopped
        // rather than waited out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.body;
    }
}

TEST(WorkbookHelper, AHelperThatCannotStartIsNamed) {
    test_support::TempFolder dir;
    // Nothing exists at the path, so the helper cannot start, and the message names that path in
    // parentheses.
    EXPECT_EQ(Refusal([&] { project::RunWorkbookHelper(dir / "nema", "PK", 1s); }),
              "Pomoćni program za čitanje radne knjige (" + (dir / "nema").string() +
                  ") ne može se pokrenuti.");
}

// The command line copied into a folder without the helper says which helper it misses and
// where it looked, and reads a CSV table as ever (up to its row 6, which is refused).
TEST(WorkbookHelper, AMissingHelperIsNamedByTheProgram) {
    test_support::TempFolder dir;
    fs::create_directory(dir / "bin");
    // Only the program is copied, so the helper is missing from both places it is looked for: the
    // program's own bin folder and the libexec folder beside it.
    fs::copy_file(kBin / "valdorin-sloj-cli", dir / "bin/valdorin-sloj-cli");
    fs::copy_file(kData / "tablica.xlsx", dir / "tablica.xlsx");
    fs::copy_file(kData / "tablica.csv", dir / "tablica.csv");
    const std::string cli = (dir / "bin/valdorin-sloj-cli").string();
    const std::string err = (dir / "greske.txt").string();
    const int status = std::system(
        (cli + " --table " + (dir / "tablica.xlsx").string() + " >/dev/null 2>" + err).c_str());
    // Only the exit status and the error text redirected into greske.txt are checked; standard
    // output is discarded.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = test_support::Bytes(err);
    EXPECT_NE(
        said.find("nema pomoćnog programa valdorin-sloj-workbook (traženo u: " +
                  (dir / "bin").string() + ", " + (dir / "libexec/valdorin-sloj").string() + ")"),
        std::string::npos)
        << said;
    // The CSV twin needs no helper, so the same program reads it and stops at row 6. That message
    // must be the first thing written to standard error.
    std::system(
        (cli + " --table " + (dir / "tablica.csv").string() + " >/dev/null 2>" + err).c_str());
    EXPECT_EQ(test_support::Bytes(err).find("Redak 6 (Greda „G-1“)"), 0u);
}

}  // namespace
