// A real RTF reader agrees: LibreOffice turns a written report into plain text in which the
// escaped Croatian letters, the sign >= and the Greek delta come out as those characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "report/calculation_report.h"
#include "test_support.h"
#include "text/file_io.h"

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Runs a program with these arguments (no shell involved); gives its exit status, or -1.
int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(LibreOfficeReaderTest, ShowsCroatianLettersSignAndDelta) {
    if (!OnPath("soffice")) {
        GTEST_SKIP() << "soffice is not on the PATH";
    }
    report_test::TempDir dir;
    const auto rtf = dir / "izvjestaj.rtf";
    report::WriteCalculationReport(report_test::EveryLineRecord(), report_test::kDate, rtf);

    ASSERT_EQ(
        RunProgram({"soffice", "--headless",
                    "-env:UserInstallation=file://" + (dir / "profile").string(), "--convert-to",
                    "txt:Text", "--outdir", (dir / "out").string(), rtf.string()}),
        0);
    const std::string plain = text::ReadFileBytes(dir / "out" / "izvjestaj.txt");

    EXPECT_THAT(plain, testing::HasSubstr("Proračun zaštitnog sloja betona"));
    EXPECT_THAT(plain, testing::HasSubstr("Razred čvrstoće ≥ C45/55"));
    EXPECT_THAT(plain, testing::HasSubstr("c_min ≥ 75 mm"));
    EXPECT_THAT(plain, testing::HasSubstr("Dopušteno odstupanje Δc_dev"));
    EXPECT_THAT(plain, testing::HasSubstr("c_nom = c_min + Δc_dev = 75 + 10 = 85 mm"));
    EXPECT_THAT(plain, testing::HasSubstr("kolničke ploče, garaže"));
}

}  // namespace
