// The window programs started where there is no display: a Croatian message and status 1,
// never Qt's English abort (status 134).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "../cli/run_program.h"

namespace {

using testing_support::RunProgram;

// The window program's path, built from the build folder given by the VS_BINARY_DIR macro at
// compile time.
const std::string kWindow = VS_BINARY_DIR "/bin/valdorin-sloj";
const std::string kBin = VS_BINARY_DIR "/bin/";

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is saved before anything changes so the destructor can put it back. A null
    // value unsets the variable. name_ keeps only the pointer, so name must outlive the object;
    // every use here passes a literal.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was set before, even to an empty string, gets that value back. One that was
    // not set is unset again.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Copying is deleted, since each copy's destructor would restore the variable again.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct NoDisplay {
    const char* name;
    const char* display;  // nullptr: not set
    std::string message;
};

// Lets googletest print a row by its name in failure output.
void PrintTo(const NoDisplay& row, std::ostream* os) {
    *os << row.name;
}

// The program (file name in the build's bin folder) and the display it is started with.
class NoDisplayTest : public ::testing::TestWithParam<std::tuple<const char*, NoDisplay>> {};

// With QT_QPA_PLATFORM and DISPLAY cleared, only the -platform argument can choose offscreen. The
// run must succeed without the no-display message.
TEST(NoDisplay, OffscreenChosenOnTheCommandLineNeedsNoDisplay) {
    ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv exitAfterPaint("VALDORIN_SLOJ_EXIT_AFTER_PAINT", "1");
    const auto run = RunProgram(kWindow, {"-platform", "offscreen"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Nema zaslona"), std::string::npos) << run.err;
}

TEST_P(NoDisplayTest, SaysSoInCroatianAndExitsWithOne) {
    // Clearing these leaves the row's DISPLAY as the only display the program can be pointed at.
    ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const auto& [program, row] = GetParam();
    ScopedEnv display("DISPLAY", row.display);
    const auto run = RunProgram(kBin + program, {});
    EXPECT_EQ(run.status, 1) << run.err;
    // The message must end with a newline and then the command-line hint.
    EXPECT_NE(run.err.find(row.message + "\nProračun radi i iz naredbenog retka: "
                                         "valdorin-sloj-cli --help\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("This application failed to start"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// Every program is run with every row: 2 × 3 = 6 cases.
INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Combine(
        ::testing::Values("valdorin-sloj", "valdorin-sloj-projekt"),
        ::testing::Values(
            NoDisplay{"Unset", nullptr,
                      "Nema zaslona (DISPLAY nije postavljen), pa se prozor programa ne može "
                      "otvoriti."},
            NoDisplay{"Empty", "",
                      "Nema zaslona (DISPLAY nije postavljen), pa se prozor programa "
                      "ne može otvoriti."},
            // Set, but no X server answers there.
            NoDisplay{"Unreachable", ":4917",
                      "Zaslon „:4917“ nije dostupan, pa se prozor programa ne može otvoriti."})),
    [](const auto& cell) {
        // Test names may hold only letters, digits and underscores. For example,
        // "valdorin-sloj-projekt" with row "Unset" gives "valdorin_sloj_projekt_Unset".
        std::string program = std::get<0>(cell.param);
        for (char& c : program) {
            c = c == '-' ? '_' : c;
        }
        return program + "_" + std::get<1>(cell.param).name;
    });

}  // namespace
