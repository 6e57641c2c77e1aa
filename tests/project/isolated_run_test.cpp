#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>

#include "project/isolated_run.h"
#include "tests/support/test_files.h"

namespace {

TEST(RunIsolated, GivesTheWorksResultOrItsMessage) {
    const auto done = project::RunIsolated([] { return std::string("radna knjiga"); });
    ASSERT_TRUE(done.has_value());
    EXPECT_TRUE(done->ok);
    EXPECT_EQ(done->output, "radna knjiga");

    const auto refused = project::RunIsolated(
        []() -> std::string { throw std::runtime_error("nije radna knjiga"); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->output, "nije radna knjiga");
}

TEST(RunIsolated, AChildThatCrashesGivesNothing) {
    EXPECT_FALSE(project::RunIsolated([]() -> std::string {
                     ::raise(SIGKILL);
                     return "never";
                 }).has_value());
}

// A child that waits without using the processor (as on a lock it inherited held) is ended and
// tried once more; stuck again, the run gives nothing instead of waiting for ever.
TEST(RunIsolated, AStuckChildIsEndedAndTriedOnceMore) {
    test_support::TempFolder dir;
    const auto attempts = dir / "pokusaji";
    const auto start = std::chrono::steady_clock::now();
    const auto result = project::RunIsolated(
        [&]() -> std::string {
            std::ofstream(attempts, std::ios::app) << "x\n";
            for (;;) {
                ::pause();
            }
        },
        1);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(test_support::Bytes(attempts), "x\nx\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
