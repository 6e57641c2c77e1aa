// The project window's reports: the summary report through the report save dialog, and one
// calculation report per member into a chosen folder with a progress dialog that can be
// cancelled between two members (every file written is whole).
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "office/warm_office.h"
#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "project/summary_report.h"
#include "report/calculation_report.h"
#include "report/export_names.h"
#include "text/literal.h"
#include "ui/document_export.h"
#include "ui/export_dialogs.h"
#include "ui/member_report_files.h"
#include "ui/message_box.h"
#include "ui/project_model.h"
#include "ui/project_window.h"

namespace ui {
namespace {

using namespace text::literals;
namespace fs = std::filesystem;

// Turns a cp1250 literal into a QString for the dialogs and messages of this file.
QString Hr(std::string_view cp1250) {
    return platform::ToQString(cp1250);
}

// The folder and file type of the member reports, asked in one small dialog; the file types
// are the report save dialog's.
std::optional<MemberReportsRequest> AskMemberReports(QWidget* owner, const QString& folder) {
    QDialog dialog(owner);
    dialog.setWindowTitle(Hr("Izvještaji elemenata"_w));
    // The widgets are parented to the stack dialog and are destroyed with it when the function
    // returns.
    auto* path = new QLineEdit(folder, &dialog);
    auto* browse = new QPushButton(Hr("Odaberi…"_w), &dialog);
    auto* type = new QComboBox(&dialog);
    // The save dialog is only set up to borrow its file-type names, so the combo lists the same
    // types in the same order.
    TSaveDialog report(owner);
    SetUpReportDialog(report);
    type->addItems(report.NameFilters());
    // Capturing by reference is fine because the lambda can only run during dialog.exec() below.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getExistingDirectory(
            &dialog, Hr("Mapa za izvještaje elemenata"_w), path->text());
        if (!chosen.isEmpty()) {
            path->setText(chosen);
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(path, 1);
    row->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(Hr("Mapa:"_w), row);
    form->addRow(Hr("Vrsta datoteke:"_w), type);
    form->addRow(buttons);
    dialog.resize(560, dialog.sizeHint().height());
    // A blank folder counts as cancelling, just like the Cancel button.
    if (dialog.exec() != QDialog::Accepted || path->text().trimmed().isEmpty()) {
        return std::nullopt;
    }
    // The combo index is 0-based, while the save dialog's FilterIndex is 1-based, so index 0
    // becomes filter 1.
    return MemberReportsRequest{path->text().trimmed(), type->currentIndex() + 1};
}

}  // namespace

// A set OfficeWarmer takes the place of starting the office.
void ProjectWindow::WarmOffice() {
    if (OfficeWarmer) {
        OfficeWarmer();
    } else {
        office::StartWarmOffice();
    }
}

void ProjectWindow::SummaryReport() {
    if (model_->rowCount() == 0) {
        ShowPlainMessage(this, Hr("Projekt nema nijednog elementa."_w));
        return;
    }
    SetUpReportDialog(SaveDialog);
    // The dialog opens in the project file's folder, or in LastFolder while the project has not
    // been saved.
    const QString folder = file_.isEmpty() ? LastFolder() : QFileInfo(file_).absolutePath();
    SaveDialog.FileName = QDir(folder).filePath(QStringLiteral("Zbirni_izvjestaj"));
    // The office is started before the dialog is shown, so whatever it starts runs while the user
    // picks a name.
    WarmOffice();
    if (!SaveDialog.Execute()) {
        return;
    }
    // The plan decides the final file and its type from the chosen name and filter, and
    // MayWriteReport may still refuse it.
    const report::ExportPlan plan =
        report::PlanExport(platform::ToPath(SaveDialog.FileName), SaveDialog.FilterIndex);
    if (!MayWriteReport(this, plan)) {
        return;
    }
    // The date is read once, so every part of the report shows the same day.
    const std::string date = platform::ShortDateText();
    const report::WordExportResult done = ExportDocument(plan, [&](const fs::path& rtf) {
        project::WriteSummaryReport(model_->Project(), model_->Results(), date, rtf);
    });
    // The fallback is reported, and the document that was actually written is still opened.
    if (!done.converted) {
        ShowPlainMessage(this, WordFallbackMessage(done.file));
    }
    OpenDocument(platform::FromPath(done.file));
}

void ProjectWindow::MemberReports() {
    if (model_->rowCount() == 0) {
        ShowPlainMessage(this, Hr("Projekt nema nijednog elementa."_w));
        return;
    }
    // The folder proposed for the member reports is chosen the same way as the summary report's
    // folder.
    const QString start = file_.isEmpty() ? LastFolder() : QFileInfo(file_).absolutePath();
    WarmOffice();
    // A set MemberReportsChooser takes the place of the folder dialog.
    const std::optional<MemberReportsRequest> request =
        MemberReportsChooser ? MemberReportsChooser(start) : AskMemberReports(this, start);
    if (!request) {
        return;
    }
    const fs::path folder = platform::ToPath(request->folder);
    // The file type's extension, as the save dialog's type would complete a bare name.
    const std::string extension =
        report::PlanExport(folder / "x", request->filterIndex).reportFile.extension().string();
    // The row count is read once, so the loop and the progress range agree.
    const int count = model_->rowCount();
    QProgressDialog progress(Hr("Pisanje izvještaja elemenata…"_w), Hr("Odustani"_w), 0, count,
                             this);
    // With a window-modal dialog shown at once, the project window takes no input while the
    // reports are written.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    const std::string date = platform::ShortDateText();
    int written = 0;
    int failed = 0;
    int fellBack = 0;
    for (int row = 0; row < count; ++row) {
        progress.setValue(row);
        // Only between two members: the file in hand is always finished first.
        if (progress.wasCanceled()) {
            break;
        }
        const project::MemberResult& result = model_->Result(row);
        // A member whose calculation failed gets no file and is only counted.
        if (!result.ok) {
            ++failed;
            continue;
        }
        const calc::GoverningCover cover{result.classes, result.governing, result.record};
        const auto heading = project::MemberReportHeading(model_->Project(), std::size_t(row));
        // The stem comes from the member's oznaka, and a file already in the folder is never
        // overwritten: two members named "S1" get "S1" and "S1 (2)".
        const fs::path claimed = ClaimMemberReportFile(
            folder,
            MemberFileStem(model_->Project().members[static_cast<std::size_t>(row)].oznaka, row),
            extension);
        std::error_code ec;
        report::WordExportResult done;
        try {
            done = ExportDocument(report::PlanExport(claimed, request->filterIndex),
                                  [&](const fs::path& rtf) {
                                      report::WriteCalculationReport(cover, date, heading, rtf);
                                  });
        } catch (...) {
            // Only the current member's empty placeholder is removed; the files finished before it
            // stay, and the exception goes on to the caller.
            fs::remove(claimed, ec);  // the empty file that held the name
            throw;
        }
        // When the conversion fell back, the claimed name is dropped and the member is counted
        // among those saved as RTF, while still counting as written.
        if (!done.converted) {
            fs::remove(claimed, ec);
            ++fellBack;
        }
        ++written;
    }
    // This is read before setValue(count), because reaching the maximum resets the dialog, and the
    // reset clears its cancelled flag.
    const bool cancelled = progress.wasCanceled();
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
        message += Hr("\nWord nije dostupan; spremljeno kao RTF: "_w) + QString::number(fellBack);
    }
    ShowPlainMessage(this, message);
}

}  // namespace ui
