/*
 * Runs conversion::WriteDocument with a wait cursor and handles the follow-up. The cursor sits in
 * an optional that the caller owns: WriteDocument raises it through a callback only when
 * conversion starts, and it comes down when the caller's frame ends.
 */
#include "ui/shared/document_export.h"

#include <optional>
#include <system_error>

#include "platform/file_names.h"
#include "ui/shared/desktop_services.h"
#include "ui/shared/export_dialogs.h"
#include "ui/shared/message_box.h"
#include "ui/shared/question_box.h"
#include "ui/shared/wait_cursor.h"

namespace ui {
namespace {

conversion::WordExportResult ExportUnderHourglass(
    const conversion::ExportPlan& plan,
    const std::function<void(const std::filesystem::path& rtf)>& writeRtf,
    std::optional<WaitCursor>& hourglass) {
    // The callback builds the cursor in the caller's optional, so it stays up after this function
    // returns.
    return conversion::WriteDocument(plan, writeRtf, [&hourglass] { hourglass.emplace(); });
}

}  // namespace

conversion::WordExportResult ExportDocument(
    const conversion::ExportPlan& plan,
    const std::function<void(const std::filesystem::path& rtf)>& writeRtf) {
    std::optional<WaitCursor> hourglass;
    return ExportUnderHourglass(plan, writeRtf, hourglass);
}

void ExportAndOpen(QWidget* owner, DesktopServices& desktop, const conversion::ExportPlan& plan,
                   const std::function<void(const std::filesystem::path& rtf)>& writeRtf) {
    // The cursor lives until this function ends, so it stays up through the fallback message and
    // the hand-over to the desktop.
    std::optional<WaitCursor> hourglass;
    const conversion::WordExportResult done = ExportUnderHourglass(plan, writeRtf, hourglass);
    if (!done.converted) {
        ShowPlainMessage(owner, WordFallbackMessage(done));
    }
    desktop.OpenDocument(platform::FromPath(done.file));
}

bool MayReplaceFile(QWidget* owner, const std::filesystem::path& file) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is missing still counts as an
    // existing name; ec keeps the call from throwing.
    const bool taken = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    return !taken || AskYesNo(owner, ReplaceQuestion(file));
}

bool MayWriteReport(QWidget* owner, const conversion::ExportPlan& plan) {
    // Only a name completed with an extension is asked about here; a name used as typed was
    // already handled by the save dialog.
    return !plan.extensionAppended || MayReplaceFile(owner, plan.reportFile);
}

}  // namespace ui
