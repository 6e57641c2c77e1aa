#pragma once

// Running a reader of untrusted bytes in a child process, so that a fault inside a library
// (a crash on a damaged file) ends the child and not the program.

#include <functional>
#include <optional>
#include <string>

namespace project {

// What the work gave, or nullopt when the child process did not finish it (killed by a signal,
// or it could not be started). An exception the work throws is given back as its what() in
// `error`, with `ok` false. The work must not touch anything shared with other threads: it
// runs in a copy of the process made by fork().
struct IsolatedResult {
    bool ok = false;
    std::string output;  // the work's result when ok, else the exception's what()
};
std::optional<IsolatedResult> RunIsolated(const std::function<std::string()>& work);

}  // namespace project
