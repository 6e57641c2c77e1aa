/*
 * Maps each field of FurtherConditions onto a control of the dialog and back: Load writes the
 * fields into the controls and Read builds a new value from them, with each list's first item and
 * each spin box's lowest value standing for "not used". The constructor sets the spin boxes'
 * ranges first, so that loaded values fall inside them. ShowEdition stores the set's edition and,
 * like the comparison box, reruns EnableForEdition, which only enables or disables controls; Read
 * reads disabled controls as well.
 */
#include "ui/main_window/further_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <initializer_list>

#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <utility>

#include "calc/governing.h"
#include "calc/input_ranges.h"
#include "calc/parameters.h"
#include "platform/encoding.h"
#include "ui/shared/hr_text.h"
#include "ui_FurtherDialog.h"

using mainwin::FurtherConditions;

namespace {

// A list whose first item "–" means "not used": the code shown, or empty.
std::string CodeOf(const QComboBox* box) {
    // An empty list (index -1) and the first item both give the empty code.
    return box->currentIndex() <= 0 ? std::string() : box->currentText().toStdString();
}

void ShowCode(QComboBox* box, const std::string& code) {
    // A code not in the list makes findText return -1, which max turns into index 0, so it shows
    // as not used.
    box->setCurrentIndex(code.empty() ? 0
                                      : std::max(0, box->findText(QString::fromStdString(code))));
}

// A spin box whose lowest value is its "not used" text.
std::optional<std::int32_t> NumberOf(const QSpinBox* box) {
    // The minimum is the value below the accepted range set in the constructor, so only that value
    // means not used.
    if (box->value() == box->minimum()) {
        return std::nullopt;
    }
    return box->value();
}

// The editable list of further classes: "–" or nothing means none; a typed list is given
// upper-cased, its items joined by ", " ("xc4 XD3/xf4" -> "XC4, XD3, XF4"). The calculation
// judges the items.
std::string ClassListOf(const QComboBox* box) {
    const QString typed = box->currentText().trimmed();
    if (typed == box->itemText(0)) {
        return {};
    }
    std::string list;
    // The text is upper-cased and converted to Windows-1250 before splitting, and the items are
    // rejoined with ", ".
    for (const std::string& item : calc::SplitClassList(platform::FromQString(typed.toUpper()))) {
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}

void ShowClassList(QComboBox* box, const std::string& list) {
    // A list not among the items still shows, as edit text, so a typed list survives a Load.
    const int index = list.empty() ? 0 : box->findText(ui::Hr(list));
    if (index >= 0) {
        box->setCurrentIndex(index);
    } else {
        box->setEditText(ui::Hr(list));
    }
}

void ShowNumber(QSpinBox* box, const std::optional<std::int32_t>& value) {
    box->setValue(value ? *value : box->minimum());
}

}  // namespace

TFurtherDialog::TFurtherDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TFurtherDialog>()) {
    ui_->setupUi(this);
    // Each spin box spans its input's accepted range, with one value below it for "not used"
    // (its special value text), where it starts.
    const std::pair<QSpinBox*, calc::InputRange> ranges[] = {
        {ui_->SpAgregat, calc::ranges::kAggregate},
        {ui_->SpDcDurGama, calc::ranges::kDcDur},
        {ui_->SpDcDurSt, calc::ranges::kDcDur},
        {ui_->SpDcDurAdd, calc::ranges::kDcDur},
        {ui_->SpSpona, calc::ranges::kLink}};
    for (const auto& [box, range] : ranges) {
        // One value below the range is reserved: a range 4..32 gives a box from 3 to 32, with 3
        // showing the not-used text.
        box->setRange(range.low - 1, range.high);
        box->setValue(box->minimum());
    }
    ui_->Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("U redu"));
    ui_->Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Odustani"));
    connect(ui_->Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Reset puts every control back at its default value; the dialog stays open and nothing
    // reaches the window until OK.
    connect(ui_->BtnPonisti, &QPushButton::clicked, this, [this] { Load(FurtherConditions{}); });
    connect(ui_->ChkUsporedi, &QCheckBox::toggled, this, &TFurtherDialog::EnableForEdition);
    // At construction izdanje_ is still its default 2004.
    EnableForEdition();
}

void TFurtherDialog::ShowEdition(std::int32_t izdanje) {
    izdanje_ = izdanje;
    EnableForEdition();
}

