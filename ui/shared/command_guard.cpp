#include "ui/shared/command_guard.h"

#include <QString>

#include <stdexcept>

#include "ui/shared/message_box.h"

namespace ui {

void ShowCommandError(QWidget* owner, const std::exception_ptr& error) noexcept {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Naredba je prekinuta zbog neočekivane pogreške.");
    }
    try {
        ShowErrorMessage(owner, message);
    } catch (...) {
        // Out of memory while showing the box: nothing more can be told; the loop goes on.
    }
}

}  // namespace ui
