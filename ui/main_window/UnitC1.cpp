#include "ui/main_window/UnitC1.h"

#include <QKeySequence>
#include <QPixmap>
#include <QShortcut>

#include <string>
#include <utility>

#include "calc/cover_calculation.h"
#include "calc/edition_compare.h"
#include "calc/governing.h"
#include "calc/lengths.h"
#include "platform/encoding.h"
#include "text/literal.h"
#include "ui/main_window/stretched_drawing.h"
#include "ui/shared/artwork.h"
#include "ui/shared/command_guard.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/manual.h"
#include "ui/shared/message_box.h"
#include "ui/shared/screen_fit.h"
#include "ui_UnitC1.h"

using namespace text::literals;

namespace {

constexpr int kFormLeft = 192;
constexpr int kFormTop = 125;

}  // namespace

TForm1::TForm1(ui::DesktopServices& desktop, QWidget* parent)
    : QWidget(parent), SaveDialog1(this), desktop_(desktop), ui_(std::make_unique<Ui::TForm1>()) {
    ui_->setupUi(this);
    move(kFormLeft, kFormTop);
    // Fitted first, so that the drawing shown is the one the fitted box asks for.
    FitIntoScreen();
    ShowArtwork(ui::LoadHelpGlyph());
    startResultTexts_[0] = ui_->LblResult->text();
    startResultTexts_[1] = ui_->LblResult2->text();
    startResultTexts_[2] = ui_->LblResult3->text();
    startDescriptionFont_ = ui_->LblResult3->font();
    startMinimaFont_ = ui_->LblMinima->font();
    FitLabelsToText();
    BindLayoutEvents();
    // The set in force first: FormCreate's strength option names its reduction class. The
    // layout's Δc,dev is the built-in set's.
    deltaCdevOfSet_ = ui_->EdDeltaCdev->text();
    RestoreParameterSet();
    FormCreate(this);
    BindStaleResults();
    BindKeys();
    BindFurtherCommands();
    BindReportHeading();
}

TForm1::~TForm1() = default;

void TForm1::ShowArtwork(const QImage& helpGlyph) {
    ShowDrawing();
    ui_->SpeedButton1->setIcon(ui::IconFromTwoImageGlyph(helpGlyph));
}

void TForm1::ShowDrawing() {
    // At 96 dpi in its full box the label gets the copy stretched when the program was built;
    // on a screen of more than 96 dpi, or in a box made smaller for a small screen, it
    // stretches the full-size drawing itself (smoothly, as QLabel scales its contents). Either,
    // once shown, stays while it suits: the full-size drawing is decoded once, however often
    // the window is fitted.
    const bool ready = devicePixelRatio() == 1 && ui_->Image1->size() == ui::kDrawingBox;
    const QPixmap& shown = ui_->Image1->pixmap();
    if (!shown.isNull() && (shown.size() == ui::kDrawingBox) == ready) {
        return;
    }
    ui_->Image1->setPixmap(
        QPixmap::fromImage(ready ? ui::BuiltInStretchedDrawing() : ui::LoadExposureDrawing()));
}

// Labels size themselves to their text, as the layout was drawn for; LblResult3 keeps its box
// and wraps inside it.
void TForm1::FitLabelsToText() {
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5,
                          ui_->Label6, ui_->LblResult, ui_->LblResult2}) {
        label->adjustSize();
    }
}

// The bindings the layout makes; every command runs inside the guard, so that an exception
// ends the command with the error box and never reaches Qt's event loop.
void TForm1::BindLayoutEvents() {
    const auto bind = [this](QAbstractButton* button, void (TForm1::*handler)(QObject*)) {
        connect(button, &QAbstractButton::clicked, this, [this, button, handler] {
            ui::RunGuarded(this, [&] { (this->*handler)(button); });
        });
    };
    bind(ui_->BtnCalculate, &TForm1::BtnCalculateClick);
    bind(ui_->BitBtn1, &TForm1::BitBtn1Click);
    bind(ui_->SpeedButton1, &TForm1::SpeedButton1Click);
    bind(ui_->Button1, &TForm1::Button1Click);
    bind(ui_->Button2, &TForm1::Button2Click);
}

// The layout's place and size stay wherever the screen has room for them; on a smaller screen
// (a 1366 x 768 laptop) the window, its frame included once the frame is known, is moved and
// shrunk into the available area, and the drawing shrinks with it (FitDrawingIntoWindow).
void TForm1::FitIntoScreen() {
    ui::FitWindowIntoScreen(*this);
    FitDrawingIntoWindow();
}

// The frame's size is known only once a window manager has framed the shown window, which may
// come after the show: fit once more on showing, and again on the first move or resize that
// finds a frame.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitIntoScreen();
    FitOnceFramed();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FitOnceFramed();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitOnceFramed();
}

