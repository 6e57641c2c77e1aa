// The window's further inputs: the "Dodatni uvjeti" dialog and its "Dodatno" line, and the
// parameter set in force, chosen from a file and remembered between runs.

#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include "calc/parameters.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "text/literal.h"
#include "ui/main_window/UnitC1.h"
#include "ui/main_window/further_dialog.h"
#include "ui/main_window/program_settings.h"
#include "ui/shared/command_guard.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"
#include "ui_UnitC1.h"

using namespace text::literals;

namespace {

// Where the chosen parameter file is remembered (the user's settings of the program).
constexpr const char* kParameterKey = "parametri/datoteka";
// Where the chosen built-in set of an edition (2004 or 2023) is remembered.
constexpr const char* kEditionKey = "parametri/izdanje";

using mainwin::ProgramSettings;

}  // namespace

void TForm1::BindFurtherCommands() {
    connect(ui_->BtnDodatno, &QAbstractButton::clicked, this,
            [this] { ui::RunGuarded(this, [this] { BtnDodatnoClick(ui_->BtnDodatno); }); });
    auto* menu = new QMenu(this);
    QAction* choose = menu->addAction(ui::Hr("Odaberi datoteku skupa parametara…"_w));
    QAction* builtIn = menu->addAction(ui::Hr("Ugrađeni skup: "_w) +
                                       QString::fromStdString(calc::BuiltInParameters().naziv));
    for (const std::int32_t izdanje : {calc::kEdition2004, calc::kEdition2023}) {
        QAction* edition =
            menu->addAction(ui::Hr("Ugrađeni skup: "_w) +
                            QString::fromStdString(calc::EditionParameters(izdanje)->naziv));
        connect(edition, &QAction::triggered, this, [this, izdanje] {
            ui::RunGuarded(this, [this, izdanje] { UseEditionParameters(izdanje); });
        });
    }
    connect(choose, &QAction::triggered, this,
            [this] { ui::RunGuarded(this, [this] { ChooseParameterFile(); }); });
    connect(builtIn, &QAction::triggered, this,
            [this] { ui::RunGuarded(this, [this] { UseBuiltInParameters(); }); });
    ui_->BtnParametri->setMenu(menu);
    // The bundle in the "Dodatno" line names the bar diameter as typed.
    connect(ui_->EdBarDiameter, &QLineEdit::textChanged, this, [this] { ShowFurtherConditions(); });
    ShowFurtherConditions();
}

void TForm1::BtnDodatnoClick(QObject* /*Sender*/) {
    TFurtherDialog& dialog = FurtherDialog();
    dialog.ShowEdition(calc::ParametersOf(parameters_).izdanje);
    dialog.Load(further_);
    if (dialog.exec() == QDialog::Accepted) {
        SetFurtherConditions(dialog.Read());
    }
}

void TForm1::SetFurtherConditions(const mainwin::FurtherConditions& f) {
    if (f == further_) {
        return;
    }
    further_ = f;
    ClearResults();
    ShowFurtherConditions();
    UpdateStrengthOption();
}

void TForm1::ShowFurtherConditions() {
    const QString line = mainwin::SummaryLine(further_, ui_->EdBarDiameter->text());
    ui_->LblDodatno->setText(line);
    mainwin::FitTextIntoBox(ui_->LblDodatno, font());
}

void TForm1::ShowParameterSet() {
    // The button "Parametri…" stands before the label: the label names the set only.
    const QString text = QString::fromStdString(calc::ParametersOf(parameters_).naziv);
    ui_->LblParametri->setText(ui_->LblParametri->fontMetrics().elidedText(
        text, Qt::ElideRight, ui_->LblParametri->width()));
    ui_->LblParametri->setToolTip(
        parameterFile_.isEmpty() ? text : text + QStringLiteral("\n") + parameterFile_);
}

