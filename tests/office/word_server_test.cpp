// The "Word.Application" server against stand-in office programs: how it runs the office
// suite, what it checks of its work, and how it stops one that hangs.

#include "office/word_server.h"

#include "office/office_conversion.h"
#include "office/office_install.h"
#include "office/process_scan.h"
#include "office/run_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "automation/automation.h"
#include "automation/native_utf16.h"
#include "tests/automation/automation_reason.h"

namespace {

using automation_test::ReasonOf;

namespace fs = std::filesystem;
using automation::AutomationError;
using automation::CallMember;
using automation::DispatchPtr;
using automation::InvokeKind;
using automation::Variant;
using Reason = AutomationError::Reason;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

DispatchPtr OpenDocument(automation::Dispatch& word, const fs::path& source) {
    const DispatchPtr documents =
        CallMember(word, "Documents", InvokeKind::MethodOrPropertyGet).AsObject();
    const Variant args[] = {Variant(automation::PathToUtf16(source))};
    return CallMember(*documents, "Open", InvokeKind::Method, args).AsObject();
}

void SaveAs(automation::Dispatch& document, const fs::path& target, std::int32_t format) {
    const Variant args[] = {Variant(automation::PathToUtf16(target)), Variant(format)};
    CallMember(document, "SaveAs", InvokeKind::Method, args);
}

void CallWithoutArguments(automation::Dispatch& object, const char* member) {
    CallMember(object, member, InvokeKind::Method);
}

// True once pid has ended (gone, or a zombie nobody has reaped yet), waiting up to 10 s.
bool Ended(pid_t pid) {
    for (int i = 0; i < 100; ++i) {
        const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
        if (stat.empty() || stat.find(") Z") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Stand-in office programs in a folder that is the whole PATH while a test runs.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
        fs::create_directory(bin_ = root_ / "bin");
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        ::setenv("PATH", bin_.c_str(), 1);
        ::unsetenv("VS_OFFICE_TIMEOUT_MS");
        office::SetOfficeTimeout(std::chrono::milliseconds(0));
        office::RegisterOfficeServer();
        source_ = root_ / "izvor.rtf";
        WriteAll(source_, "{\\rtf1 izvor}");
    }

    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        ::unsetenv("VS_OFFICE_TIMEOUT_MS");
        office::SetOfficeTimeout(std::chrono::milliseconds(0));
        automation::UnregisterServer("Word.Application");
    }

    // A shell script named name in the PATH folder; $LOG is a file beside it.
    void InstallStandIn(const std::string& body, const std::string& name = "soffice") {
        const fs::path script = bin_ / name;
        WriteAll(script, "#!/bin/sh\nPATH=/usr/bin:/bin\nLOG='" + (root_ / "log").string() + "'\n" +
                             body + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }

    // Writes each argument on a line of $LOG, then content to the output the real suite
    // would write (exit code code).
    void InstallConvertingStandIn(const std::string& content, int code = 0) {
        InstallStandIn(R"(printf '%s\n' "$@" > "$LOG"
for a in "$@"; do [ "$prev" = --outdir ] && out="$a"; prev="$a"; last="$a"; done
ext="${5%%:*}"
printf ')" + content + R"(' > "$out/$(basename "$last" .rtf).$ext"
exit )" + std::to_string(code));
    }

    QTemporaryDir dir_;
    fs::path root_;
    fs::path bin_;
    fs::path source_;
    std::string oldPath_;
};

TEST_F(StandInTest, CreationFailsWithoutAnOfficeSuiteOnThePath) {
    EXPECT_EQ(ReasonOf([] { automation::CreateObject("Word.Application"); }),
              Reason::ServerNotInstalled);
    InstallStandIn("exit 0", "libreoffice");
    EXPECT_NE(automation::CreateObject("Word.Application"), nullptr);
}

struct FormatCase {
    std::int32_t format;
    std::string convertTo;
};

class ConversionRunTest : public StandInTest, public ::testing::WithParamInterface<FormatCase> {};

// Names full of what a shell or the office suite's option parser would take for something
// else reach the right files, the office suite gets an argument list with a private profile,
// and the existing target is replaced whole.
TEST_P(ConversionRunTest, RunsTheOfficeSuiteOnAPrivateCopyWithAPrivateProfile) {
    InstallConvertingStandIn("converted");
    const fs::path source = root_ / "-x $(touch pwned) 'navod' Proračun;.rtf";
    const fs::path target = root_ / "Izvještaj \"1\" $HOME *.docx";
    fs::copy_file(source_, source);
    WriteAll(target, "an older and longer document");

    const DispatchPtr word = automation::CreateObject("Word.Application");
    const DispatchPtr document = OpenDocument(*word, source);
    SaveAs(*document, target, GetParam().format);

    EXPECT_EQ(ReadAll(target), "converted");
    const std::vector<std::string> args = Lines(ReadAll(root_ / "log"));
    ASSERT_EQ(args.size(), 8U);
    EXPECT_THAT(std::vector(args.begin() + 1, args.begin() + 6),
                ::testing::ElementsAre("--headless", "--norestore", "--convert-to",
                                       GetParam().convertTo, "--outdir"));
    const std::string profilePrefix = "-env:UserInstallation=";
    ASSERT_EQ(args[0].rfind(profilePrefix, 0), 0U);
    const QString profile =
        QUrl(QString::fromStdString(args[0].substr(profilePrefix.size()))).toLocalFile();
    // Everything private lies in the run's own folder in the temporary folder, which a later
    // run sweeps should this one be killed.
    const fs::path run = office::RunFolder::Instance().Path();
    EXPECT_EQ(run.parent_path(), QDir::tempPath().toStdString());
    EXPECT_EQ(fs::path(profile.toStdString()).parent_path(), run);
    EXPECT_TRUE(QDir(profile).exists());

    const fs::path copy = args[7];
    EXPECT_EQ(ReadAll(copy), ReadAll(source_)) << "the office suite works on a copy";
    EXPECT_EQ(copy.parent_path().parent_path().parent_path(), run);
    EXPECT_FALSE(fs::exists(root_ / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));

    CallWithoutArguments(*document, "Close");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(copy.parent_path().parent_path()));
    CallWithoutArguments(*word, "Quit");
    EXPECT_FALSE(fs::exists(copy.parent_path().parent_path())) << "Quit removes its folder";
    EXPECT_EQ(ReasonOf([&] { OpenDocument(*word, source); }), Reason::CallFailed);
    EXPECT_EQ(ReadAll(source_), "{\\rtf1 izvor}");
}

INSTANTIATE_TEST_SUITE_P(Formats, ConversionRunTest,
                         ::testing::Values(FormatCase{12, "docx:MS Word 2007 XML"},
                                           FormatCase{0, "doc:MS Word 97"},
                                           FormatCase{17, "pdf:writer_pdf_Export"}),
                         [](const auto& param) { return std::to_string(param.param.format); });

TEST_F(StandInTest, OtherSaveFormatsFailWithoutRunningTheOfficeSuite) {
    InstallConvertingStandIn("converted");
    const DispatchPtr word = automation::CreateObject("Word.Application");
    const DispatchPtr document = OpenDocument(*word, source_);
    for (const std::int32_t format : {16, 1, 18, -1}) {
        EXPECT_EQ(ReasonOf([&] { SaveAs(*document, root_ / "out.docx", format); }),
                  Reason::BadArguments);
    }
    EXPECT_FALSE(fs::exists(root_ / "log"));
    EXPECT_FALSE(fs::exists(root_ / "out.docx"));
}

TEST_F(StandInTest, OpenRefusesWhatIsNoRegularFile) {
    InstallConvertingStandIn("converted");
    const fs::path pipe = root_ / "cijev.rtf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const DispatchPtr word = automation::CreateObject("Word.Application");
    for (const fs::path& source : {root_ / "nema.rtf", root_ / "bin", pipe, fs::path()}) {
        EXPECT_EQ(ReasonOf([&] { OpenDocument(*word, source); }), Reason::CallFailed) << source;
    }
}

struct BadRunCase {
    std::string name;
    std::string script;
};

class BadRunTest : public StandInTest, public ::testing::WithParamInterface<BadRunCase> {};

// The office suite often ends with exit code 0 having written nothing; the target the user
// already had must keep its bytes.
TEST_P(BadRunTest, FailsAndLeavesTheTargetAsItWas) {
    InstallStandIn(GetParam().script);
    const fs::path target = root_ / "postojeci.docx";
    WriteAll(target, "the user's document");
    const DispatchPtr word = automation::CreateObject("Word.Application");
    const DispatchPtr document = OpenDocument(*word, source_);
    EXPECT_EQ(ReasonOf([&] { SaveAs(*document, target, 12); }), Reason::CallFailed);
    EXPECT_EQ(ReadAll(target), "the user's document");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BadRunTest,
    ::testing::Values(
        BadRunCase{"WritesNothing", "exit 0"},
        BadRunCase{"WritesAnEmptyFile",
                   R"(for a in "$@"; do [ "$prev" = --outdir ] && out="$a"; prev="$a"; done
: > "$out/dokument.docx")"},
        BadRunCase{"WritesAFolder",
                   R"(for a in "$@"; do [ "$prev" = --outdir ] && out="$a"; prev="$a"; done
mkdir "$out/dokument.docx" && echo x > "$out/dokument.docx/x")"},
        BadRunCase{"WritesButFails",
                   R"(for a in "$@"; do [ "$prev" = --outdir ] && out="$a"; prev="$a"; done
echo x > "$out/dokument.docx"; exit 3)"},
        BadRunCase{"Crashes", "kill -SEGV $$"}),
    [](const auto& param) { return param.param.name; });

class HangingOfficeTest : public StandInTest, public ::testing::WithParamInterface<bool> {};

// A hanging office suite and every process it started are killed at the time limit, and the
// next conversion works again.
TEST_P(HangingOfficeTest, IsKilledWithItsChildrenAtTheTimeLimit) {
    const bool limitFromEnvironment = GetParam();
    InstallStandIn("echo $$ > \"$LOG.pid\"\nsleep 300 &\necho $! > \"$LOG.child\"\nwait");
    if (limitFromEnvironment) {
        ::setenv("VS_OFFICE_TIMEOUT_MS", "300", 1);
    } else {
        office::SetOfficeTimeout(std::chrono::milliseconds(300));
    }
    const DispatchPtr word = automation::CreateObject("Word.Application");
    const DispatchPtr document = OpenDocument(*word, source_);
    EXPECT_EQ(ReasonOf([&] { SaveAs(*document, root_ / "out.docx", 12); }), Reason::CallFailed);
    EXPECT_FALSE(fs::exists(root_ / "out.docx"));

    const auto shell = std::stoi(ReadAll(root_ / "log.pid"));
    const auto child = std::stoi(ReadAll(root_ / "log.child"));
    EXPECT_TRUE(Ended(shell));
    EXPECT_TRUE(Ended(child)) << "the office suite's own child is killed too";

    InstallConvertingStandIn("converted");
    SaveAs(*document, root_ / "out.docx", 12);
    EXPECT_EQ(ReadAll(root_ / "out.docx"), "converted");
}

INSTANTIATE_TEST_SUITE_P(LimitSetBy, HangingOfficeTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Environment" : "Setter"; });

TEST(OfficeTimeoutTest, SetterWinsOverEnvironmentWhichWinsOverDefault) {
    using std::chrono::milliseconds;
    office::SetOfficeTimeout(milliseconds(0));
    ::unsetenv("VS_OFFICE_TIMEOUT_MS");
    EXPECT_EQ(office::OfficeTimeout(), milliseconds(120000));
    for (const char* ignored : {"", "abc", "-5", "0"}) {
        ::setenv("VS_OFFICE_TIMEOUT_MS", ignored, 1);
        EXPECT_EQ(office::OfficeTimeout(), milliseconds(120000)) << ignored;
    }
    ::setenv("VS_OFFICE_TIMEOUT_MS", "2500", 1);
    EXPECT_EQ(office::OfficeTimeout(), milliseconds(2500));
    office::SetOfficeTimeout(milliseconds(700));
    EXPECT_EQ(office::OfficeTimeout(), milliseconds(700));
    office::SetOfficeTimeout(milliseconds(0));
    ::unsetenv("VS_OFFICE_TIMEOUT_MS");
}

// A long document gets a minute more for every megabyte above the first (a DOCX counted at 16
// times its size); a short one the plain limit.
TEST(OfficeTimeoutTest, LimitGrowsWithTheDocument) {
    using std::chrono::milliseconds;
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const std::filesystem::path folder = temporary.path().toStdString();
    office::SetOfficeTimeout(milliseconds(1000));
    const struct {
        const char* name;
        std::size_t bytes;
        milliseconds limit;
    } cases[] = {
        {"kratki.rtf", 4096, milliseconds(1000)},
        {"megabajt.rtf", 1024 * 1024, milliseconds(1000)},
        {"tri.rtf", 3 * 1024 * 1024, milliseconds(1000 + 120000)},
        {"dokument.docx", 256 * 1024, milliseconds(1000 + 180000)},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / c.name, std::ios::binary) << std::string(c.bytes, 'x');
        EXPECT_EQ(office::ConversionTimeLimit(folder / c.name), c.limit) << c.name;
    }
    EXPECT_EQ(office::ConversionTimeLimit(folder / "nema.rtf"), milliseconds(1000));
    office::SetOfficeTimeout(milliseconds(0));
}

}  // namespace

