/*
 * Carries out what the windows ask of the desktop. Each method either hands the call to Qt, the
 * platform data-file functions or the office start-up, or builds and runs a small modal dialog
 * itself. Every method is virtual, so a window holding a DesktopServices reference reaches these
 * versions only when it was given the object that RealDesktop returns.
 */
#include "ui/shared/desktop_services.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "office/warm_office.h"
#include "platform/data_files.h"
#include "text/literal.h"
#include "ui/shared/TSaveDialog.h"
#include "ui/shared/export_dialogs.h"
#include "ui/shared/hr_text.h"

namespace ui {

using namespace text::literals;

void DesktopServices::OpenDocument(const QString& file) {
    // A file URL keeps the name out of any command line: the launcher gets it percent-encoded.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool DesktopServices::OpenPdfAtPage(const QString& file, int page) {
    QProcess query;
    // xdg-mime names the desktop entry that opens PDFs; a run that takes longer than 3000 ms or
    // exits non-zero gives false before any viewer is started.
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/pdf")});
    if (!query.waitForFinished(3000) || query.exitCode() != 0) {
        return false;
    }
    // Lowercased so the viewer names below match whatever case the desktop entry uses.
    const QString viewer = QString::fromUtf8(query.readAllStandardOutput()).trimmed().toLower();
    // The caller counts pages from 0 and the viewers from 1: page 4 is passed as "5".
    const QString number = QString::number(page + 1);
    QString program;
    QStringList arguments;
    if (viewer.contains(QStringLiteral("evince")) || viewer.contains(QStringLiteral("atril"))) {
        // Evince and Atril share one argument form; the name found in the entry picks which
        // program runs.
        program = viewer.contains(QStringLiteral("evince")) ? QStringLiteral("evince")
                                                            : QStringLiteral("atril");
        arguments = {QStringLiteral("--page-label=") + number, file};
    } else if (viewer.contains(QStringLiteral("okular"))) {
        program = QStringLiteral("okular");
        arguments = {QStringLiteral("--page"), number, file};
    } else if (viewer.contains(QStringLiteral("zathura"))) {
        program = QStringLiteral("zathura");
        arguments = {QStringLiteral("--page=") + number, file};
    }
    // An unknown viewer leaves program empty and skips the PATH search, so the result is false; so
    // is a viewer named in the entry but not found on PATH.
    const QString executable =
        program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
    // startDetached does not wait for the viewer; false only when the process cannot be started.
    return !executable.isEmpty() && QProcess::startDetached(executable, arguments);
}

void DesktopServices::WarmOffice() {
    office::StartWarmOffice();
}

QStringList DesktopServices::DataFolders() const {
    return platform::DataFolders();
}

QString DesktopServices::ChooseFileToOpen(QWidget* owner, const QString& caption,
                                          const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

// The file types are the report save dialog's.
std::optional<ReportFolderChoice> DesktopServices::ChooseReportFolder(QWidget* owner,
                                                                      const QString& folder) {
    // The dialog lives on the stack and every widget is parented to it, so all of them go when the
    // function returns.
    QDialog dialog(owner);
    dialog.setWindowTitle(Hr("Izvještaji elemenata"_w));
    auto* path = new QLineEdit(folder, &dialog);
    auto* browse = new QPushButton(Hr("Odaberi…"_w), &dialog);
    auto* type = new QComboBox(&dialog);
    // This save dialog is set up only to read the report export's name filters, so the combo lists
    // the same file types in the same order.
    TSaveDialog report(owner);
    SetUpReportDialog(report);
    type->addItems(report.NameFilters());
    // Captures dialog and path by reference, which holds because the button can only be clicked
    // while exec below runs.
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
    // Width fixed at 560; the height comes from the layout.
    dialog.resize(560, dialog.sizeHint().height());
    // A folder of only spaces counts the same as a cancel.
    if (dialog.exec() != QDialog::Accepted || path->text().trimmed().isEmpty()) {
        return std::nullopt;
    }
    // The combo counts from 0 and the save dialog's FilterIndex from 1: the first entry (RTF)
    // gives 1, the fourth (PDF) gives 4.
    return ReportFolderChoice{path->text().trimmed(), type->currentIndex() + 1};
}

DesktopServices& RealDesktop() {
    // Built on the first call and kept until the program ends, so every caller shares this one
    // object.
    static DesktopServices desktop;
    return desktop;
}

}  // namespace ui
