// New files and moves that never take the place of something already there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_files.h"
#include "text/file_error.h"
#include "text/free_file.h"

namespace {

namespace fs = std::filesystem;

using test_support::Bytes;

// Opening std::ofstream in binary mode creates or truncates the file. The temporary stream is
// closed at the end of the statement, so the bytes are on disk before the next line looks at the
// folder.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each test gets a fresh temporary folder. dir_ is initialised from folder_, and members
// initialise in declaration order, so folder_ must stay declared first.
class FreeFileTest : public testing::Test {
protected:
    test_support::TempFolder folder_{"vs-free"};
    const fs::path dir_ = folder_.Path();
};

TEST_F(FreeFileTest, CreatesUnderTheFirstFreeNameOfTheSeries) {
    // A base name with nothing in the way gets the extension directly, with no number.
    EXPECT_EQ(text::CreateFreeFile(dir_ / "zid_privremeno", ".rtf"), dir_ / "zid_privremeno.rtf");
    Write(dir_ / "zid (2).rtf", "tuđe");
    fs::create_symlink(dir_ / "nigdje", dir_ / "zid.rtf");  // dangling: still taken
    // zid.rtf is taken by the dangling link and zid (2).rtf by a file, so the series goes on to
    // (3).
    EXPECT_EQ(text::CreateFreeFile(dir_ / "zid", ".rtf"), dir_ / "zid (3).rtf");
    EXPECT_EQ(Bytes(dir_ / "zid (3).rtf"), "");
    EXPECT_EQ(Bytes(dir_ / "zid (2).rtf"), "tuđe");
    // The link's target is never created: the link is not written through.
    EXPECT_FALSE(fs::exists(dir_ / "nigdje"));
}

TEST_F(FreeFileTest, MovesWithoutReplacingAndSaysWhereTo) {
    Write(dir_ / "a", "izvještaj");
    Write(dir_ / "zid.rtf", "stari");
    // The extension is appended to the base. zid.rtf already holds a file, so the moved file lands
    // at zid (2).rtf.
    EXPECT_EQ(text::MoveToFreeName(dir_ / "a", dir_ / "zid", ".rtf"), dir_ / "zid (2).rtf");
    EXPECT_EQ(Bytes(dir_ / "zid (2).rtf"), "izvještaj");
    EXPECT_EQ(Bytes(dir_ / "zid.rtf"), "stari");
    EXPECT_FALSE(fs::exists(dir_ / "a"));
}

TEST_F(FreeFileTest, FailuresNameTheFileAndLeaveItInPlace) {
    // A missing parent folder makes creation throw instead of creating folders.
    EXPECT_THROW(text::CreateFreeFile(dir_ / "nema" / "zid", ".rtf"), text::FileError);
    Write(dir_ / "a", "izvještaj");
    try {
        text::MoveToFreeName(dir_ / "a", dir_ / "nema" / "zid", ".rtf");
        ADD_FAILURE() << "no FileError";
    } catch (const text::FileError& e) {
        // The error names the source file, not the target, and carries ENOENT from the missing
        // folder.
        EXPECT_EQ(e.File(), dir_ / "a");
        EXPECT_EQ(e.ErrorNumber(), ENOENT);
    }
    EXPECT_EQ(Bytes(dir_ / "a"), "izvještaj");
}

}  // namespace
