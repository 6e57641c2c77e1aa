// The two export commands of the window. Both recalculate first, so that what they write
// always follows the inputs on screen, and go on only after a successful calculation.

#include "platform/file_names.h"
#include "report/export_names.h"
#include "report/word_export.h"
#include "ui/main_window/UnitC1.h"
#include "ui/main_window/program_files.h"
#include "ui/shared/document_export.h"
#include "ui/shared/export_dialogs.h"
#include "ui/shared/message_box.h"
#include "ui/shared/wait_cursor.h"

namespace {

// The report goes to a temporary RTF file that Word converts; when Word fails, that file is
// kept as the RTF report and the user is told where. The hourglass stays from the start of
// the conversion until the finished file has been handed to the desktop.
void ExportThroughWord(TForm1& form, const report::ExportPlan& plan) {
    report::TemporaryReportFile temporary(plan);
    form.WriteRtfReport(platform::FromPath(temporary.Path()));
    const ui::WaitCursor hourglass;
    const report::WordExportResult done = report::ConvertTemporaryReport(temporary, plan);
    if (!done.converted) {
        ui::ShowPlainMessage(&form, ui::WordFallbackMessage(done.file));
    }
    form.OpenDocument(platform::FromPath(done.file));
}

}  // namespace

void TForm1::BitBtn1Click(QObject* Sender) {
    BtnCalculateClick(Sender);
    if (!FCalcValid) {
        return;
    }
    ui::SetUpReportDialog(SaveDialog1);
    // The office suite starts while the user picks a name: a Word or PDF report is then
    // converted by an office already running.
    desktop_.WarmOffice();
    if (!SaveDialog1.Execute()) {
        return;
    }
    const report::ExportPlan plan =
        report::PlanExport(platform::ToPath(SaveDialog1.FileName), SaveDialog1.FilterIndex);
    if (!ui::MayWriteReport(this, plan)) {
        return;
    }
    if (plan.format != report::ReportFormat::Rtf) {
        ExportThroughWord(*this, plan);
        return;
    }
    const QString file = platform::FromPath(plan.reportFile);
    WriteRtfReport(file);
    OpenDocument(file);
}

void TForm1::Button2Click(QObject* Sender) {
    BtnCalculateClick(Sender);
    if (!FCalcValid) {
        return;
    }
    const auto templ = ui::FindTemplate(this, desktop_.DataFolders());
    if (!templ) {
        return;
    }
    ui::SetUpTemplateDialog(SaveDialog1);
    desktop_.WarmOffice();
    if (!SaveDialog1.Execute()) {
        return;
    }
    FillTemplate(*templ, SaveDialog1.FileName);
    OpenDocument(SaveDialog1.FileName);
}
