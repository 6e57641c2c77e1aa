#pragma once

// Running a reader of untrusted bytes in a child process, so that a fault inside a library
// (a crash on a damaged file) ends the child and not the program.

#include <functional>
#include <optional>
#include <string>

namespace project {

// What the work gave, or nullopt when the child process did not finish it (killed by a signal,
// it could not be started, or it was stuck twice: no CPU time used for stuckSeconds without an
// answer, as a copy of a program with several threads can be when it inherits a lock another
// thread held; a stuck child is killed and the work tried once more in a fresh one). An exception
// the work throws is given back as its what() in `error`, with `ok` false. The work must not touch
// anything shared with other threads: it runs in a copy of the process made by fork().
struct IsolatedResult {
    bool ok = false;
    std::string output;  // the work's result when ok, else the exception's what()
};
std::optional<IsolatedResult> RunIsolated(const std::function<std::string()>& work,
                                          int stuckSeconds = 10);

}  // namespace project