void TForm1::ChooseParameterFile() {
    const QString folder = parameterFile_.isEmpty() ? QString() : QFileInfo(parameterFile_).path();
    const QString file =
        desktop_.ChooseFileToOpen(this, ui::Hr("Skup parametara"), folder,
                                  ui::Hr("Skup parametara (*.json);;Sve datoteke (*)"));
    if (!file.isEmpty()) {
        UseParameterFile(file);
    }
}

bool TForm1::UseParameterFile(const QString& file) {
    calc::ParameterReading reading = calc::ReadParameters(platform::ToPath(file));
    if (!reading.parameters) {
        ui::ShowPlainMessage(this, ui::Hr(reading.error));
        return false;
    }
    parameters_ = std::make_shared<const calc::DesignParameters>(std::move(*reading.parameters));
    parameterFile_ = file;
    ProgramSettings().setValue(QString::fromLatin1(kParameterKey), file);
    ProgramSettings().remove(QString::fromLatin1(kEditionKey));
    ParameterSetChanged();
    return true;
}

void TForm1::UseBuiltInParameters() {
    parameters_.reset();
    parameterFile_.clear();
    ProgramSettings().remove(QString::fromLatin1(kParameterKey));
    ProgramSettings().remove(QString::fromLatin1(kEditionKey));
    ParameterSetChanged();
}

void TForm1::UseEditionParameters(std::int32_t izdanje) {
    auto set = calc::EditionParameters(izdanje);
    if (!set) {
        return;
    }
    parameters_ = std::move(set);
    parameterFile_.clear();
    ProgramSettings().remove(QString::fromLatin1(kParameterKey));
    ProgramSettings().setValue(QString::fromLatin1(kEditionKey), izdanje);
    ParameterSetChanged();
}

void TForm1::ParameterSetChanged() {
    ClearResults();
    ShowParameterSet();
    ShowDeltaCdevOfSet();
    ShowEditionOfSet();
    UpdateStrengthOption();
}

// The window's 100-year box is the 2004 edition's; under 2023 the service life is chosen in the
// further conditions.
void TForm1::ShowEditionOfSet() {
    ui_->ChkLife100->setEnabled(calc::ParametersOf(parameters_).izdanje != calc::kEdition2023);
}

// A remembered file that can no longer be read is said once the window runs; the built-in set
// is then in force and the file stays remembered, for a drive that comes back.
void TForm1::RestoreParameterSet() {
    const QString file = ProgramSettings().value(QString::fromLatin1(kParameterKey)).toString();
    if (!file.isEmpty()) {
        calc::ParameterReading reading = calc::ReadParameters(platform::ToPath(file));
        if (reading.parameters) {
            parameters_ =
                std::make_shared<const calc::DesignParameters>(std::move(*reading.parameters));
            parameterFile_ = file;
        } else {
            const QString message =
                ui::Hr(reading.error + std::string("\r\nKoristi se ugrađeni skup parametara."_w));
            QTimer::singleShot(0, this, [this, message] { ui::ShowPlainMessage(this, message); });
        }
    } else if (const int izdanje =
                   ProgramSettings().value(QString::fromLatin1(kEditionKey)).toInt()) {
        parameters_ = calc::EditionParameters(izdanje);
    }
    ShowParameterSet();
    ShowDeltaCdevOfSet();
    ShowEditionOfSet();
}

// The Δc,dev field shows the value of the set in force, unless it holds a value the user typed
// in place of the last set's (an empty field counts as the set's): what the user typed is kept.
void TForm1::ShowDeltaCdevOfSet() {
    const QString ofSet = QString::number(calc::ParametersOf(parameters_).dcDev);
    const QString shown = ui_->EdDeltaCdev->text().trimmed();
    if (shown.isEmpty() || shown == deltaCdevOfSet_) {
        ui_->EdDeltaCdev->setText(ofSet);
    }
    deltaCdevOfSet_ = ofSet;
}

// Built on first use: the window's start does not pay for a dialog it may never show.
TFurtherDialog& TForm1::FurtherDialog() {
    if (furtherDialog_ == nullptr) {
        furtherDialog_ = new TFurtherDialog(this);
    }
    return *furtherDialog_;
}