void TFurtherDialog::EnableForEdition() {
    // True for any edition other than 2023, not only 2004.
    const bool only2004 = izdanje_ != calc::kEdition2023;
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->ChkPloca, ui_->SpDcDurGama,
                                                      ui_->SpDcDurSt, ui_->SpDcDurAdd}) {
        w->setEnabled(only2004);
    }
    const bool uses2023 = !only2004 || ui_->ChkUsporedi->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->EdErc, ui_->CbVijek, ui_->ChkPoboljsana,
                                                      ui_->ChkPosebneMjere}) {
        w->setEnabled(uses2023);
    }
}

// Defined here, where Ui::TFurtherDialog is a complete type, as the unique_ptr's deleter needs.
TFurtherDialog::~TFurtherDialog() = default;

void TFurtherDialog::Load(const FurtherConditions& f) {
    ShowClassList(ui_->CbDrugiRazred, f.drugiRazred);
    ShowCode(ui_->CbKemijski, f.kemijskiRazred);
    ShowCode(ui_->CbHabanje, f.habanje);
    ui_->ChkPloca->setChecked(f.ploca);
    ui_->ChkKontrola->setChecked(f.kontrola);
    ui_->ChkNeravna->setChecked(f.neravnaPovrsina);
    // The inverse of Read: with kBundle.low 2, a bundle of 3 selects index 2.
    ui_->CbSnop->setCurrentIndex(f.snop ? *f.snop - calc::ranges::kBundle.low + 1 : 0);
    ShowNumber(ui_->SpAgregat, f.agregat);
    ui_->EdKabel->setText(ui::Hr(f.kabel));
    // Works only while the list's items follow calc::Tendon's order.
    ui_->CbNatega->setCurrentIndex(static_cast<int>(f.natega));
    ShowNumber(ui_->SpDcDurGama, f.dcDurGama);
    ShowNumber(ui_->SpDcDurSt, f.dcDurSt);
    ShowNumber(ui_->SpDcDurAdd, f.dcDurAdd);
    ShowNumber(ui_->SpSpona, f.spona);
    ui_->EdErc->setText(ui::Hr(f.erc));
    // With no service life the search text is "0 godina", which is not found; -1 then becomes
    // index 0, "–", as does any life missing from the list.
    ui_->CbVijek->setCurrentIndex(
        std::max(0, ui_->CbVijek->findText(QStringLiteral("%1 godina").arg(f.vijek.value_or(0)))));
    ui_->ChkPoboljsana->setChecked(f.poboljsanaIzvedba);
    ui_->ChkPosebneMjere->setChecked(f.posebneMjere);
    ui_->ChkUsporedi->setChecked(f.usporedbaIzdanja);
}

FurtherConditions TFurtherDialog::Read() const {
    FurtherConditions f;
    f.drugiRazred = ClassListOf(ui_->CbDrugiRazred);
    f.kemijskiRazred = CodeOf(ui_->CbKemijski);
    f.habanje = CodeOf(ui_->CbHabanje);
    f.ploca = ui_->ChkPloca->isChecked();
    f.kontrola = ui_->ChkKontrola->isChecked();
    f.neravnaPovrsina = ui_->ChkNeravna->isChecked();
    // The list holds "–", then the bundle's range: 2, 3 and 4 bars.
    if (ui_->CbSnop->currentIndex() > 0) {
        // Index 2 gives 2 + 2 - 1 = 3 bars.
        f.snop = calc::ranges::kBundle.low + ui_->CbSnop->currentIndex() - 1;
    }
    f.agregat = NumberOf(ui_->SpAgregat);
    // Only trimmed and converted here; the calculation checks the duct's form.
    f.kabel = platform::FromQString(ui_->EdKabel->text().trimmed());
    // The list follows calc::Tendon's order: none, strand, plain wire, indented wire.
    f.natega = static_cast<calc::Tendon>(ui_->CbNatega->currentIndex());
    f.dcDurGama = NumberOf(ui_->SpDcDurGama);
    f.dcDurSt = NumberOf(ui_->SpDcDurSt);
    f.dcDurAdd = NumberOf(ui_->SpDcDurAdd);
    f.spona = NumberOf(ui_->SpSpona);
    f.erc = platform::FromQString(ui_->EdErc->text().trimmed());
    // The list holds "–", then the service lives: "30 godina", "50 godina" and "100 godina".
    if (const int i = ui_->CbVijek->currentIndex(); i > 0) {
        // Index 1 reads kServiceLives[0], the 30 years listed first.
        f.vijek = calc::ranges::kServiceLives[static_cast<std::size_t>(i - 1)];
    }
    f.poboljsanaIzvedba = ui_->ChkPoboljsana->isChecked();
    f.posebneMjere = ui_->ChkPosebneMjere->isChecked();
    f.usporedbaIzdanja = ui_->ChkUsporedi->isChecked();
    return f;
}
