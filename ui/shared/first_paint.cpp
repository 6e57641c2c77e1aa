#include "ui/shared/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {

// Queued, so that the painting under way and its flush to the screen finish first; the process
// then ends at once, because what is measured is the way to the first paint: tearing the
// window and Qt down afterwards is no part of it.
void ExitOnceFlushed() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

// Watches every object's events, because the window itself may be covered by its children and
// get no paint event of its own.
class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            ExitOnceFlushed();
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
