#include "project/isolated_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <fstream>
#include <sstream>

namespace project {
namespace {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The CPU time the process has used so far, in clock ticks; -1 when it cannot be read.
long long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return -1;
    }
    // The fields after the command's name (which may hold blanks) in parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long user = -1;
    long long system = -1;
    // State is field 3; user and system time are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            user = std::stoll(field);
        } else if (i == 15) {
            system = std::stoll(field);
        }
    }
    return user < 0 || system < 0 ? -1 : user + system;
}

// Everything the child writes until it closes its end. A child that uses no CPU time for
// stuckSeconds while it has not answered is stuck (a copy made by fork() of a program with
// several threads may inherit a lock another thread held): false, the child still running.
bool ReadReply(int fd, pid_t child, int stuckSeconds, std::string& bytes) {
    char buffer[65536];
    long long lastTicks = -1;
    int idleSeconds = 0;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, 1000);
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled == 0) {
            const long long ticks = CpuTicks(child);
            idleSeconds = ticks >= 0 && ticks == lastTicks ? idleSeconds + 1 : 0;
            lastTicks = ticks;
            if (idleSeconds >= stuckSeconds) {
                return false;
            }
            continue;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return true;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// The child: the first byte tells whether the rest is the result ('o') or a message ('e').
[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work) {
    std::string reply;
    try {
        reply = "o";
        reply += work();
    } catch (const std::exception& e) {
        reply = std::string("e") + e.what();
    } catch (...) {
        reply = "e";
    }
    WriteAll(fd, reply);
    ::close(fd);
    // No exit handlers: they belong to the parent.
    ::_exit(0);
}

// One child doing the work: its reply, nullopt when it failed, or a stuck child's mark.
enum class Attempt { Done, Failed, Stuck };

Attempt RunOnce(const std::function<std::string()>& work, int stuckSeconds,
                IsolatedResult& result) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return Attempt::Failed;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return Attempt::Failed;
    }
    if (pid == 0) {
        ::close(fds[0]);
        RunChild(fds[1], work);
    }
    ::close(fds[1]);
    std::string reply;
    const bool answered = ReadReply(fds[0], pid, stuckSeconds, reply);
    ::close(fds[0]);
    if (!answered) {
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answered) {
        return Attempt::Stuck;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
        return Attempt::Failed;
    }
    result = IsolatedResult{reply.front() == 'o', reply.substr(1)};
    return Attempt::Done;
}

}  // namespace

std::optional<IsolatedResult> RunIsolated(const std::function<std::string()>& work,
                                          int stuckSeconds) {
    // A stuck copy is ended and the work tried once more in a fresh one: the lock it waited
    // for is free again by then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        IsolatedResult result;
        switch (RunOnce(work, stuckSeconds, result)) {
            case Attempt::Done:
                return result;
            case Attempt::Failed:
                return std::nullopt;
            case Attempt::Stuck:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace project
