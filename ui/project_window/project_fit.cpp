// The project window on a small screen: the window, frame included, moved and shrunk into the
// screen's available area (a 1366 x 768 laptop under a window manager); the table's scroll
// bars reach the columns that do not fit.
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "ui/project_window/project_window.h"
#include "ui/shared/screen_fit.h"

namespace ui {

void ProjectWindow::FitIntoScreen() {
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect fitted = FitIntoArea(outer, screen->availableGeometry());
    if (fitted != outer) {
        resize(fitted.size().shrunkBy(frame));
        move(fitted.topLeft());
    }
}

// A window manager adds its frame after the window is mapped, and tells its size a moment
// later: fit at once, and again when the frame has arrived.
void ProjectWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fittedWithFrame_) {
        return;
    }
    fittedWithFrame_ = true;
    FitIntoScreen();
    QTimer::singleShot(250, this, [this] { FitIntoScreen(); });
}

}  // namespace ui
