/*
 * Runs one helper synchronously through QProcess, with all its blocking waits measured against a
 * single deadline. The outcome stays FailedToStart unless a timeout, crash or exit sets it. Output
 * is read only after the helper has ended.
 */
#include "office/process_run.h"

#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <climits>

namespace office {
namespace {

// The negative pid addresses the group the child made with setpgid, reaching anything it forked;
// the wait without limit reaps the direct child before returning.
void KillProcessGroup(QProcess& process) {
    const qint64 pid = process.processId();
    if (pid > 0) {
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
    }
    process.kill();
    process.waitForFinished(-1);
}

// What is left of the deadline, in the int milliseconds that QProcess waits take.
int RemainingMs(const QDeadlineTimer& deadline) {
    // Clamped to 1..INT_MAX: once the deadline has passed, remainingTime gives 0 and the wait
    // still gets 1 ms.
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX));
}

}  // namespace

ProcessRun RunWithTimeLimit(const QString& program, const QStringList& args,
                            std::chrono::milliseconds limit, const QStringList& environment) {
    ProcessRun run;
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    if (!environment.isEmpty()) {
        QProcessEnvironment combined = QProcessEnvironment::systemEnvironment();
        for (const QString& entry : environment) {
            const auto equals = entry.indexOf(QLatin1Char('='));
            combined.insert(entry.left(equals), entry.mid(equals + 1));
        }
        process.setProcessEnvironment(combined);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec: a group of its own, so that a kill reaches
    // every process the helper starts.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });

    const QDeadlineTimer deadline(limit);
    process.start();
    if (!process.waitForStarted(RemainingMs(deadline))) {
        // Still starting at the deadline counts as a timeout; a start that failed leaves the
        // outcome FailedToStart.
        if (process.state() != QProcess::NotRunning) {
            KillProcessGroup(process);
            run.outcome = ProcessRun::Outcome::TimedOut;
        }
        return run;
    }
    // A false wait on a process that has already ended is not a timeout, so it falls through to be
    // read.
    if (!process.waitForFinished(RemainingMs(deadline)) &&
        process.state() != QProcess::NotRunning) {
        KillProcessGroup(process);
        run.outcome = ProcessRun::Outcome::TimedOut;
        return run;
    }
    run.output = process.readAll();
    if (process.exitStatus() == QProcess::CrashExit) {
        run.outcome = ProcessRun::Outcome::Crashed;
    } else {
        run.outcome = ProcessRun::Outcome::Exited;
        run.exitCode = process.exitCode();
    }
    return run;
}

}  // namespace office
