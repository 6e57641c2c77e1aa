/*
 * Looks up t1.rtf in the folders the caller passes and, when none of them holds it, tells the user
 * so in a plain message box before giving nothing.
 */
#include "ui/main_window/program_files.h"

#include "platform/data_files.h"
#include "ui/shared/export_dialogs.h"
#include "ui/shared/message_box.h"

namespace ui {

std::optional<QString> FindTemplate(QWidget* owner, const QStringList& folders) {
    auto templ = platform::FindDataFile(QStringLiteral("t1.rtf"), folders);
    if (!templ) {
        ShowPlainMessage(owner, MissingTemplateMessage());
    }
    return templ;
}

}  // namespace ui
