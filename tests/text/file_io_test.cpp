#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"
#include "text/file_error.h"
#include "text/file_io.h"
#include "text/line_list.h"

namespace fs = std::filesystem;

// The writer's fsync, seen and steered by the tests: this definition in the test program takes
// the place of the C library's for every call the program makes (the library under test is
// linked in statically). It passes through to the kernel unless a test says otherwise.
namespace fsync_probe {
std::function<void(int fd)> onSync;  // called first, for every fsync
int failRegularFilesWith = 0;        // an errno: fsync of a regular file then fails with it
}  // namespace fsync_probe

extern "C" int fsync(int fd) {
    if (fsync_probe::onSync) {
        fsync_probe::onSync(fd);
    }
    struct stat st {};
    if (fsync_probe::failRegularFilesWith != 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        errno = fsync_probe::failRegularFilesWith;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

class FileIoTest : public testing::Test {
protected:
    void TearDown() override {
        fsync_probe::onSync = nullptr;
        fsync_probe::failRegularFilesWith = 0;
    }
    static std::string Read(const fs::path& p) { return text::ReadFileBytes(p); }
    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
    test_support::TempFolder folder_{"vs-file-io"};
    const fs::path dir_ = folder_.Path();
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

// A file written piece by piece (pieces below and above what is held in memory at a time)
// gets exactly the bytes given, in order; until Commit the name keeps the earlier file, and a
// writer given up without Commit leaves that file and nothing beside it.
TEST_F(FileIoTest, PieceByPieceWriterReplacesTheFileOnlyAtCommit) {
    const std::vector<std::string> pieces = {
        "{\\rtf1\r\n",           std::string(100000, 'a'), "b",
        std::string(70000, 'c'), std::string(3, '\0'),     "}\r\n"};
    std::string whole;
    for (const auto& piece : pieces) {
        whole += piece;
    }
    for (const bool commit : {false, true}) {
        Write(dir_ / "z.rtf", "earlier");
        {
            text::SafeFileWriter writer(dir_ / "z.rtf");
            for (const auto& piece : pieces) {
                writer.Write(piece);
            }
            EXPECT_EQ(Read(dir_ / "z.rtf"), "earlier");
            if (commit) {
                writer.Commit();
            }
        }
        EXPECT_EQ(Read(dir_ / "z.rtf"), commit ? whole : "earlier") << commit;
        EXPECT_EQ(EntriesInDir(), 1u) << commit;
    }
}

// A spool gives back its bytes in order, is empty after each move, and is never seen in the
// folder.
TEST_F(FileIoTest, SpoolFileGivesItsBytesBackAndLeavesNoFile) {
    text::SafeFileWriter out(dir_ / "z.rtf");
    text::SpoolFile spool(dir_);
    EXPECT_TRUE(spool.Empty());
    spool.Write("prvi ");
    spool.Write(std::string(80000, 'x'));
    EXPECT_EQ(EntriesInDir(), 1u) << "only the writer's temporary file";
    out.Write("<");
    spool.MoveTo(out);
    EXPECT_TRUE(spool.Empty());
    spool.Write("drugi");
    out.Write(">");
    spool.MoveTo(out);
    out.Commit();
    EXPECT_EQ(Read(dir_ / "z.rtf"), "<prvi " + std::string(80000, 'x') + ">drugi");
    EXPECT_EQ(EntriesInDir(), 1u);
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

TEST_F(FileIoTest, WritersOnSeveralThreadsKeepTheMask) {
    const mode_t mask = ::umask(022);
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                text::WriteFileSafely(dir_ / ("f" + std::to_string(t * 50 + i)), "x");
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    EXPECT_EQ(::umask(mask), 022);
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(fs::status(dir_ / ("f" + std::to_string(i))).permissions() & fs::perms::all,
                  fs::perms(0644))
            << i;
    }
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

// The new bytes are on the disk before they take the file's name: a crash in between leaves
// the earlier report, never a named file with lost bytes.
TEST_F(FileIoTest, NewBytesAreFlushedBeforeTheyReplaceTheFile) {
    Write(dir_ / "r.rtf", "earlier report");
    std::vector<std::pair<std::string, std::string>> synced;  // {fd's bytes, target's bytes}
    fsync_probe::onSync = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            return;
        }
        std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
        const auto n = ::pread(fd, bytes.data(), bytes.size(), 0);
        bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        synced.emplace_back(bytes, Read(dir_ / "r.rtf"));
    };
    text::WriteFileSafely(dir_ / "r.rtf", "new report");
    fsync_probe::onSync = nullptr;
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_EQ(synced[0].first, "new report");
    EXPECT_EQ(synced[0].second, "earlier report") << "flushed only after the rename";
    EXPECT_EQ(Read(dir_ / "r.rtf"), "new report");
}

// A disk that cannot flush (full, failing, a network share gone) must not cost the earlier
// file, and no temporary file may stay behind.
TEST_F(FileIoTest, FailingFlushRaisesKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    Write(dir_ / "r.rtf", "earlier report");
    fsync_probe::failRegularFilesWith = EIO;
    for (const char* name : {"r.rtf", "new.rtf"}) {
        try {
            text::WriteFileSafely(dir_ / name, "new report");
            ADD_FAILURE() << "a failed flush passed as success for " << name;
        } catch (const text::FileError& e) {
            EXPECT_NE(std::string(e.what()).find("pogreška ulaza/izlaza"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    fsync_probe::failRegularFilesWith = 0;
    EXPECT_EQ(Read(dir_ / "r.rtf"), "earlier report");
    EXPECT_FALSE(fs::exists(dir_ / "new.rtf"));
    EXPECT_EQ(EntriesInDir(), 1u);
}

// A target that is no regular file, here a FIFO of the test's own: its read end is open
// (without blocking) before the write, so that the writer's open does not wait for a reader.
TEST_F(FileIoTest, DeviceTargetIsWrittenInPlaceNotReplaced) {
    const fs::path fifo = dir_ / "cijev";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    text::WriteFileSafely(fifo, "through the pipe");
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe");
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe was replaced by a file";
    EXPECT_EQ(EntriesInDir(), 1u);
}

}  // namespace

namespace {

// Runs body in a child process that first becomes the user it needs (become answers whether it
// could). Gives the child's exit status; 77 when it could not become that user.
int RunInChild(const std::function<bool()>& become, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(become() ? body() : 77);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Becomes user 65534 with the given supplementary groups (only root can).
bool BecomeNobody(std::size_t groupCount, const gid_t* groups) {
    return ::setgroups(groupCount, groups) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// Runs body in a child process as an ordinary user (root drops to "nobody" first, as CI runs
// as root and root may make files in any folder). Gives the child's exit status; 77 when the
// privileges could not be dropped.
int RunAsOrdinaryUser(const std::function<int()>& body) {
    return RunInChild([] { return ::geteuid() != 0 || BecomeNobody(0, nullptr); }, body);
}

TEST_F(FileIoTest, WritableFileInAFolderThatRefusesNewFilesIsRewrittenInPlace) {
    Write(dir_ / "r.rtf", "earlier report");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown((dir_ / "r.rtf").c_str(), 65534, 65534), 0);
    }
    const int status = RunAsOrdinaryUser([this] {
        fs::permissions(dir_, fs::perms(0500));  // no new file may be made here
        try {
            text::WriteFileSafely(dir_ / "r.rtf", "new report");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    });
    if (status == 77) {
        GTEST_SKIP() << "could not become an ordinary user";
    }
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(status, 0) << "the in-place write failed (its reason is above)";
    EXPECT_EQ(Read(dir_ / "r.rtf"), "new report");
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(FileIoTest, NewFileInAFolderThatRefusesNewFilesGivesThePermissionReason) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
    }
    const fs::path file = dir_ / "novi.rtf";
    const int status = RunAsOrdinaryUser([&] {
        fs::permissions(dir_, fs::perms(0500));
        try {
            text::WriteFileSafely(file, "new report");
        } catch (const text::FileError& e) {
            const std::string what = e.what();
            if (what.find("pristup nije dopušten") != std::string::npos &&
                what.find(file.string()) != std::string::npos) {
                return 0;
            }
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
        return 1;
    });
    if (status == 77) {
        GTEST_SKIP() << "could not become an ordinary user";
    }
    EXPECT_EQ(status, 0) << (status == 1 ? "the file was made" : "another reason (above)");
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(EntriesInDir(), 0u);
}

// Runs body in a child process as user 65534 with the one supplementary group given; 77 when
// that cannot be arranged (only root can).
int RunAsMemberOf(gid_t group, const std::function<int()>& body) {
    return RunInChild([&group] { return ::geteuid() == 0 && BecomeNobody(1, &group); }, body);
}

// A shared project folder: the file belongs to a colleague (user 1) and the group both are in;
// the writer cannot give the new file its owner, but keeps its group and its rights.
TEST_F(FileIoTest, RewritingAColleaguesFileKeepsItsGroupAndPermissions) {
    constexpr gid_t kGroup = 100;
    Write(dir_ / "r.rtf", "earlier report");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(dir_.c_str(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 0770), 0);
        ASSERT_EQ(::chown((dir_ / "r.rtf").c_str(), 1, kGroup), 0);
        ASSERT_EQ(::chmod((dir_ / "r.rtf").c_str(), 0664), 0);
    }
    const int status = RunAsMemberOf(kGroup, [this] {
        try {
            text::WriteFileSafely(dir_ / "r.rtf", "new report");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    });
    if (status == 77) {
        GTEST_SKIP() << "only root can arrange another user's file";
    }
    ASSERT_EQ(status, 0) << "the write failed (its reason is above)";
    EXPECT_EQ(Read(dir_ / "r.rtf"), "new report");
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "r.rtf").c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(EntriesInDir(), 1u);
}

}  // namespace