namespace {

// Private folders of runs that are gone are swept with the office processes still working in
// them; those of runs still going, and folders without an owner, are left alone.
TEST(SweepTest, RemovesOnlyWhatRunsThatAreGoneLeft) {
    const fs::path temp = QDir::tempPath().toStdString();
    const auto makeRun = [&](const std::string& name, const std::string& owner) {
        const fs::path folder = temp / ("valdorin-sloj-rad-" + name);
        fs::create_directory(folder);
        WriteAll(folder / "profil-1", "x");
        if (!owner.empty()) {
            WriteAll(folder / "vlasnik", owner);
        }
        return folder;
    };
    // A process that has ended: its number with a start time no process of it has now.
    // Its owner record is written only once its office runs: a sweep of another program
    // starting meanwhile may take the folder, but then it ends that office too.
    const fs::path gone = makeRun("testGone" + std::to_string(::getpid()), "");
    const fs::path live = makeRun("testLive" + std::to_string(::getpid()),
                                  std::to_string(::getpid()) + " " +
                                      std::to_string(office::ProcessStartTime(::getpid())) + "\n");
    const fs::path unowned = makeRun("testNone" + std::to_string(::getpid()), "");
    // An office of the gone run, still at work: its profile argument names the folder.
    QProcess straggler;
    straggler.start("/bin/sh", {"-c", "sleep 300", gone.filename().c_str()});
    ASSERT_TRUE(straggler.waitForStarted());
    WriteAll(gone / "vlasnik", "1 1\n");

    office::SweepLeftovers();

    EXPECT_TRUE(straggler.waitForFinished(5000)) << "the gone run's office is ended";
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::exists(live / "profil-1"));
    EXPECT_TRUE(fs::exists(unowned / "profil-1"));
    fs::remove_all(live);
    fs::remove_all(unowned);
}

}  // namespace

