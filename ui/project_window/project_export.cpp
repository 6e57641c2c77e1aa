// The project window's results export: the member table with its result columns as an .xlsx
// workbook or as CSV, written by the project document.
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <filesystem>

#include "platform/file_names.h"
#include "text/literal.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/document_export.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"

namespace ui {
namespace {

using namespace text::literals;

// The file types of the dialog, in its order, and their endings.
constexpr const char* kEndings[] = {".xlsx", ".csv"};

// The name with the ending of the type picked (1-based filter index): a name that has another
// ending, or none, gets it appended, so that the type chosen is the type written.
QString WithEnding(const QString& name, int filterIndex) {
    const int at = filterIndex == 2 ? 1 : 0;
    const QString ending = QString::fromLatin1(kEndings[at]);
    return name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
}

}  // namespace

void ProjectWindow::ExportResults() {
    if (model_->rowCount() == 0) {
        ShowPlainMessage(this, Hr("Projekt nema nijednog elementa."_w));
        return;
    }
    SaveDialog.Filter =
        Hr("Radna knjiga Excel (*.xlsx)|*.xlsx|CSV tablica s rezultatima (*.csv)|*.csv"_w);
    SaveDialog.FilterIndex = 1;
    SaveDialog.DefaultExt = QStringLiteral("xlsx");
    const QString folder = file_.isEmpty() ? LastFolder() : QFileInfo(file_).absolutePath();
    const QString stem = file_.isEmpty() ? Hr("projekt"_w) : QFileInfo(file_).completeBaseName();
    SaveDialog.FileName = QDir(folder).filePath(stem + Hr("-rezultati.xlsx"_w));
    SaveDialog.Options |= TSaveDialog::ofOverwritePrompt;
    if (!SaveDialog.Execute()) {
        return;
    }
    const QString file = WithEnding(SaveDialog.FileName, SaveDialog.FilterIndex);
    const std::filesystem::path path = platform::ToPath(file);
    // The dialog asked about the name as typed; a name given its ending may hit another file.
    if (file != SaveDialog.FileName && !MayReplaceFile(this, path)) {
        return;
    }
    try {
        model_->Document().WriteResults(path);
    } catch (const std::exception& e) {
        ShowErrorMessage(this, QString::fromUtf8(e.what()));
        return;
    }
    statusBar()->showMessage(Hr("Rezultati zapisani: "_w) + file, 5000);
}

}  // namespace ui
