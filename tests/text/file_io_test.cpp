#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "text/file_error.h"
#include "text/file_io.h"
#include "text/line_list.h"

namespace fs = std::filesystem;

namespace {

class FileIoTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vs-file-io-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    static std::string Read(const fs::path& p) { return text::ReadFileBytes(p); }
    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
    fs::path dir_;
};

TEST_F(FileIoTest, SaveWritesTheTextFormExactlyAndLoadReadsItBack) {
    text::LineList list;
    list.Add("{\\rtf1");
    list.Add("Prora\xE8un");
    list.SaveToFile(dir_ / "r.rtf");
    EXPECT_EQ(Read(dir_ / "r.rtf"), "{\\rtf1\r\nProra\xE8un\r\n");
    text::LineList loaded;
    loaded.LoadFromFile(dir_ / "r.rtf");
    EXPECT_EQ(loaded.Lines(), list.Lines());
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file may stay behind";
}

TEST_F(FileIoTest, ReplacingKeepsPermissionBitsAndFollowsLinks) {
    Write(dir_ / "old.rtf", "earlier report, longer than the new one");
    fs::permissions(dir_ / "old.rtf", fs::perms(0640));
    fs::create_symlink("old.rtf", dir_ / "link.rtf");
    text::WriteFileSafely(dir_ / "link.rtf", "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.rtf"));
    EXPECT_EQ(Read(dir_ / "old.rtf"), "new");
    EXPECT_EQ(fs::status(dir_ / "old.rtf").permissions() & fs::perms::all, fs::perms(0640));
}

TEST_F(FileIoTest, NewFileGetsTheUsualPermissionsNotThoseOfATemporaryFile) {
    const mode_t mask = ::umask(022);
    text::WriteFileSafely(dir_ / "new.rtf", "x");
    ::umask(mask);
    EXPECT_EQ(fs::status(dir_ / "new.rtf").permissions() & fs::perms::all, fs::perms(0644));
}

TEST_F(FileIoTest, ReadOnlyTargetIsRefusedAndKeepsItsBytes) {
    Write(dir_ / "ro.rtf", "keep me");
    fs::permissions(dir_ / "ro.rtf", fs::perms(0444));
    try {
        text::WriteFileSafely(dir_ / "ro.rtf", "overwritten");
        FAIL() << "a read-only file was replaced";
    } catch (const text::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("ro.rtf"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nije moguće spremiti"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("pristup nije dopušten"), std::string::npos);
    }
    EXPECT_EQ(Read(dir_ / "ro.rtf"), "keep me");
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(FileIoTest, ErrorsNameTheFileAndTheReasonInCroatian) {
    struct Case {
        fs::path file;
        bool write;
        std::string reason;
    };
    const Case cases[] = {
        {dir_ / "missing" / "r.rtf", true, "mapa ili datoteka ne postoji"},
        {dir_ / "missing.rtf", false, "mapa ili datoteka ne postoji"},
        {dir_, true, "naziv pripada mapi, a ne datoteci"},
    };
    for (const Case& c : cases) {
        try {
            if (c.write) {
                text::WriteFileSafely(c.file, "x");
            } else {
                (void)text::ReadFileBytes(c.file);
            }
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const text::FileError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.file.string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            EXPECT_NE(what.find(c.write ? "spremiti" : "pročitati"), std::string::npos) << what;
        }
    }
}

TEST_F(FileIoTest, DeviceTargetIsWrittenInPlaceNotReplaced) {
    text::WriteFileSafely("/dev/null", "discarded");
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace

namespace {

// Needs an ordinary user: root may always make files, so the folder cannot refuse it.
TEST_F(FileIoTest, WritableFileInAFolderThatRefusesNewFilesIsRewrittenInPlace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may make files in any folder";
    }
    Write(dir_ / "r.rtf", "earlier report");
    fs::permissions(dir_, fs::perms(0500));
    text::WriteFileSafely(dir_ / "r.rtf", "new report");
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(Read(dir_ / "r.rtf"), "new report");
    EXPECT_EQ(EntriesInDir(), 1u);
}

}  // namespace
