#include "ui/project_window/background_task.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "text/literal.h"
#include "ui/shared/hr_text.h"

namespace ui {

using namespace text::literals;

namespace {

// The last of several steps (the office's conversion, which tells nothing until it ends) shows
// the seconds it has taken once it has run for two: " 12 s"; otherwise nothing.
QString LastStepSeconds(int step, int stepCount, std::chrono::steady_clock::time_point start) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    if (stepCount < 2 || step != stepCount - 1 || seconds < 2) {
        return {};
    }
    return QStringLiteral(" ") + QString::number(seconds) + QStringLiteral(" s");
}

}  // namespace

bool RunInBackground(QWidget* owner, const QString& label,
                     const std::function<void(TaskProgress& progress)>& work,
                     const TaskSteps& steps) {
    TaskProgress progress;
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });

    const auto stepCount = static_cast<int>(steps.steps.size());
    QProgressDialog dialog(stepCount > 0 ? steps.steps.front() : label, Hr("Odustani"_w), 0, 0,
                           owner);
    if (owner != nullptr) {
        dialog.setWindowTitle(owner->window()->windowTitle());
    }
    // Shown at once: the window takes no input while the worker reads its members.
    dialog.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    QEventLoop loop;
    QTimer poll;
    int shownStep = -1;
    auto stepStart = std::chrono::steady_clock::now();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        // The dialog stays up (no auto close) until the work has ended: it still reads the
        // window's data.
        if (dialog.wasCanceled()) {
            if (!progress.cancelled) {
                progress.cancelled = true;
                dialog.setLabelText(steps.cancelling.isEmpty() ? Hr("Prekidanje…"_w)
                                                               : steps.cancelling);
                // Cancelling hides a progress dialog: shown again, it keeps the window from
                // input and tells what happens until the work has ended.
                dialog.show();
            }
            return;
        }
        if (stepCount > 0) {
            const int step = std::min(progress.done.load(), stepCount - 1);
            if (step != shownStep) {
                shownStep = step;
                stepStart = std::chrono::steady_clock::now();
            }
            const QString text = steps.steps[step] + LastStepSeconds(step, stepCount, stepStart);
            if (dialog.labelText() != text) {
                dialog.setLabelText(text);
            }
        }
        const int total = stepCount > 0 ? stepCount : progress.total.load();
        if (dialog.maximum() != total) {
            dialog.setRange(0, total);
        }
        dialog.setValue(total > 0 ? std::min(progress.done.load(), total - 1) : 0);
    });
    dialog.show();
    poll.start(50);
    loop.exec();
    poll.stop();
    worker.join();
    dialog.reset();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !progress.cancelled;
}

}  // namespace ui
