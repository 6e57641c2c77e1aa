// The project window on a small screen: the window, frame included, moved and shrunk into the
// screen's available area (a 1366 x 768 laptop under a window manager); the table's scroll
// bars reach the columns that do not fit.
#include <QShowEvent>
#include <QTimer>

#include "ui/project_window/project_window.h"
#include "ui/shared/screen_fit.h"

namespace ui {

void ProjectWindow::FitIntoScreen() {
    FitWindowIntoScreen(*this);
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
