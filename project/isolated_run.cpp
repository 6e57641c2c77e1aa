#include "project/isolated_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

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

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// The child: the first byte tells whether the rest is the result ('o') or a message ('e').
[[noreturn]] void RunChild(int fd, const std::function<std::string()>& work) {
    std::string reply;
    try {
        reply = "o" + work();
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

}  // namespace

std::optional<IsolatedResult> RunIsolated(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        RunChild(fds[1], work);
    }
    ::close(fds[1]);
    const std::string reply = ReadAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
        return std::nullopt;
    }
    return IsolatedResult{reply.front() == 'o', reply.substr(1)};
}

}  // namespace project
