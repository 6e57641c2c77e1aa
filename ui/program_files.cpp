/*
 * Finds the window's own files, help.pdf and t1.rtf, in the form's override folder or in the
 * platform data folders, and shows a plain message when a file is missing.
 */
#include "ui/program_files.h"

#include "platform/data_files.h"
#include "ui/UnitC1.h"
#include "ui/export_dialogs.h"
#include "ui/message_box.h"

namespace ui {

QStringList ProgramFileFolders(const TForm1& form) {
    // When the locator is set, it alone decides the folder, and the data folders are never
    // searched.
    if (form.ProgramFolderLocator) {
        return {form.ProgramFolderLocator()};
    }
    return platform::DataFolders();
}

std::optional<QString> FindManual(TForm1& form) {
    // The folder list is kept so that the missing-manual message can name each folder that was
    // searched.
    const QStringList folders = ProgramFileFolders(form);
    auto manual = platform::FindDataFile(QStringLiteral("help.pdf"), folders);
    if (!manual) {
        ShowPlainMessage(&form, platform::MissingManualMessage(folders));
    }
    return manual;
}

std::optional<QString> FindTemplate(TForm1& form) {
    auto templ = platform::FindDataFile(QStringLiteral("t1.rtf"), ProgramFileFolders(form));
    if (!templ) {
        ShowPlainMessage(&form, MissingTemplateMessage());
    }
    return templ;
}

}  // namespace ui