namespace {

// What the office's installation tells: the launcher proper and the program beside the
// soffice that the PATH holds (through its symbolic link), and the version its configuration
// data records; a lone script gives itself and nothing else.
TEST(OfficeInstallTest, FindsLauncherProgramAndVersionBesideTheLinkedSoffice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root = dir.path().toStdString();
    const fs::path program = root / "lib" / "program";
    fs::create_directories(program);
    fs::create_directories(root / "lib" / "share" / "registry");
    fs::create_directories(root / "bin");
    for (const char* name : {"soffice", "oosplash", "soffice.bin"}) {
        WriteAll(program / name, "#!/bin/sh\n");
        fs::permissions(program / name, fs::perms::owner_all);
    }
    fs::create_symlink(program / "soffice", root / "bin" / "soffice");
    WriteAll(root / "lib" / "share" / "registry" / "main.xcd",
             "<prop oor:name=\"ooSetupVersionAboutBox\"><value>7.4.7.2</value></prop>\n"
             "<prop oor:name=\"ooSetupVersion\">\n        <value>7.4</value>\n      </prop>");
    const QString linked = QString::fromStdString((root / "bin" / "soffice").string());
    EXPECT_EQ(office::Launcher(linked).toStdString(), (program / "oosplash").string());
    EXPECT_EQ(office::DirectProgram(linked).toStdString(), (program / "soffice.bin").string());
    EXPECT_EQ(office::InstalledVersion(linked), "7.4");

    const QString lone = QString::fromStdString((root / "lone").string());
    WriteAll(root / "lone", "#!/bin/sh\n");
    fs::permissions(root / "lone", fs::perms::owner_all);
    EXPECT_EQ(office::Launcher(lone), lone);
    EXPECT_TRUE(office::DirectProgram(lone).isEmpty());
    EXPECT_TRUE(office::InstalledVersion(lone).isEmpty());
}

}  // namespace

