#include "ui/shared/document_export.h"

#include <system_error>

#include "ui/shared/export_dialogs.h"
#include "ui/shared/question_box.h"
#include "ui/shared/wait_cursor.h"

namespace ui {

report::WordExportResult ExportDocument(
    const report::ExportPlan& plan,
    const std::function<void(const std::filesystem::path& rtf)>& writeRtf) {
    if (plan.format == report::ReportFormat::Rtf) {
        writeRtf(plan.reportFile);
        return {true, plan.reportFile};
    }
    report::TemporaryReportFile temporary(plan);
    writeRtf(temporary.Path());
    const WaitCursor hourglass;
    return report::ConvertTemporaryReport(temporary, plan);
}

bool MayWriteReport(QWidget* owner, const report::ExportPlan& plan) {
    std::error_code ec;
    const bool taken =
        std::filesystem::exists(std::filesystem::symlink_status(plan.reportFile, ec));
    return !plan.extensionAppended || !taken || AskYesNo(owner, ReplaceQuestion(plan.reportFile));
}

}  // namespace ui
