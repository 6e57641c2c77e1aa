// The project window's file commands: new, open, save, the unsaved-changes question, and the
// last folder and recent files kept in the settings.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QUndoStack>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding.h"
#include "platform/file_names.h"
#include "project/table_io.h"
#include "project/workbook_reader.h"
#include "text/file_io.h"
#include "text/literal.h"
#include "ui/project_window/background_task.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/project_window/save_changes_box.h"
#include "ui/shared/document_export.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"
#include "ui/shared/question_box.h"

namespace ui {
namespace {

using namespace text::literals;

const QString kLastFolderKey = QStringLiteral("projekt/zadnjaMapa");
const QString kRecentKey = QStringLiteral("projekt/nedavneDatoteke");
constexpr int kRecentCount = 8;

// A table read but never written in its own form: JSON, or a workbook, which a CSV must not
// take the place of.
bool IsJsonName(const QString& file) {
    return file.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ||
           project::IsWorkbookName(platform::ToPath(file));
}

}  // namespace

void ProjectWindow::NewProject() {
    if (!MaybeSave()) {
        return;
    }
    model_->SetProject({});
    undo_->clear();
    file_.clear();
    UpdateTitle();
}

void ProjectWindow::OpenProject() {
    if (!MaybeSave()) {
        return;
    }
    const QString file = desktop_.ChooseFileToOpen(
        this, Hr("Otvori projekt"_w), LastFolder(),
        Hr("Tablice elemenata (*.csv *.json *.xlsx *.ods);;CSV tablica (*.csv);;"
           "JSON (*.json);;Radna knjiga (*.xlsx *.ods);;Sve datoteke (*)"_w));
    if (!file.isEmpty()) {
        LoadFile(file);
    }
}

bool ProjectWindow::LoadFile(const QString& file) {
    // A large table takes seconds to read and calculate: off the window's thread, with its
    // progress; "Odustani" leaves the project in hand as it was.
    project::Project project;
    std::vector<int> rows;
    std::vector<project::MemberResult> results;
    std::optional<std::string> refused;
    NamedParameters named;
    const bool whole =
        RunInBackground(this, Hr("Otvaranje tablice…"_w), [&](TaskProgress& progress) {
            try {
                project::TableRows read = project::ReadTableRows(platform::ToPath(file));
                project = std::move(read.project);
                rows = std::move(read.rows);
            } catch (const project::TableError& e) {
                refused = e.what();
                return;
            }
            named = ReadNamedParameters(project, file);
            progress.total = static_cast<int>(project.members.size());
            results =
                ProjectModel::CalculateMembers(project, named.parameters, [&progress](int done) {
                    progress.done = done;
                    return !progress.cancelled;
                });
        });
    if (refused) {
        ShowPlainMessage(this, QString::fromUtf8(refused->c_str()));
        return false;
    }
    if (!whole || results.size() != project.members.size()) {
        return false;
    }
    if (named.error) {
        TellUnreadableParameters(*named.error);
    }
    model_->SetProject(std::move(project), std::move(named.parameters), std::move(results),
                       std::move(rows));
    undo_->clear();
    file_ = QFileInfo(file).absoluteFilePath();
    RememberFile(file_);
    UpdateTitle();
    if (model_->rowCount() > 0) {
        table_->setCurrentIndex(ViewIndex(0, ProjectModel::Oznaka));
    }
    return true;
}

bool ProjectWindow::Save() {
    // A JSON table or a workbook is read but written only as CSV: its name is asked for anew.
    if (file_.isEmpty() || IsJsonName(file_)) {
        return SaveAs();
    }
    return WriteFile(file_);
}

bool ProjectWindow::SaveAs() {
    SaveDialog.Filter = Hr("CSV tablica (*.csv)|*.csv"_w);
    SaveDialog.FilterIndex = 1;
    SaveDialog.DefaultExt = QStringLiteral("csv");
    const QFileInfo current(file_);
    SaveDialog.FileName =
        file_.isEmpty()
            ? QDir(LastFolder()).filePath(Hr("projekt.csv"_w))
            : current.dir().filePath(current.completeBaseName() + QStringLiteral(".csv"));
    // The window's own replace question below, in place of the file dialog's.
    SaveDialog.Options &= ~TSaveDialog::ofOverwritePrompt;
    if (!SaveDialog.Execute() || !MayReplaceFile(this, platform::ToPath(SaveDialog.FileName))) {
        return false;
    }
    return WriteFile(SaveDialog.FileName);
}

// The CSV goes to disk whole or not at all; a failure is told and the project stays unsaved.
bool ProjectWindow::WriteFile(const QString& file) {
    KeepParametersNameFor(file);
    try {
        text::WriteFileSafely(platform::ToPath(file), project::FormatCsv(model_->Project()));
    } catch (const std::exception& e) {
        ShowErrorMessage(this, QString::fromUtf8(e.what()));
        return false;
    }
    undo_->setClean();
    // The file now holds the members without blank rows: messages name its rows.
    model_->NumberRowsAsWritten();
    file_ = QFileInfo(file).absoluteFilePath();
    RememberFile(file_);
    UpdateTitle();
    statusBar()->showMessage(Hr("Spremljeno: "_w) + file_, 5000);
    return true;
}

bool ProjectWindow::MaybeSave() {
    if (!IsModified()) {
        return true;
    }
    const QString name = file_.isEmpty() ? Hr("novi projekt"_w) : QFileInfo(file_).fileName();
    const QString question =
        Hr("Projekt „"_w) + name + Hr("“ ima promjene koje nisu spremljene.\nSpremiti ih?"_w);
    switch (AskSaveChanges(this, question)) {
        case SaveChoice::Save:
            return Save();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            break;
    }
    return false;
}

QString ProjectWindow::LastFolder() const {
    const QString folder = settings_->value(kLastFolderKey).toString();
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QStringList ProjectWindow::RecentFiles() const {
    return settings_->value(kRecentKey).toStringList();
}

void ProjectWindow::RememberFile(const QString& file) {
    QStringList recent = RecentFiles();
    recent.removeAll(file);
    recent.prepend(file);
    while (recent.size() > kRecentCount) {
        recent.removeLast();
    }
    settings_->setValue(kRecentKey, recent);
    settings_->setValue(kLastFolderKey, QFileInfo(file).absolutePath());
    UpdateRecentMenu();
}

void ProjectWindow::UpdateRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = RecentFiles();
    recentMenu_->setEnabled(!recent.isEmpty());
    for (int i = 0; i < recent.size(); ++i) {
        const QString file = recent[i];
        QAction* action = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(file).fileName()));
        action->setToolTip(file);
        action->setData(file);
        connect(action, &QAction::triggered, this, [this, file] {
            if (!MaybeSave()) {
                return;
            }
            if (!QFileInfo::exists(file)) {
                ShowPlainMessage(this, Hr("Datoteka „"_w) + file + Hr("“ više ne postoji."_w));
                QStringList left = RecentFiles();
                left.removeAll(file);
                settings_->setValue(kRecentKey, left);
                // Rebuilt once this action's signal has been delivered.
                QMetaObject::invokeMethod(
                    this, [this] { UpdateRecentMenu(); }, Qt::QueuedConnection);
                return;
            }
            LoadFile(file);
        });
    }
}

}  // namespace ui
