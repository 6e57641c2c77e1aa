/*
 * Forks a child whose stdout and stderr go into two fresh temporary files, runs the program there
 * with execv, waits for it, then reads both files from their start into a ProgramRun and closes
 * and removes them. Files are used rather than pipes, so the parent reads only after the child has
 * ended, and a child that writes a lot never waits on a full pipe.
 */
#pragma once

// Runs a program with an argument list (no shell) and collects its exit status and output.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(int fd) {
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
        s.append(buf, static_cast<std::size_t>(n));
    }
    return s;
}

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args) {
    char outName[] = "/tmp/vs-run-out-XXXXXX";
    char errName[] = "/tmp/vs-run-err-XXXXXX";
    const int outFd = ::mkstemp(outName);
    const int errFd = ::mkstemp(errName);
    ProgramRun run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const auto& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    // The status is -1 when the child did not exit normally, for example when a signal ended it;
    // 127 means execv failed, because only then does the child reach _exit.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    run.out = ReadAll(outFd);
    run.err = ReadAll(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return run;
}

}  // namespace testing_support
