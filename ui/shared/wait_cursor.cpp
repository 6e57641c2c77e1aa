#include "ui/shared/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// Qt keeps override cursors on a stack: taking off the one set above brings back the default
// cursor, and leaves an outer hourglass in place when guards nest.
WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace ui
