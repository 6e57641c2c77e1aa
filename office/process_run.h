#pragma once

// Runs a helper program to completion under a time limit, with an argument list (no shell).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>

namespace office {

struct ProcessRun {
    enum class Outcome { Exited, FailedToStart, TimedOut, Crashed };
    Outcome outcome = Outcome::FailedToStart;
    int exitCode = -1;  // meaningful for Exited only
    QByteArray output;  // standard output and standard error, merged
};

// Starts program with args and waits at most limit (milliseconds, > 0) for it to end. The
// program gets its own process group and no standard input; when the limit passes, the whole
// group is killed (helpers that fork, as the office suite's launcher does, leave nothing
// behind) and the outcome is TimedOut. environment ("NAME=value" entries) is set on top of
// this process's own.
ProcessRun RunWithTimeLimit(const QString& program, const QStringList& args,
                            std::chrono::milliseconds limit, const QStringList& environment = {});

}  // namespace office
