#include "project/workbook_helper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "project/workbook_parse.h"
#include "project/workbook_wire.h"

extern char** environ;

namespace project {
namespace {

using Clock = std::chrono::steady_clock;

// What a helper that ended without a proper answer leaves the reader with: most likely a file
// damaged in a way the parse could not survive.
std::string CrashedText() {
    return std::string(kNotWorkbookText) +
           " Pomoćni program za čitanje radne knjige prekinut je usred čitanja.";
}

std::string TimeoutText(std::chrono::milliseconds limit) {
    return "Čitanje radne knjige nije završilo za " + std::to_string((limit.count() + 999) / 1000) +
           " s: datoteka je oštećena ili prevelika za tablicu elemenata.";
}

// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

// posix_spawn's file actions and attributes, released on every path.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
};

// Starts the helper with `input` (a socket, so that writing to a helper that died raises no
// SIGPIPE here) as its standard input, `output` as its standard output and /dev/null for its
// errors; every signal at its default and none blocked. Returns the process id.
pid_t Spawn(const std::filesystem::path& program, int input, int output) {
    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &all);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = -1;
    const int error =
        posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, argv, environ);
    if (error != 0) {
        throw WorkbookError("Pomoćni program za čitanje radne knjige (" + path +
                            ") ne može se pokrenuti.");
    }
    return pid;
}

// Feeds `input` to the helper and collects its answer until it closes its output; false when
// the deadline passed first.
bool Exchange(Descriptor& writer, int fromHelper, std::string_view input,
              Clock::time_point deadline, std::string& answer) {
    char buffer[65536];
    for (;;) {
        pollfd ready[2] = {{fromHelper, POLLIN, 0}, {writer.Get(), POLLOUT, 0}};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        const int polled = ::poll(ready, writer.Get() >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled < 0) {
            return false;
        }
        if (writer.Get() >= 0 && ready[1].revents != 0) {
            const ssize_t sent =
                ::send(writer.Get(), input.data(), input.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0) {
                input.remove_prefix(static_cast<std::size_t>(sent));
            }
            if (input.empty() || (sent < 0 && errno != EAGAIN && errno != EINTR)) {
                writer.Close();  // all sent, or the helper stopped reading
            }
        }
        if (ready[0].revents != 0) {
            const ssize_t got = ::read(fromHelper, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return true;
            }
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
}

// Waits for the helper to end, until the deadline: false when it is still running then.
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            return true;
        }
        if (ended < 0 && errno == ECHILD) {
            status = 0;  // reaped already (SIGCHLD ignored): the answer tells whether it finished
            return true;
        }
        if (ended < 0 && errno != EINTR) {
            return false;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        ::usleep(2000);
    }
}

}  // namespace

std::vector<std::filesystem::path> WorkbookHelperFolders() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path folder = self.parent_path();
    std::vector<std::filesystem::path> folders = {
        folder, folder.parent_path() / "libexec" / "valdorin-sloj"};
    if (folder.parent_path() / "bin" != folder) {
        folders.push_back(folder.parent_path() / "bin");
    }
    return folders;
}

std::optional<std::filesystem::path> FindWorkbookHelper() {
    for (const auto& folder : WorkbookHelperFolders()) {
        const std::filesystem::path program = folder / kWorkbookHelperName;
        if (::access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return std::nullopt;
}

std::vector<std::vector<std::string>> RunWorkbookHelper(const std::filesystem::path& program,
                                                        std::string_view input,
                                                        std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    int toHelper[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, toHelper) != 0) {
        throw WorkbookError(CrashedText());
    }
    Descriptor ourInput(toHelper[0]);
    Descriptor helperInput(toHelper[1]);
    int fromHelper[2];
    if (::pipe2(fromHelper, O_CLOEXEC) != 0) {
        throw WorkbookError(CrashedText());
    }
    Descriptor ourOutput(fromHelper[0]);
    Descriptor helperOutput(fromHelper[1]);
    const pid_t pid = Spawn(program, helperInput.Get(), helperOutput.Get());
    helperInput.Close();
    helperOutput.Close();
    std::string answer;
    int status = 0;
    const bool finished = Exchange(ourInput, ourOutput.Get(), input, deadline, answer) &&
                          WaitUntil(pid, deadline, status);
    if (!finished) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        throw WorkbookError(TimeoutText(limit));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw WorkbookError(CrashedText());
    }
    return DecodeAnswer(answer, CrashedText());
}

}  // namespace project