void TForm1::FitOnceFramed() {
    if (fittedWithFrame_ || !isVisible() || frameGeometry() == geometry()) {
        return;
    }
    fittedWithFrame_ = true;
    FitIntoScreen();
}

// Any change of the nine inputs makes the shown result stale: it is cleared at once rather
// than left beside inputs it was not calculated from.
void TForm1::BindStaleResults() {
    const auto clear = [this] { ClearResults(); };
    connect(ui_->CbExposure, &QComboBox::currentIndexChanged, this, clear);
    for (QLineEdit* edit : {ui_->EdBarDiameter, ui_->EdDeltaCdev}) {
        connect(edit, &QLineEdit::textChanged, this, clear);
    }
    for (QCheckBox* box :
         {ui_->ChkLife100, ui_->ChkHighConcrete, ui_->Prednapeti, ui_->Temelj1, ui_->Temelj2}) {
        connect(box, &QCheckBox::toggled, this, clear);
    }
}

// F1 opens the manual, Enter anywhere in the window calculates, Ctrl+S writes the report.
// Shortcuts rather than a default button, so that no button's look changes.
void TForm1::BindKeys() {
    const auto bind = [this](const QKeySequence& keys, void (TForm1::*handler)(QObject*),
                             QObject* sender) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, handler, sender] {
            ui::RunGuarded(this, [&] { (this->*handler)(sender); });
        });
    };
    bind(QKeySequence(Qt::Key_F1), &TForm1::SpeedButton1Click, ui_->SpeedButton1);
    bind(QKeySequence(Qt::Key_Return), &TForm1::BtnCalculateClick, ui_->BtnCalculate);
    bind(QKeySequence(Qt::Key_Enter), &TForm1::BtnCalculateClick, ui_->BtnCalculate);
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::BitBtn1Click, ui_->BitBtn1);
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    ui_->CbExposure->setEditable(false);
    // Selected before the handlers are bound, so that it runs none of them.
    ui_->CbExposure->setCurrentIndex(3);
    connect(ui_->CbExposure, &QComboBox::currentIndexChanged, this,
            [this] { ui::RunGuarded(this, [this] { CbExposureChange(ui_->CbExposure); }); });
    // toggled, unlike clicked, also fires when code changes the tick, as TemeljClick expects.
    for (QCheckBox* box : {ui_->Temelj1, ui_->Temelj2}) {
        connect(box, &QCheckBox::toggled, this,
                [this, box] { ui::RunGuarded(this, [this, box] { TemeljClick(box); }); });
    }
    FCalcValid = false;
    UpdateStrengthOption();
}

void TForm1::UpdateStrengthOption() {
    const std::string reduction = ReductionClassOfList();
    QCheckBox* option = ui_->ChkHighConcrete;
    if (reduction != strengthClassShown_) {
        option->setChecked(false);
    }
    strengthClassShown_ = reduction;
    if (!reduction.empty()) {
        option->setText(ui::Hr(std::string("Razred čvrstoće >= "_w) + reduction + " (-5 mm)"));
        option->setEnabled(true);
    } else {
        option->setText(ui::Hr(std::string("Smanjenje za razred čvrstoće (n/p)"_w)));
        option->setChecked(false);
        option->setEnabled(false);
    }
}

// The strength class the one-class reduction asks for the class list (the class shown and the
// further classes) under the set in force, as the calculation finds it; empty when a class of
// the list allows no reduction or none is selected.
std::string TForm1::ReductionClassOfList() const {
    if (ui_->CbExposure->currentIndex() == -1) {
        return {};
    }
    calc::CoverInputs in;
    in.classText =
        mainwin::ClassListText(platform::FromQString(ui_->CbExposure->currentText()), further_);
    in.parameters = parameters_;
    calc::GoverningCover cover;
    return calc::CalculateGoverningCover(in, cover) ? std::string() : cover.record.RazredCvrstoce;
}

void TForm1::CbExposureChange(QObject* /*Sender*/) {
    UpdateStrengthOption();
}

void TForm1::TemeljClick(QObject* Sender) {
    if (Sender == ui_->Temelj1 && ui_->Temelj1->isChecked()) {
        ui_->Temelj2->setChecked(false);
    }
    if (Sender == ui_->Temelj2 && ui_->Temelj2->isChecked()) {
        ui_->Temelj1->setChecked(false);
    }
}

void TForm1::BtnCalculateClick(QObject* /*Sender*/) {
    FCalcValid = Calculate(FRezultat);
    if (!FCalcValid) {
        // The record is now a mixture: nothing of it, nor of the earlier result, may show.
        ClearResults();
        return;
    }
    ShowResults();
}

