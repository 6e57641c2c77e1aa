#include "ui/shared/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace ui {
namespace {

// Watches every object's events, because the window itself may be covered by its children and
// get no paint event of its own.
// Queued, so that the painting under way and its flush to the screen finish first. The window
// may paint before main() enters the event loop, and quit() outside a running loop is lost:
// then it waits a turn more.
void QuitOnceTheLoopRuns() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (QThread::currentThread()->loopLevel() > 0) {
            QCoreApplication::quit();
        } else {
            QuitOnceTheLoopRuns();
        }
    });
}

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QuitOnceTheLoopRuns();
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void ExitAfterFirstPaintWhenAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet("VALDORIN_SLOJ_EXIT_AFTER_PAINT")) {
        QCoreApplication::instance()->installEventFilter(new FirstPaintWatcher(window));
    }
}

}  // namespace ui
