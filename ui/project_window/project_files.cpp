// The project window's file commands: new, open, save, the unsaved-changes question, and the
// last folder and recent files kept in the settings.
#include <QDir>
#include <QFile>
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
#include "project/document.h"
#include "project/table_io.h"
#include "project/table_workbook.h"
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

// The file types "Spremi kao" offers, in the dialog's order, and their endings.
constexpr const char* kTableEndings[] = {".csv", ".xlsx"};

bool IsXlsxName(const QString& file) {
    return file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

// The name with the ending of the type picked (1-based filter index), unless it already ends
// as one of the two types: the type a name says is the type written.
QString WithTableEnding(const QString& name, int filterIndex) {
    for (const char* ending : kTableEndings) {
        if (name.endsWith(QString::fromLatin1(ending), Qt::CaseInsensitive)) {
            return name;
        }
    }
    return name + QString::fromLatin1(kTableEndings[filterIndex == 2 ? 1 : 0]);
}

// A workbook by its name or by the zip archive its bytes begin with, as the table reader
// recognises one.
bool IsWorkbookFile(const QString& file) {
    if (project::IsWorkbookName(platform::ToPath(file))) {
        return true;
    }
    QFile opened(file);
    return opened.open(QIODevice::ReadOnly) &&
           project::LooksLikeWorkbook(opened.read(4).toStdString());
}

bool SameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void ProjectWindow::NewProject() {
    if (!MaybeSave()) {
        return;
    }
    model_->SetProject({});
    undo_->clear();
    file_.clear();
    foreignWorkbook_.clear();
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
    project::Document document;
    std::optional<std::string> refused;
    project::SetChoice set;
    const bool compare = model_->IsComparing();
    const bool whole =
        RunInBackground(this, Hr("Otvaranje tablice…"_w), [&](TaskProgress& progress) {
            try {
                document.Read(platform::ToPath(file));
            } catch (const project::TableError& e) {
                refused = e.what();
                return;
            }
            // The set the table's parametri and izdanje rows name.
            set = document.ChooseSet({}, platform::ToPath(QFileInfo(file).absoluteFilePath()));
            progress.total = static_cast<int>(document.Project().members.size());
            document.Calculate(compare, [&progress](std::size_t done, std::size_t) {
                progress.done = static_cast<int>(done);
                return !progress.cancelled;
            });
        });
    if (refused) {
        ShowPlainMessage(this, QString::fromUtf8(refused->c_str()));
        return false;
    }
    if (!whole || document.CompactResults().size() != document.Project().members.size()) {
        return false;
    }
    if (!set.error.empty()) {
        TellUnreadableParameters(set.error);
    }
    model_->SetDocument(std::move(document));
    undo_->clear();
    file_ = QFileInfo(file).absoluteFilePath();
    foreignWorkbook_ = IsWorkbookFile(file_) ? file_ : QString();
    RememberFile(file_);
    UpdateTitle();
    if (model_->rowCount() > 0) {
        table_->setCurrentIndex(ViewIndex(0, ProjectModel::Oznaka));
    }
    return true;
}

bool ProjectWindow::Save() {
    // A JSON table or a workbook from elsewhere is saved under a name asked for anew; a workbook
    // the window wrote itself is written again in place.
    const bool foreign = SameFile(file_, foreignWorkbook_);
    if (file_.isEmpty() || foreign || (IsJsonName(file_) && !IsXlsxName(file_))) {
        return SaveAs();
    }
    return WriteFile(file_);
}

bool ProjectWindow::SaveAs() {
    SaveDialog.Filter = Hr("CSV tablica (*.csv)|*.csv|Radna knjiga Excel (*.xlsx)|*.xlsx"_w);
    SaveDialog.FilterIndex = 1;
    // The ending follows the type picked (WithTableEnding), not a fixed one.
    SaveDialog.DefaultExt.clear();
    const QFileInfo current(file_);
    SaveDialog.FileName =
        file_.isEmpty()
            ? QDir(LastFolder()).filePath(Hr("projekt.csv"_w))
            : current.dir().filePath(current.completeBaseName() + QStringLiteral(".csv"));
    // The window's own replace question below, in place of the file dialog's.
    SaveDialog.Options &= ~TSaveDialog::ofOverwritePrompt;
    if (!SaveDialog.Execute()) {
        return false;
    }
    const QString file = WithTableEnding(SaveDialog.FileName, SaveDialog.FilterIndex);
    return MayWriteTableTo(file) && WriteFile(file);
}

// A file already there is replaced only when the user says so; the workbook the table came
// from with a question saying what it would lose.
bool ProjectWindow::MayWriteTableTo(const QString& file) {
    if (!SameFile(file, foreignWorkbook_)) {
        return MayReplaceFile(this, platform::ToPath(file));
    }
    return AskYesNo(this, Hr("Radna knjiga „"_w) + QDir::toNativeSeparators(file) +
                              Hr("“ bit će zamijenjena tablicom elemenata.\nFormule i oblikovanje "
                                 "iz nje se ne čuvaju, ni ostali listovi.\nŽelite li je "
                                 "zamijeniti?"_w));
}

// The CSV goes to disk whole or not at all; a failure is told and the project stays unsaved.
bool ProjectWindow::WriteFile(const QString& file) {
    KeepParametersNameFor(file);
    try {
        if (IsXlsxName(file)) {
            project::WriteTableWorkbook(model_->Project(), platform::ToPath(file));
        } else {
            text::WriteFileSafely(platform::ToPath(file), project::FormatCsv(model_->Project()));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(this, QString::fromUtf8(e.what()));
        return false;
    }
    undo_->setClean();
    if (SameFile(file, foreignWorkbook_)) {
        foreignWorkbook_.clear();
    }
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
