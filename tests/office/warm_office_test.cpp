// The prepared profile and the warm office with the real LibreOffice: conversions through it,
// an office that is killed or hangs, and a program killed while its office runs.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "automation/automation.h"
#include "automation/word_formats.h"
#include "conversion/word_conversion.h"
#include "office/office_install.h"
#include "office/office_profile.h"
#include "office/process_scan.h"
#include "office/run_folder.h"
#include "office/warm_instance.h"
#include "office/warm_office.h"
#include "office/word_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A one-line report in Windows-1250, as the report writer makes them: "č" is \'e8, "š" \'9a.
constexpr const char* kRtf =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
    "\\f0\\fs24 Prora\\'e8un za\\'9atitnog sloja betona\\par\r\n"
    "}\r\n";
constexpr const char* kTitleUtf8 = "Proračun zaštitnog sloja betona";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string RunProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

// True once pid has ended (gone, or a zombie), waiting up to limit.
bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (office::ProcessStartTime(pid) != 0) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class WarmOfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        source_ = root_ / "Izvještaj_privremeno.rtf";
        std::ofstream(source_, std::ios::binary) << kRtf;
        office::RegisterOfficeServer();
    }
    void TearDown() override {
        automation::UnregisterServer("Word.Application");
        office::SetOfficeTimeout(0ms);
    }

    pid_t StartAndWait() {
        office::StartWarmOffice();
        return office::WarmOffice::Instance().WaitUntilReady(90s);
    }

    // Converts the report into name with format; the file's bytes, empty when it failed.
    std::string Convert(const std::string& name, std::int32_t format) {
        const fs::path target = root_ / name;
        if (!conversion::ConvertWithWord(source_, target, format)) {
            return {};
        }
        return ReadAll(target);
    }

    void ExpectPdfWithTitle(const std::string& name) {
        ASSERT_EQ(Convert(name, automation::kSaveFormatPdf).rfind("%PDF-", 0), 0u);
        EXPECT_NE(RunProgram("pdftotext", {QString::fromStdString((root_ / name).string()), "-"})
                      .find(kTitleUtf8),
                  std::string::npos);
    }

    QTemporaryDir dir_;
    fs::path root_;
    fs::path source_;
};

// Without the preparation the office rewrites GraphicsRenderTests.log at every headless start.
TEST_F(WarmOfficeTest, PreparedProfileIsNotTestedAgainOnTheSecondStart) {
    const QString office = office::FindOffice();
    ASSERT_FALSE(office::InstalledVersion(office).isEmpty());
    const fs::path profile = root_ / "profil";
    ASSERT_TRUE(office::PrepareProfile(profile, office::InstalledVersion(office)));
    const fs::path log = profile / "user" / "GraphicsRenderTests.log";
    const auto convert = [&] {
        RunProgram(
            office,
            {"-env:UserInstallation=" +
                 QUrl::fromLocalFile(QString::fromStdString(profile.string())).toString(),
             "--headless", "--norestore", "--convert-to", "pdf", "--outdir",
             QString::fromStdString(root_.string()), QString::fromStdString(source_.string())});
    };
    convert();
    ASSERT_TRUE(fs::exists(root_ / "Izvještaj_privremeno.pdf"));
    const bool loggedFirst = fs::exists(log);
    const auto firstTime = loggedFirst ? fs::last_write_time(log) : fs::file_time_type();
    fs::remove(root_ / "Izvještaj_privremeno.pdf");
    convert();
    ASSERT_TRUE(fs::exists(root_ / "Izvještaj_privremeno.pdf"));
    EXPECT_EQ(fs::exists(log), loggedFirst);
    if (loggedFirst) {
        EXPECT_EQ(fs::last_write_time(log), firstTime) << "the self-test ran again";
    }
}

TEST_F(WarmOfficeTest, ConvertsDocxDocAndPdfThroughOneWarmOffice) {
    const pid_t warm = StartAndWait();
    ASSERT_GT(warm, 0);
    EXPECT_EQ(Convert("a.docx", automation::kSaveFormatDocx).rfind("PK", 0), 0u);
    EXPECT_EQ(Convert("a.doc", automation::kSaveFormatDoc).rfind("\xD0\xCF\x11\xE0", 0), 0u);
    ExpectPdfWithTitle("a.pdf");
    EXPECT_EQ(office::WarmOffice::Instance().WaitUntilReady(0ms), warm)
        << "the same office took every job";
    office::StartWarmOffice();  // one runs already: nothing new
    EXPECT_EQ(office::WarmOffice::Instance().WaitUntilReady(10s), warm);
}

TEST_F(WarmOfficeTest, KilledWarmOfficeLeavesTheNextConversionWorking) {
    const pid_t warm = StartAndWait();
    ASSERT_GT(warm, 0);
    ASSERT_FALSE(Convert("a.docx", automation::kSaveFormatDocx).empty());
    ::kill(warm, SIGKILL);
    ExpectPdfWithTitle("b.pdf");
}

// A stopped office would take the job and never answer: the conversion still ends within
// its time limit, converted without it.
TEST_F(WarmOfficeTest, HungWarmOfficeIsPassedByWithinTheTimeLimit) {
    const pid_t warm = StartAndWait();
    ASSERT_GT(warm, 0);
    ::kill(warm, SIGSTOP);
    // The signal is taken a moment later: the office is hung from then on.
    const auto stopped = Clock::now() + 5s;
    while (!office::ProcessStopped(warm) && Clock::now() < stopped) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(office::ProcessStopped(warm));
    office::SetOfficeTimeout(60s);
    const auto start = Clock::now();
    ExpectPdfWithTitle("c.pdf");
    // Found stopped before the job is handed over: not first waited on for half the limit.
    EXPECT_LT(Clock::now() - start, 20s);
    EXPECT_TRUE(EndsWithin(warm, 5s)) << "the hung office is killed";
}

