#include "office/warm_office.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QUrl>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "office/office_install.h"
#include "office/office_profile.h"
#include "office/process_scan.h"
#include "office/run_folder.h"
#include "office/warm_instance.h"

extern char** environ;

namespace office {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A prepared profile is ready in a fraction of a second; an unprepared one on a loaded
// machine in several seconds.
constexpr std::chrono::seconds kStartLimit{60};
constexpr std::chrono::milliseconds kPoll{50};
// The office started directly on a new profile opens its pipe, then ends once with this
// code, asking to be started again (the launcher does that for a cold conversion). Seen a
// quarter of a second after the pipe; the grace leaves room for a loaded machine.
constexpr int kRestartCode = 81;
constexpr std::chrono::seconds kRestartGrace{5};

std::string Native(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

// Forks the office program with args, TMPDIR set to tmp. The office dies with the thread that
// started it (death signal), runs in a process group of its own and gets no terminal
// streams. Gives the process, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::string& tmp) {
    // Everything the child needs is made before the fork: only system calls follow it.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const std::string tmpEntry = "TMPDIR=" + tmp;
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "TMPDIR=", 7) != 0) {
            envp.push_back(*e);
        }
    }
    envp.push_back(const_cast<char*>(tmpEntry.c_str()));
    envp.push_back(nullptr);
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);  // the program ended before the death signal was armed
        }
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::close_range(3, ~0U, 0);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    return pid;
}

// The office's own temporary folders ("lu<pid>….tmp") of an ended process.
void RemoveTemporaryFolders(pid_t pid) {
    const fs::path tmp = RunFolder::Instance().TemporaryFiles();
    if (tmp.empty()) {
        return;
    }
    const std::string prefix = "lu" + std::to_string(pid);
    std::error_code ec;
    for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

// The profile folder of a file URL made by OfficeProfile (plain characters only).
fs::path ProfileFolder(const QString& url) {
    return fs::path(Native(QUrl(url).toLocalFile()));
}

}  // namespace

WarmOffice& WarmOffice::Instance() {
    // The profile and the run folder outlive the office that works in them.
    OfficeProfile::Instance();
    static WarmOffice warm;
    return warm;
}

WarmOffice::~WarmOffice() {
    Stop();
}

void WarmOffice::Stop() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void WarmOffice::Start() {
    const std::lock_guard lock(mutex_);
    if (quit_) {
        return;
    }
    startWanted_ = true;
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { Loop(); });
        // Qt's own statics go when the application object does: the thread must end first.
        if (QCoreApplication::instance() != nullptr) {
            qAddPostRoutine(&StopWarmOffice);
        }
    }
    changed_.notify_all();
}

WarmOffice::State WarmOffice::Check() {
    std::unique_lock lock(mutex_);
    if (pid_ == 0 || !ready_) {
        return State::None;
    }
    if (ProcessStopped(pid_) || ProcessStartTime(pid_) == 0) {
        KillLocked();
        changed_.wait(lock, [this] { return pid_ == 0; });
        return State::KilledHung;
    }
    return State::Ready;
}

void WarmOffice::Kill() {
    std::unique_lock lock(mutex_);
    KillLocked();
    changed_.wait(lock, [this] { return pid_ == 0; });
}

void WarmOffice::KillLocked() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        changed_.notify_all();
    }
}

void WarmOffice::NoteUse() {
    const std::lock_guard lock(mutex_);
    lastUse_ = Clock::now();
}

pid_t WarmOffice::WaitUntilReady(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] {
        return quit_ || (ready_ && pid_ > 0) || (!starting_ && !startWanted_);
    });
    return ready_ ? pid_ : 0;
}

bool WarmOffice::Quitting() {
    const std::lock_guard lock(mutex_);
    return quit_;
}

void WarmOffice::Loop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (startWanted_ && pid_ == 0) {
            startWanted_ = false;
            starting_ = true;
            lock.unlock();
            Launch();
            lock.lock();
            starting_ = false;
            changed_.notify_all();
            continue;
        }
        startWanted_ = false;
        if (pid_ == 0) {
            changed_.wait(lock);
            continue;
        }
        changed_.wait_for(lock, std::chrono::milliseconds(200));
        const pid_t pid = pid_;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid_ = 0;
            ready_ = false;
            lock.unlock();
            Reap(pid);
            lock.lock();
            changed_.notify_all();
        } else if (Clock::now() - lastUse_ > kIdleLimit) {
            KillLocked();
        }
    }
    if (pid_ > 0) {
        const pid_t pid = pid_;
        KillLocked();
        ::waitpid(pid, nullptr, 0);
        pid_ = 0;
        ready_ = false;
        lock.unlock();
        Reap(pid);
    }
}

void WarmOffice::Reap(pid_t pid) {
    // A killed office removes neither its socket nor its temporary folder.
    RunFolder::Instance().RemoveStaleSockets();
    RemoveTemporaryFolders(pid);
}

void WarmOffice::Launch() {
    const QString office = FindOffice();
    const QString program = DirectProgram(office);
    if (program.isEmpty()) {
        return;
    }
    const Clock::time_point deadline = Clock::now() + kStartLimit;
    OfficeProfile& profile = OfficeProfile::Instance();
    const auto profileLock = profile.Lock(deadline);
    RunFolder& run = RunFolder::Instance();
    const QString url = profileLock.owns_lock() ? profile.Url(office) : QString();
    const fs::path tmp = run.TemporaryFiles();
    if (url.isEmpty() || tmp.empty()) {
        return;
    }
    // The document the office holds open: without one it would end at once.
    const fs::path keep = run.Path() / "drzi.rtf";
    std::ofstream(keep, std::ios::binary) << "{\\rtf1 }";
    const std::vector<std::string> args = {"-env:UserInstallation=" + url.toStdString(),
                                           "--headless",
                                           "--invisible",
                                           "--norestore",
                                           "--view",
                                           keep.string()};
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::error_code ec;
        const bool newProfile = !fs::exists(ProfileFolder(url) / "user" / "extensions", ec);
        const pid_t pid = Spawn(Native(program), args, tmp.string());
        if (pid <= 0) {
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            pid_ = pid;
        }
        int status = 0;
        bool ended = false;
        std::optional<Clock::time_point> pipeSince;
        // Ready once its pipe is up (a launcher that came earlier would become an office
        // itself), and on a new profile once it has not asked for its restart.
        while (Clock::now() < deadline && !Quitting()) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            if (!pipeSince) {
                const auto sockets = SocketPathsOf(pid, "/OSL_PIPE_");
                for (const std::string& socket : sockets) {
                    run.RecordSocket(socket);
                }
                if (!sockets.empty()) {
                    pipeSince = Clock::now();
                }
            }
            if (pipeSince && (!newProfile || Clock::now() - *pipeSince > kRestartGrace)) {
                const std::lock_guard lock(mutex_);
                if (pid_ == pid) {  // not killed meanwhile
                    ready_ = true;
                    lastUse_ = Clock::now();
                }
                return;
            }
            std::this_thread::sleep_for(kPoll);
        }
        if (!ended) {  // not ready within the limit, or the program ends
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        {
            const std::lock_guard lock(mutex_);
            pid_ = 0;
        }
        changed_.notify_all();
        Reap(pid);
        if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != kRestartCode) {
            return;
        }
    }
}

void StartWarmOffice() {
    WarmOffice::Instance().Start();
}

void StopWarmOffice() {
    WarmOffice::Instance().Stop();
}

}  // namespace office
