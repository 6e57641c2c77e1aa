// The project window and the building's IFC model: a table read from a model, the covers
// written back into a copy of it.
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTableView>
#include <QUndoStack>

#include <random>
#include <string>

#include "ifc/concrete_elements.h"
#include "ifc/ifc_error.h"
#include "ifc/patch.h"
#include "ifc/step_file.h"
#include "platform/file_names.h"
#include "platform/version.h"
#include "project/ifc_members.h"
#include "project/table_io.h"
#include "text/literal.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"

namespace ui {
namespace {

using namespace text::literals;

const char* const kModelFilter = "IFC model (*.ifc *.ifczip);;Sve datoteke (*)";

}  // namespace

// Asks about unsaved changes before anything else, because a successful import replaces the
// project in hand.
void ProjectWindow::ImportIfcModel() {
    if (!MaybeSave()) {
        return;
    }
    const QString file = desktop_.ChooseFileToOpen(this, Hr("Uvezi iz IFC modela"_w), LastFolder(),
                                                   QString::fromLatin1(kModelFilter));
    if (file.isEmpty()) {
        return;
    }
    // Reading, converting and summarising all happen inside the try, and the model is changed only
    // after all three succeed, so a model that fails to open or convert leaves the current project
    // as it was. The elements are turned into the same CSV text that ParseTable reads from a table
    // file, so an imported project follows the same cell rules as one opened from disk.
    project::Project project;
    std::string summary;
    try {
        const ifc::ConcreteElements model =
            ifc::ReadConcreteElements(ifc::StepFile::Open(platform::ToPath(file)));
        project =
            project::ParseTable(project::FormatIfcTableCsv(project::IfcMemberRows(model)), false);
        summary = project::IfcImportSummary(model);
    } catch (const std::exception& e) {
        ShowPlainMessage(this, QString::fromUtf8(e.what()));
        return;
    }
    // The undo history is cleared because its commands refer to the replaced members. file_ is
    // cleared so that Save goes to SaveAs and asks for a new name instead of writing over the IFC
    // file.
    model_->SetProject(std::move(project));
    undo_->clear();
    file_.clear();
    UpdateTitle();
    if (model_->rowCount() > 0) {
        table_->setCurrentIndex(ViewIndex(0, ProjectModel::Oznaka));
    }
    ShowPlainMessage(this, QString::fromUtf8(summary.c_str()));
}

// The model to read is picked first. The output name defaults to the same folder with "-sloj.ifc"
// after the stem, so the input model is replaced only if the user picks its name.
void ProjectWindow::WriteIntoIfcModel() {
    if (model_->rowCount() == 0) {
        ShowPlainMessage(this, Hr("Projekt nema nijednog elementa."_w));
        return;
    }
    const QString input =
        desktop_.ChooseFileToOpen(this, Hr("IFC model u koji se upisuju zaštitni slojevi"_w),
                                  LastFolder(), QString::fromLatin1(kModelFilter));
    if (input.isEmpty()) {
        return;
    }
    SaveDialog.Filter = Hr("IFC model (*.ifc)|*.ifc"_w);
    SaveDialog.FilterIndex = 1;
    SaveDialog.DefaultExt = QStringLiteral("ifc");
    const QFileInfo source(input);
    SaveDialog.FileName = source.dir().filePath(source.completeBaseName() + Hr("-sloj.ifc"_w));
    SaveDialog.Options |= TSaveDialog::ofOverwritePrompt;
    if (!SaveDialog.Execute()) {
        return;
    }
    // The plan is built from the model's current results. leftOut holds member indexes and
    // reasons, and each is told with that member's oznaka.
    const project::IfcCoverPlan plan = project::PlanIfcCovers(model_->Project(), model_->Results());
    std::string told;
    for (const auto& [member, reason] : plan.leftOut) {
        told += model_->Project().members[member].oznaka + ": " + reason +
                ", ne upisuje se.\n";
    }
    // The last option is a 64-bit value made from two 32-bit draws of std::random_device, the
    // first as the high half and the second as the low half.
    std::random_device seed;
    const ifc::PatchOptions options{ifc::LocalTimeStamp(),
                                    std::string("Valdorin sloj betona ") + platform::kVersion,
                                    (std::uint64_t{seed()} << 32) | seed()};
    try {
        // The model is opened inside the try, so a read, patch or write failure shows its message
        // and no status line.
        const ifc::StepFile model = ifc::StepFile::Open(platform::ToPath(input));
        const ifc::PatchResult patched = ifc::PatchCovers(model, plan.updates, options);
        for (const std::string& id : patched.notFound) {
            told += "ifc_guid " + id + " nije betonski element modela; ne upisuje se.\n";
        }
        ifc::WritePatchedModel(platform::ToPath(input), platform::ToPath(SaveDialog.FileName),
                               patched.bytes);
        // The count written excludes the ids the patch did not find. For example, 12 planned
        // updates with 2 not found are told as 10 elements.
        told += "U IFC model upisani zaštitni slojevi " +
                std::to_string(plan.updates.size() - patched.notFound.size()) + " elemenata.";
    } catch (const std::exception& e) {
        ShowErrorMessage(this, QString::fromUtf8(e.what()));
        return;
    }
    // Both the skipped members and the count are shown together in a single message after the
    // status line.
    statusBar()->showMessage(Hr("IFC model zapisan: "_w) + SaveDialog.FileName, 5000);
    ShowPlainMessage(this, QString::fromUtf8(told.c_str()));
}

}  // namespace ui