// The office dies with its program even when the program is killed outright, and the next
// start of the program removes what was left: the private folder and the office's socket.
TEST_F(WarmOfficeTest, ProgramKilledLeavesNothingAfterTheNextStart) {
    QProcess holder;
    holder.start(VS_BINARY_DIR "/tests/warm_office_holder", QStringList());
    ASSERT_TRUE(holder.waitForReadyRead(120000));
    std::istringstream line(holder.readLine().toStdString());
    pid_t warm = 0;
    std::string folder;
    line >> warm >> folder;
    ASSERT_GT(warm, 0);
    ASSERT_TRUE(fs::is_directory(folder));
    const auto sockets = office::SocketPathsOf(warm, "/OSL_PIPE_");
    ASSERT_EQ(sockets.size(), 1u);
    const std::string name = fs::path(folder).filename().string();
    ASSERT_FALSE(office::ProcessesWithArgument(name).empty());

    ::kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    holder.waitForFinished(10000);
    // Gone within a second: the process, every thread of it (the last one closes its
    // socket), and every process of that run.
    const auto gone = Clock::now() + 1s;
    const auto officeLeft = [&] {
        return office::ProcessStartTime(warm) != 0 || office::SocketInUse(sockets[0]) ||
               !office::ProcessesWithArgument(name).empty();
    };
    while (officeLeft() && Clock::now() < gone) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(office::ProcessStartTime(warm), 0u) << "soffice.bin outlived its program";
    EXPECT_FALSE(office::SocketInUse(sockets[0])) << "a thread of it still holds its socket";
    EXPECT_TRUE(office::ProcessesWithArgument(name).empty());

    office::SweepLeftovers();  // as the next start of the program does
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(fs::symlink_status(sockets[0])));
    EXPECT_TRUE(fs::is_directory(office::RunFolder::Instance().Path())) << "this run's own stays";
}

}  // namespace

namespace {

// A program that ends normally (its application object destroyed, then its statics) while
// the warm office starts or runs: it exits cleanly, and the office has gone with it.
TEST(WarmOfficeEndTest, ProgramEndingNormallyEndsItsOfficeFirst) {
    for (int run = 0; run < 8; ++run) {
        QProcess starting;
        starting.start(VS_BINARY_DIR "/tests/warm_office_holder",
                       QStringList{QStringLiteral("leave-while-starting")});
        ASSERT_TRUE(starting.waitForFinished(60000));
        EXPECT_EQ(starting.exitStatus(), QProcess::NormalExit) << "run " << run;
        EXPECT_EQ(starting.exitCode(), 0) << starting.readAllStandardError().toStdString();
    }
    QProcess ready;
    ready.start(VS_BINARY_DIR "/tests/warm_office_holder",
                QStringList{QStringLiteral("leave-when-ready")});
    ASSERT_TRUE(ready.waitForFinished(120000));
    EXPECT_EQ(ready.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ready.exitCode(), 0);
    std::istringstream line(ready.readAllStandardOutput().toStdString());
    pid_t warm = 0;
    line >> warm;
    ASSERT_GT(warm, 0);
    EXPECT_TRUE(EndsWithin(warm, 1s)) << "soffice.bin outlived its program";
}

// The profile a conversion makes for itself is prepared: the office does not run its
// first-start graphics self-test (which writes GraphicsRenderTests.log) in it.
TEST_F(WarmOfficeTest, ProfileMadeByAConversionIsPrepared) {
    ExpectPdfWithTitle("p.pdf");
    std::vector<fs::path> profiles;
    for (const auto& entry : fs::directory_iterator(office::RunFolder::Instance().Path())) {
        if (entry.path().filename().string().rfind("profil-", 0) == 0) {
            profiles.push_back(entry.path());
        }
    }
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_TRUE(fs::is_directory(profiles[0] / "user" / "config")) << "the office used it";
    EXPECT_FALSE(fs::exists(profiles[0] / "user" / "GraphicsRenderTests.log"))
        << "the office tested its graphics: the profile was not prepared";
}

// A warm office whose temporary folder was cleared away (a cleaner of /tmp) takes a job, ends
// it without a document, and its launcher reports success: the document comes from a cold
// run all the same, and that office is gone.
TEST_F(WarmOfficeTest, JobTheWarmOfficeDropsIsDoneCold) {
    const pid_t warm = StartAndWait();
    ASSERT_GT(warm, 0);
    const fs::path tmp = office::RunFolder::Instance().TemporaryFiles();
    ASSERT_FALSE(tmp.empty());
    // A loaded machine may report the office ready a moment before its first temporary file.
    for (int i = 0; i < 100 && fs::is_empty(tmp); ++i) {
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(fs::is_empty(tmp)) << "the warm office keeps its temporary files here";
    for (const auto& entry : fs::directory_iterator(tmp)) {
        fs::remove_all(entry.path());
    }
    office::SetOfficeTimeout(60s);
    ExpectPdfWithTitle("d.pdf");
    EXPECT_TRUE(EndsWithin(warm, 5s)) << "the office that dropped the job is ended";
}

}  // namespace
