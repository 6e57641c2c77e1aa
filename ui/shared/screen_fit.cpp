#include "ui/shared/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

// One axis: the length is cut to the room there is, then the start moves back just far enough
// for the far end to fit, never before the room's start.
void FitSpan(int& start, int& length, int roomStart, int roomLength) {
    length = std::min(length, roomLength);
    start = std::min(start, roomStart + roomLength - length);
    start = std::max(start, roomStart);
}

}  // namespace

QRect FitIntoArea(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) {
        return wanted;
    }
    int x = wanted.x();
    int y = wanted.y();
    int width = wanted.width();
    int height = wanted.height();
    FitSpan(x, width, available.x(), available.width());
    FitSpan(y, height, available.y(), available.height());
    return {x, y, width, height};
}

void FitWindowIntoScreen(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect fitted = FitIntoArea(outer, screen->availableGeometry());
    if (fitted != outer) {
        window.resize(fitted.size().shrunkBy(frame));
        window.move(fitted.topLeft());
    }
}

}  // namespace ui
