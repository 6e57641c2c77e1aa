#pragma once

// Long work of the project window (a large table read and calculated, a summary converted by
// the office) run off the window's thread, with a progress dialog that keeps the window
// painted and offers "Odustani".

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QWidget;

namespace ui {

// What the work tells the dialog and what the dialog tells the work; shared between threads.
struct TaskProgress {
    std::atomic<int> done{0};   // steps finished so far
    std::atomic<int> total{0};  // steps in all; 0 while unknown (the dialog shows it is busy)
    std::atomic<bool> cancelled{false};  // the user pressed "Odustani"; the work may stop early
};

// Work told in named steps: the dialog shows steps[done] (the last one once done passes it) and
// a bar of steps.size() parts, whatever total the work sets; the last of several steps adds
// the seconds it has taken once it has run for two (" 12 s"). cancelling replaces the label once
// "Odustani" is pressed (empty: "Prekidanje…"), for work that cannot stop midway and says what
// happens instead.
struct TaskSteps {
    QStringList steps;
    QString cancelling;
};

// Runs work on a worker thread and waits for it in a modal progress dialog owned by owner,
// titled like it, showing label (or the step in hand); the window takes no input meanwhile.
// Gives false when the user cancelled: work has ended all the same (it reads cancelled to end
// early where it can). An exception thrown by work is thrown again here, after it ended.
bool RunInBackground(QWidget* owner, const QString& label,
                     const std::function<void(TaskProgress& progress)>& work,
                     const TaskSteps& steps = {});

}  // namespace ui
