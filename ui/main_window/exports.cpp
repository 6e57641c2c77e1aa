// The two export commands of the window. Both recalculate first, so that what they write
// always follows the inputs on screen, and go on only after a successful calculation.

#include <filesystem>

#include "conversion/export_names.h"
#include "platform/file_names.h"
#include "ui/main_window/UnitC1.h"
#include "ui/main_window/program_files.h"
#include "ui/shared/document_export.h"
#include "ui/shared/export_dialogs.h"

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
    const conversion::ExportPlan plan =
        conversion::PlanExport(platform::ToPath(SaveDialog1.FileName), SaveDialog1.FilterIndex);
    if (!ui::MayWriteReport(this, plan)) {
        return;
    }
    ui::ExportAndOpen(this, desktop_, plan, [this](const std::filesystem::path& rtf) {
        WriteRtfReport(platform::FromPath(rtf));
    });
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
