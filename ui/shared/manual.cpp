#include "ui/shared/manual.h"

#include "platform/data_files.h"
#include "ui/shared/message_box.h"

namespace ui {

std::optional<QString> FindManual(QWidget* owner, const QStringList& folders) {
    auto manual = platform::FindDataFile(QStringLiteral("help.pdf"), folders);
    if (!manual) {
        ShowPlainMessage(owner, platform::MissingManualMessage(folders));
    }
    return manual;
}

}  // namespace ui
