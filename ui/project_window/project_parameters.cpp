// The project window's design parameter set: the file the table's parametri row names, read
// when the table is opened; a file chosen in the window or the built-in set, each change one
// undo step; the set in force named in the status bar; the comparison of both editions shown
// on demand.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QUndoStack>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/encoding.h"
#include "platform/file_names.h"
#include "project/edition_compare.h"
#include "project/table_io.h"
#include "text/literal.h"
#include "ui/project_window/project_commands.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/command_guard.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"
#include "ui/shared/wait_cursor.h"

namespace ui {
namespace {

using namespace text::literals;

// The name a table keeps for a parameter file: the bare file name when it lies in the table's
// own folder, else the whole path.
std::string ParametersName(const QString& parametersFile, const QString& tableFile) {
    const QFileInfo set(parametersFile);
    if (!tableFile.isEmpty() && set.absoluteDir() == QFileInfo(tableFile).absoluteDir()) {
        return set.fileName().toStdString();
    }
    return set.absoluteFilePath().toStdString();
}

}  // namespace

QMenu* ProjectWindow::BuildParametersMenu() {
    auto* menu = new QMenu(Hr("P&arametri"_w), this);
    menu->setObjectName(QStringLiteral("MenuParametri"));
    QAction* choose = menu->addAction(Hr("&Odaberi datoteku parametara…"_w));
    choose->setObjectName(QStringLiteral("ActParametri"));
    connect(choose, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { ChooseParameters(); }); });
    QAction* builtIn = menu->addAction(Hr("&Ugrađene vrijednosti (EN 1992-1-1)"_w));
    builtIn->setObjectName(QStringLiteral("ActUgradeniParametri"));
    connect(builtIn, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { UseBuiltInParameters(); }); });
    for (const std::int32_t izdanje : {calc::kEdition2004, calc::kEdition2023}) {
        QAction* edition =
            menu->addAction(Hr("Ugrađeni skup: "_w) +
                            QString::fromStdString(calc::EditionParameters(izdanje)->naziv));
        edition->setObjectName(QStringLiteral("ActIzdanje%1").arg(izdanje));
        connect(edition, &QAction::triggered, this, [this, izdanje] {
            RunGuarded(this, [this, izdanje] { UseEditionParameters(izdanje); });
        });
    }
    menu->addSeparator();
    // The caption of the main window's comparison.
    QAction* compare = menu->addAction(Hr("Usporedi &izdanja"_w));
    compare->setObjectName(QStringLiteral("ActUsporediIzdanja"));
    compare->setCheckable(true);
    compare->setToolTip(Hr("Stupci c_nom po izdanjima 2004 i 2023, razlika i veći sloj"_w));
    connect(compare, &QAction::toggled, this,
            [this](bool on) { RunGuarded(this, [this, on] { ShowComparison(on); }); });
    parametersLabel_ = new QLabel(this);
    parametersLabel_->setObjectName(QStringLiteral("LblParametri"));
    statusBar()->addPermanentWidget(parametersLabel_);
    connect(model_, &ProjectModel::ParametersChanged, this, [this] { UpdateParametersLabel(); });
    UpdateParametersLabel();
    return menu;
}

void ProjectWindow::ShowComparison(bool on) {
    {
        const WaitCursor wait;
        model_->SetComparison(on);
    }
    if (on) {
        const int widths[] = {105, 105, 135, 105};
        for (int c = ProjectModel::Cnom2004; c < ProjectModel::kComparisonEnd; ++c) {
            table_->setColumnWidth(c, widths[c - ProjectModel::Cnom2004]);
        }
    }
}

void ProjectWindow::ChooseParameters() {
    const QString folder = file_.isEmpty() ? LastFolder() : QFileInfo(file_).absolutePath();
    const QString file =
        desktop_.ChooseFileToOpen(this, Hr("Odaberi datoteku parametara"_w), folder,
                                  Hr("Parametri (*.json);;Sve datoteke (*)"_w));
    if (!file.isEmpty()) {
        UseParametersFile(file);
    }
}

bool ProjectWindow::UseParametersFile(const QString& file) {
    calc::ParameterReading reading = calc::ReadParameters(platform::ToPath(file));
    if (!reading.parameters) {
        ShowPlainMessage(
            this, Hr(reading.error) + Hr("\n\nSkup parametara projekta nije promijenjen."_w));
        return false;
    }
    undo_->push(new SetParametersCommand(
        *model_, ParametersName(file, file_),
        std::make_shared<const calc::DesignParameters>(std::move(*reading.parameters))));
    return true;
}

void ProjectWindow::UseBuiltInParameters() {
    if (model_->Project().parametri.empty() && !model_->Parameters()) {
        return;
    }
    undo_->push(new SetParametersCommand(*model_, {}, nullptr));
}

// The built-in set of an edition: the table keeps it as its izdanje row, without a parametri
// file, so that it opens again under the same edition.
void ProjectWindow::UseEditionParameters(std::int32_t izdanje) {
    const std::string row = std::to_string(izdanje);
    if (model_->Project().parametri.empty() && model_->Project().izdanje == row) {
        return;
    }
    undo_->push(new SetParametersCommand(*model_, {}, calc::EditionParameters(izdanje), row));
}

void ProjectWindow::TellUnreadableParameters(const std::string& error) {
    ShowPlainMessage(this,
                     Hr("Tablica navodi datoteku parametara koja se ne može upotrijebiti:\n"_w) +
                         QString::fromStdString(error) +
                         Hr("\n\nTablica je otvorena s ugrađenim parametrima (EN 1992-1-1 "
                            "preporučene vrijednosti). Redak „parametri“ ostaje u tablici; "
                            "drugi skup odabire se u izborniku Parametri."_w));
}

void ProjectWindow::UpdateParametersLabel() {
    const calc::DesignParameters& set = calc::ParametersOf(model_->Parameters());
    const std::string& named = model_->Project().parametri;
    QString text = Hr("Parametri: "_w) + QString::fromStdString(set.naziv);
    // A 2023 set whose name does not name its edition is told by the edition.
    const std::string edition = calc::EditionName(set.izdanje);
    if (set.izdanje == calc::kEdition2023 && set.naziv.find(edition) == std::string::npos) {
        text += QStringLiteral(" (") + QString::fromStdString(edition) + QLatin1Char(')');
    }
    QString tip;
    if (!model_->Parameters() && !named.empty()) {
        text += Hr(" (datoteka „"_w) + QString::fromStdString(named) + Hr("“ nije pročitana)"_w);
    } else if (!named.empty()) {
        tip = Hr("Datoteka: "_w) + QString::fromStdString(named);
    } else {
        tip = Hr("Ugrađeni skup parametara"_w);
    }
    for (const std::string& line : calc::ParameterDifferences(set)) {
        tip += QLatin1Char('\n') + Hr(line);
    }
    parametersLabel_->setText(text);
    parametersLabel_->setToolTip(tip);
}

// A relative parameter file name is read from the table's folder: saved into another folder,
// the table names the same file by its whole path.
void ProjectWindow::KeepParametersNameFor(const QString& file) {
    const project::Project& project = model_->Project();
    if (project.parametri.empty() || file_.isEmpty()) {
        return;
    }
    const std::filesystem::path before = project::ParametersFile(project, platform::ToPath(file_));
    const std::filesystem::path after =
        project::ParametersFile(project, platform::ToPath(QFileInfo(file).absoluteFilePath()));
    if (before != after) {
        model_->RenameParameters(before.string());
    }
}

}  // namespace ui
