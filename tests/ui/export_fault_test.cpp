// Faults met through the window's own export paths: a folder that refuses writing, a full
// disk, a folder gone by the time the dialog closes, a template that cannot be read, and an
// office suite that hangs or writes nothing. Each ends in the error box or the clear fallback
// message, with the hourglass gone and no existing file changed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "export_fixture.h"
#include "office/word_server.h"
#include "scratch_mount.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using uitest::Bytes;
using uitest::WriteBytes;
namespace fs = std::filesystem;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Each of the three faults is tried with each of the three commands. CaseName indexes its name
// arrays by enumerator value, so both orders must match those arrays.
enum class Fault { ReadOnly, DiskFull, Vanished };
enum class Command { RtfReport, WordReport, Template };

struct FaultCase {
    Fault fault;
    Command command;
};

std::string CaseName(const FaultCase& row) {
    static const char* const faults[] = {"ReadOnly", "DiskFull", "Vanished"};
    static const char* const commands[] = {"RtfReport", "WordReport", "Template"};
    return std::string(faults[static_cast<int>(row.fault)]) +
           commands[static_cast<int>(row.command)];
}

class FolderFaultTest : public uitest::ExportTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // The content of the file the user already has, which must come through every fault unchanged.
    const std::string kOld = "izvještaj koji korisnik već ima";

    // Prepares root/cilj holding zid.rtf, then the fault. False: this machine cannot make it.
    bool PrepareFolder(Fault fault) {
        fs::create_directory(folder);
        // A full disk needs a small tmpfs of its own to fill. Without rights to mount one, the
        // case is skipped.
        if (fault == Fault::DiskFull && !mounts.MountTmpfs(folder, 64)) {
            return false;
        }
        // Root ignores permission bits, so under root the read-only folder must be a mount, which
        // refuses writes even to root.
        if (fault == Fault::ReadOnly && ::geteuid() == 0 && !mounts.MountTmpfs(folder, 64)) {
            return false;
        }
        // zid.rtf is written before the fill, so a full disk cannot keep the old file from being
        // made.
        WriteBytes(folder / "zid.rtf", kOld);
        if (fault == Fault::DiskFull) {
            uitest::ScratchMount::Fill(folder);
        }
        // For ReadOnly the result depends on making the folder read-only; the other faults are
        // already in place by this point.
        return fault != Fault::ReadOnly || mounts.MakeReadOnly(folder);
    }

    // Each test sets this path before calling PrepareFolder.
    fs::path folder = fs::path();
    uitest::ScratchMount mounts;
    uitest::FakeWordServer word;
};

TEST_P(FolderFaultTest, EndsInTheErrorBoxAndChangesNothing) {
    const FaultCase& row = GetParam();
    folder = root / "cilj";
    WriteBytes(root / "t1.rtf", "{\\rtf1 c_nom = [CNOM]}");
    if (!PrepareFolder(row.fault)) {
        GTEST_SKIP() << "this machine cannot make the faulty folder";
    }
    // The names in the folder before the command, so the test can check that nothing appears or
    // vanishes.
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(folder)) {
        before.push_back(entry.path().filename().string());
    }
    // Only the Vanished case hands ChooseInDialog a step that deletes the folder; otherwise the
    // function stays empty.
    std::function<void()> vanish;
    if (row.fault == Fault::Vanished) {
        vanish = [this] { fs::remove_all(folder); };
    }
    // The Word report passes a name without extension and 2; the RTF report and the template pass
    // zid.rtf and 1.
    ChooseInDialog(folder / (row.command == Command::WordReport ? "zid" : "zid.rtf"),
                   row.command == Command::WordReport ? 2 : 1, vanish);

    (row.command == Command::Template ? c.Button2 : c.BitBtn1)->click();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, ui::BoxKind::Error);
    EXPECT_FALSE(boxes[0].hourglass) << "the error comes before the conversion";
    // The expected reason follows the fault. The read-only reason differs under root, where the
    // write is refused by the read-only mount rather than by permission bits.
    const char* reason = row.fault == Fault::DiskFull   ? "na disku nema dovoljno mjesta"
                         : row.fault == Fault::Vanished ? "mapa ili datoteka ne postoji"
                         : ::geteuid() == 0             ? "medij je zaštićen od pisanja"
                                                        : "pristup nije dopušten";
    // The message must name the target as the folder plus /zid, which matches both zid and
    // zid.rtf.
    EXPECT_THAT(boxes[0].message.toStdString(),
                HasSubstr(platform::FromPath(folder).toStdString() + "/zid"));
    EXPECT_THAT(boxes[0].message.toStdString(), HasSubstr(reason));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(word.Log().opened.empty()) << "no conversion is tried";
    EXPECT_TRUE(HourglassGone());
    // In the Vanished case the folder is gone, so only its absence is checked.
    if (row.fault != Fault::Vanished) {
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(folder)) {
            after.push_back(entry.path().filename().string());
        }
        EXPECT_THAT(after, ::testing::UnorderedElementsAreArray(before));
        EXPECT_EQ(Bytes(folder / "zid.rtf"), kOld);
    } else {
        EXPECT_FALSE(fs::exists(folder));
    }
    // The template in root must be unchanged as well.
    EXPECT_EQ(Bytes(root / "t1.rtf"), "{\\rtf1 c_nom = [CNOM]}");
}