namespace {

// A folder of a gone run that belongs to another user is not this program's to sweep: it and
// the office working in it stay.
TEST(SweepTest, LeavesAGoneRunOfAnotherUserAlone) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can make a folder of another user";
    }
    const fs::path folder = fs::path(QDir::tempPath().toStdString()) /
                            ("valdorin-sloj-rad-testOther" + std::to_string(::getpid()));
    fs::create_directory(folder);
    WriteAll(folder / "profil-1", "x");
    WriteAll(folder / "vlasnik", "1 1\n");
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    QProcess straggler;
    // One process, named after the folder as an office of that run has it in its arguments.
    straggler.start("/bin/bash", {"-c", "exec -a \"$0\" sleep 300", folder.filename().c_str()});
    ASSERT_TRUE(straggler.waitForStarted());

    office::SweepLeftovers();

    EXPECT_TRUE(fs::exists(folder / "profil-1"));
    EXPECT_EQ(straggler.state(), QProcess::Running);
    straggler.kill();
    straggler.waitForFinished(5000);
    fs::remove_all(folder);
}

// The office of a killed run may still hold its socket for a moment after it was killed (its
// last thread not yet gone): the sweep removes the socket file all the same. This process
// holds the socket here, in that office's place.
TEST(SweepTest, RemovesTheSocketTheKilledOfficeStillHolds) {
    const fs::path temp = QDir::tempPath().toStdString();
    const fs::path folder = temp / ("valdorin-sloj-rad-testSocket" + std::to_string(::getpid()));
    const fs::path socketPath = temp / ("OSL_PIPE_vs_test_" + std::to_string(::getpid()));
    fs::create_directory(folder);
    WriteAll(folder / "vlasnik", "1 1\n");
    WriteAll(folder / "uticnice", socketPath.string() + "\n");
    const int held = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(held, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(held, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(held, 1), 0);
    ASSERT_TRUE(office::SocketInUse(socketPath.string()));

    office::SweepLeftovers();

    EXPECT_FALSE(fs::exists(fs::symlink_status(socketPath))) << "the socket file stayed";
    EXPECT_FALSE(fs::exists(folder));
    ::close(held);
    ::unlink(socketPath.c_str());
    fs::remove_all(folder);
}

}  // namespace
