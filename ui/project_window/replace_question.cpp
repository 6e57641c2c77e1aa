/*
 * Decides whether a file may be written: a free name passes at once, a taken one only after the
 * user answers Yes.
 */
#include "ui/project_window/replace_question.h"

#include <system_error>

#include "ui/shared/export_dialogs.h"
#include "ui/shared/question_box.h"

namespace ui {

bool MayReplaceFile(QWidget* owner, const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as a taken name.
    const bool taken = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    return !taken || AskYesNo(owner, ReplaceQuestion(file));
}

}  // namespace ui
