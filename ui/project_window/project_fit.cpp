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
// later (on a busy machine seconds later): fit at once, and again as the frame may have
// arrived. A fit leaves a window that already fits as it is.
void ProjectWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (fittedWithFrame_) {
        return;
    }
    fittedWithFrame_ = true;
    FitIntoScreen();
    for (const int milliseconds : {250, 1000, 3000}) {
        QTimer::singleShot(milliseconds, this, [this] { FitIntoScreen(); });
    }
}

}  // namespace ui
