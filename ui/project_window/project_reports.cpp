// The project window's reports: the summary report through the report save dialog, and one
// calculation report per member into a chosen folder with a progress dialog that can be
// cancelled between two members (every file written is whole).
#include <QDir>
#include <QProgressDialog>
#include <QSettings>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/export_names.h"
#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "project/document.h"
#include "project/report_names.h"
#include "text/literal.h"
#include "ui/project_window/background_task.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/document_export.h"
#include "ui/shared/export_dialogs.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"
#include "ui/shared/wait_cursor.h"

namespace ui {
namespace {

using namespace text::literals;
namespace fs = std::filesystem;

// The summary's steps as the user sees them: the RTF, then its conversion by the office. The
// office cannot be stopped midway, so "Odustani" only keeps the finished document unopened.
TaskSteps SummarySteps(const conversion::ExportPlan& plan) {
    TaskSteps told{{}, Hr("Zbirni izvještaj se dovršava, ali neće se otvoriti…"_w)};
    if (plan.format != conversion::ReportFormat::Rtf) {
        const QString type = platform::FromPath(plan.reportFile.extension()).mid(1).toUpper();
        told.steps = {Hr("Zbirni izvještaj, korak 1 od 2: pisanje RTF-a…"_w),
                      Hr("Zbirni izvještaj, korak 2 od 2: pretvaranje u "_w) + type +
                          Hr(" (LibreOffice Writer)…"_w)};
    }
    return told;
}

}  // namespace

void ProjectWindow::SummaryReport() {
    if (model_->rowCount() == 0) {
        ShowPlainMessage(this, Hr("Projekt nema nijednog elementa."_w));
        return;
    }
    SetUpReportDialog(SaveDialog);
    // The window's own replace question below, in place of the file dialog's.
    SaveDialog.Options &= ~TSaveDialog::ofOverwritePrompt;
    const QString folder = file_.isEmpty() ? LastFolder() : QFileInfo(file_).absolutePath();
    SaveDialog.FileName = QDir(folder).filePath(QStringLiteral("Zbirni_izvjestaj"));
    desktop_.WarmOffice();
    if (!SaveDialog.Execute()) {
        return;
    }
    const conversion::ExportPlan plan =
        conversion::PlanExport(platform::ToPath(SaveDialog.FileName), SaveDialog.FilterIndex);
    if (!MayReplaceFile(this, plan.reportFile)) {
        return;
    }
    if (model_->ErrorCount() > 0) {
        ShowPlainMessage(this, Hr("Elementi s greškom nisu izračunati: "_w) +
                                   QString::number(model_->ErrorCount()) +
                                   Hr("\nU zbirnom izvještaju označeni su s GREŠKA."_w));
    }
    const std::string date = platform::ShortDateText();
    // The office may take half a minute for a large building: the window stays painted, and
    // "Odustani" leaves the finished document unopened (the office cannot be stopped midway).
    conversion::WordExportResult done;
    const bool opened = RunInBackground(
        this, Hr("Pisanje zbirnog izvještaja…"_w),
        [&](TaskProgress& progress) {
            // The RTF is written when the conversion begins (the second step).
            done = model_->Document().WriteSummary(plan, date, [&progress] { progress.done = 1; });
            progress.done = 1;
        },
        SummarySteps(plan));
    if (!done.converted) {
        ShowPlainMessage(this, WordFallbackMessage(done));
    }
    if (!opened) {
        ShowPlainMessage(this, Hr("Zbirni izvještaj je zapisan, ali nije otvoren: "_w) +
                                   platform::FromPath(done.file));
        return;
    }
    desktop_.OpenDocument(platform::FromPath(done.file));
}

void ProjectWindow::MemberReports() {
    if (model_->rowCount() == 0) {
        ShowPlainMessage(this, Hr("Projekt nema nijednog elementa."_w));
        return;
    }
    // The reports' own folder beside the table rather than the table's folder itself.
    const QString base = file_.isEmpty() ? LastFolder() : QFileInfo(file_).absolutePath();
    const QString start = QDir(base).filePath(QStringLiteral("izvjestaji"));
    desktop_.WarmOffice();
    const std::optional<ReportFolderChoice> request = desktop_.ChooseReportFolder(this, start);
    if (!request) {
        return;
    }
    const fs::path folder = platform::ToPath(request->folder);
    if (const auto refused = project::MakeReportFolder(folder)) {
        ShowErrorMessage(this, QString::fromStdString(*refused));
        return;
    }
    // The file type's extension, as the save dialog's type would complete a bare name.
    const std::string extension =
        conversion::PlanExport(folder / "x", request->filterIndex).reportFile.extension().string();
    const project::Document& document = model_->Document();
    // The one naming policy: a name taken in the folder gets " (2)", " (3)", ….
    const std::vector<fs::path> names = document.NameMemberReports(folder, extension);
    const int count = static_cast<int>(names.size());
    QProgressDialog progress(Hr("Pisanje izvještaja elemenata…"_w), Hr("Odustani"_w), 0, count,
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    project::ReportWriting how;
    how.date = platform::ShortDateText();
    std::string error;  // the first report that could not be written stops the run
    // Only between two members: the file in hand is always finished first.
    how.step = [&](std::size_t done, std::size_t) {
        progress.setValue(static_cast<int>(done));
        return error.empty() && !progress.wasCanceled();
    };
    std::optional<WaitCursor> hourglass;
    how.converting = [&hourglass] { hourglass.emplace(); };
    int written = 0;
    int fellBack = 0;
    bool officeMissing = false;
    how.written = [&](std::size_t, const project::WrittenReport& report) {
        hourglass.reset();
        if (!report.error.empty()) {
            error = report.error;
            return;
        }
        if (!report.converted) {
            ++fellBack;
            officeMissing = officeMissing || report.officeMissing;
        }
        ++written;
    };
    const project::MemberReportsRun run = document.WriteMemberReports(names, how);
    if (!error.empty()) {
        throw std::runtime_error(error);  // told in the error box, as any failed command
    }
    const bool cancelled = run.cancelled;
    const int failed = static_cast<int>(document.FailedCount());
    progress.setValue(count);
    QString message = Hr("Napisano izvještaja: "_w) + QString::number(written) + Hr(" u mapu "_w) +
                      request->folder;
    if (cancelled) {
        message += Hr("\nPisanje je prekinuto."_w);
    }
    if (failed > 0) {
        message += Hr("\nElementi s greškom nisu ispisani: "_w) + QString::number(failed);
    }
    if (fellBack > 0) {
        conversion::WordExportResult fallback;
        fallback.officeMissing = officeMissing;
        message += QStringLiteral("\n") + Hr(conversion::FallbackReasonLine(fallback)) +
                   Hr(" Spremljeno kao RTF: "_w) + QString::number(fellBack);
    }
    ShowPlainMessage(this, message);
}

}  // namespace ui