INSTANTIATE_TEST_SUITE_P(Faults, FolderFaultTest,
                         ::testing::Values(FaultCase{Fault::ReadOnly, Command::RtfReport},
                                           FaultCase{Fault::ReadOnly, Command::WordReport},
                                           FaultCase{Fault::ReadOnly, Command::Template},
                                           FaultCase{Fault::DiskFull, Command::RtfReport},
                                           FaultCase{Fault::DiskFull, Command::WordReport},
                                           FaultCase{Fault::DiskFull, Command::Template},
                                           FaultCase{Fault::Vanished, Command::RtfReport},
                                           FaultCase{Fault::Vanished, Command::WordReport},
                                           FaultCase{Fault::Vanished, Command::Template}),
                         [](const auto& row) { return CaseName(row.param); });

class TemplateFaultTest : public uitest::ExportTest {};

// A template whose reading fails half-way (an I/O error; root could read any file whose
// permission bits forbid it): the error box names it, and no target appears.
TEST_F(TemplateFaultTest, UnreadableTemplateEndsInTheErrorBox) {
    // Reading /proc/self/mem from its start fails, because address 0 is not mapped in the process.
    // This gives a read error that root cannot get round.
    fs::create_symlink("/proc/self/mem", root / "t1.rtf");
    ChooseInDialog("ispis.rtf", 1);
    c.Button2->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, ui::BoxKind::Error);
    EXPECT_EQ(boxes[0].message, U("Datoteku „") + In("t1.rtf") +
                                    U("“ nije moguće pročitati: pogreška ulaza/izlaza na mediju."));
    // No target file appears.
    EXPECT_FALSE(fs::exists(root / "ispis.rtf"));
    EXPECT_TRUE(opened.empty());
}

// The real office server with stand-in office programs first on the PATH.
class OfficeFaultTest : public uitest::ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        bin_ = root / "bin";
        fs::create_directory(bin_);
        const char* path = std::getenv("PATH");
        // An unset PATH is saved as empty.
        oldPath_ = path != nullptr ? path : "";
        ::setenv("PATH", bin_.c_str(), 1);
        office::SetOfficeTimeout(std::chrono::milliseconds(1500));
        office::RegisterOfficeServer();
        fs::create_directory(folder_ = root / "cilj");
    }
    // TearDown undoes SetUp, so later tests get the normal PATH, a zero timeout and no registered
    // Word.Application server.
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        office::SetOfficeTimeout(std::chrono::milliseconds(0));
        automation::UnregisterServer("Word.Application");
        ExportTest::TearDown();
    }
    void InstallSoffice(const std::string& body) {
        // The script sets its own PATH, so sleep and other tools in /usr/bin and /bin still run.
        // owner_all makes the script executable.
        WriteBytes(bin_ / "soffice", "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body + "\n");
        fs::permissions(bin_ / "soffice", fs::perms::owner_all);
    }
    // After a failed conversion only zid.rtf is left in the folder, it is the one file opened, and
    // the box names it.
    void ExpectFallback() {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message,
                  U("LibreOffice Writer nije uspio pretvoriti izvještaj u traženi format.\n"
                    "Izvještaj je spremljen kao RTF (otvara se u Wordu):\n") +
                      In("cilj/zid.rtf"));
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            files.push_back(entry.path().filename().string());
        }
        EXPECT_THAT(files, ElementsAre("zid.rtf"));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].file, In("cilj/zid.rtf"));
        EXPECT_TRUE(HourglassGone());
    }

    fs::path bin_;
    fs::path folder_;
    std::string oldPath_;
};

TEST_F(OfficeFaultTest, HangingOfficeIsStoppedAtTheTimeLimitAndTheRtfIsKept) {
    const fs::path pidFile = root / "soffice.pid";
    // The script writes its PID and then replaces itself with sleep through exec, so the PID it
    // wrote is the process that must be stopped.
    InstallSoffice("echo $$ > '" + pidFile.string() + "'\nexec sleep 600");
    ChooseInDialog("cilj/zid", 2);
    const auto start = std::chrono::steady_clock::now();
    c.BitBtn1->click();
    const auto waited = std::chrono::steady_clock::now() - start;
    ExpectFallback();
    // 60 s is a loose bound above the 1.5 s limit, which leaves room for slow machines.
    EXPECT_LT(waited, std::chrono::seconds(60)) << "not the 600 s the office program wanted";
    const std::string pid = Bytes(pidFile);
    ASSERT_FALSE(pid.empty());
    bool ended = false;
    // Polls up to 100 times at 100 ms. The process counts as ended once its stat file is gone, or
    // once the file shows state Z, a process ended but not yet reaped.
    for (int i = 0; i < 100 && !ended; ++i) {
        const std::string stat = Bytes("/proc/" + std::to_string(std::stoi(pid)) + "/stat");
        ended = stat.empty() || stat.find(") Z") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(ended) << "the hanging office program was killed";
}

TEST_F(OfficeFaultTest, OfficeThatWritesNothingGivesTheRtfFallback) {
    // A soffice that exits with success but writes no file must still lead to the RTF fallback.
    InstallSoffice("exit 0");
    ChooseInDialog("cilj/zid", 2);
    c.BitBtn1->click();
    ExpectFallback();
}

}  // namespace