// With links the drawing's cover (to the links) comes first, above the cover of the bars.
void TForm1::ShowResults() {
    const bool links = FRezultat.PromjerSpone > 0;
    ui_->LblResultSpone->setText(links ? ui::Hr(std::string("Za nacrt, do spona: c_nom = ") +
                                                calc::Millimetres(FRezultat.CnomSpone))
                                       : QString());
    ui_->LblResult->setText(ui::Hr((links ? std::string("Do glavne armature: c_nom = ")
                                          : std::string("Zaštitni sloj betona: c_nom = "_w)) +
                                   calc::Millimetres(FRezultat.Cnom)));
    ui_->LblResult2->setText(
        ui::Hr(std::string("Minimalni razred betona: "_w) + FRezultat.PotrebniRazredBetona));
    ui_->LblMinima->setText(ui::Hr("c_min,dur = " + calc::Millimetres(FRezultat.CminDur) +
                                   "   c_min,b = " + calc::Millimetres(FRezultat.CminB) +
                                   "   c_min = " + calc::Millimetres(FRezultat.Cmin)));
    ui_->LblResult3->setText(ui::Hr(FRezultat.Opis));
    ui_->LblResult->adjustSize();
    ui_->LblResult2->adjustSize();
    FitDescription();
    if (further_.usporedbaIzdanja) {
        ui_->LblMinima->setText(ui_->LblMinima->text() + QStringLiteral("\n") + ComparisonText());
    }
    mainwin::FitTextIntoBox(ui_->LblMinima, startMinimaFont_);
}

void TForm1::FitDescription() {
    mainwin::FitTextIntoBox(ui_->LblResult3, startDescriptionFont_);
}

void TForm1::ClearResults() {
    ui_->LblResult->setText(startResultTexts_[0]);
    ui_->LblResult2->setText(startResultTexts_[1]);
    ui_->LblResult3->setText(startResultTexts_[2]);
    ui_->LblResult3->setFont(startDescriptionFont_);
    ui_->LblResult3->setToolTip(QString());
    ui_->LblResultSpone->clear();
    ui_->LblMinima->clear();
    ui_->LblMinima->setToolTip(QString());
    ui_->LblResult->adjustSize();
    ui_->LblResult2->adjustSize();
}

void TForm1::Button1Click(QObject* Sender) {
    BtnCalculateClick(Sender);
}

void TForm1::SpeedButton1Click(QObject* /*Sender*/) {
    if (const auto manual = ui::FindManual(this, desktop_.DataFolders())) {
        OpenDocument(*manual);
    }
}

void TForm1::OpenDocument(const QString& file) {
    desktop_.OpenDocument(file);
}

// The inputs as the window shows them, under the set in force.
calc::CoverInputs TForm1::InputsOfWindow() const {
    const std::int32_t izdanje = calc::ParametersOf(parameters_).izdanje;
    calc::CoverInputs in;
    in.diameterText = platform::FromQString(ui_->EdBarDiameter->text());
    in.deltaCdevText = platform::FromQString(ui_->EdDeltaCdev->text());
    in.classChosen = ui_->CbExposure->currentIndex() != -1;
    in.classText = platform::FromQString(ui_->CbExposure->currentText());
    in.life100 = izdanje != calc::kEdition2023 && ui_->ChkLife100->isChecked();
    in.strengthReduction = ui_->ChkHighConcrete->isChecked();
    in.prestressed = ui_->Prednapeti->isChecked();
    in.castOnBlinding = ui_->Temelj2->isChecked();
    in.castOnSoil = ui_->Temelj1->isChecked();
    in.classText = mainwin::ClassListText(in.classText, further_);
    mainwin::ApplyTo(further_, in, mainwin::Uses2023Inputs(further_, izdanje));
    in.parameters = parameters_;
    return in;
}

// "EN 1992-1-1:2004: 45 mm, EN 1992-1-1:2023: 50 mm (+5 mm)", or the edition that refused the
// member with its message.
QString TForm1::ComparisonText() const {
    const calc::EditionComparison c = calc::CompareEditions(InputsOfWindow());
    if (c.e2004.cover && c.e2023.cover) {
        return ui::Hr(calc::ComparisonLine(c.e2004.cover->record.Cnom, c.e2023.cover->record.Cnom));
    }
    const calc::EditionResult& refused = c.e2004.cover ? c.e2023 : c.e2004;
    return ui::Hr(calc::EditionName(refused.izdanje) + ": " + refused.error);
}

bool TForm1::Calculate(TRezultatProracuna& R) {
    const calc::CoverInputs in = InputsOfWindow();
    // One class gives exactly the single-class record; several give the governing one.
    calc::GoverningCover cover;
    if (const auto failure = calc::CalculateGoverningCover(in, cover)) {
        ui::ShowPlainMessage(this, ui::Hr(calc::FailureText(*failure)));
        return false;
    }
    R = std::move(cover.record);
    FKlase = std::move(cover.classes);
    return true;
}
