// The main window as a user meets it: its start state, the coupling of its inputs, the
// Calculate and Help commands, their keys, focus order, and what a failed calculation or a
// changed input leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "fake_desktop.h"
#include "message_recorder.h"
#include "platform/encoding.h"
#include "ui/main_window/UnitC1.h"
#include "ui_UnitC1.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Turns a UTF-8 literal into a QString, so that expected texts containing č, ž, đ or Δ compare
// equal to the widgets' texts; every expected caption below goes through it.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Members are built in declaration order and destroyed in reverse, so desktop exists before the
// form that is constructed with it and outlives it, and c is bound only once form exists.
class FormTest : public ::testing::Test {
protected:
    // QTest::mouseClick sends a real press and release, so a check box toggles and clicked fires
    // as it would for a user; setChecked from code changes only the state and sends no click.
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // findText returns -1 for a code that is not in the list, and index -1 clears the selection
    // instead of failing, so a mistyped code here would look like the no-class case.
    void ChooseClass(const char* code) {
        c.CbExposure->setCurrentIndex(c.CbExposure->findText(QString::fromLatin1(code)));
    }

    uitest::MessageRecorder messages;
    uitest::FakeDesktop desktop;
    TForm1 form{desktop};
    Ui::TForm1& c = form.Controls();
};

// Index 3 of the fifteen-item list is XC3; until the first calculation FCalcValid is false and the
// record holds a zero Cnom and an empty Razred.
TEST_F(FormTest, StartsWithTheLayoutValuesAndXC3) {
    EXPECT_EQ(form.windowTitle(), U("Valdorin sloj betona"));
    EXPECT_EQ(form.pos(), QPoint(192, 125));
    EXPECT_EQ(form.size(), QSize(1416, 708));

    std::vector<QString> items;
    for (int i = 0; i < c.CbExposure->count(); ++i) {
        items.push_back(c.CbExposure->itemText(i));
    }
    EXPECT_THAT(items, ElementsAre("X0", "XC1", "XC2", "XC3", "XC4", "XD1", "XD2", "XD3", "XS1",
                                   "XS2", "XS3", "XF1", "XF2", "XF3", "XF4"));
    EXPECT_EQ(c.CbExposure->currentIndex(), 3);
    EXPECT_EQ(c.CbExposure->currentText(), U("XC3"));
    EXPECT_FALSE(c.CbExposure->isEditable());
    EXPECT_EQ(c.EdBarDiameter->text(), U("16"));
    EXPECT_EQ(c.EdDeltaCdev->text(), U("10"));
    for (QCheckBox* box : {c.ChkLife100, c.ChkHighConcrete, c.Temelj1, c.Temelj2, c.Prednapeti}) {
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_TRUE(c.ChkHighConcrete->isEnabled());
    EXPECT_EQ(c.ChkHighConcrete->text(), U("Razred čvrstoće >= C35/45 (-5 mm)"));

    EXPECT_EQ(c.LblResult->text(), U("Rezultat: -- mm"));
    EXPECT_EQ(c.LblResult2->text(), U("Razred betona"));
    EXPECT_EQ(c.LblResult3->text(), U("Opis razreda izloženosti"));
    EXPECT_EQ(c.Label1->text(), U("Razred izloženosti "));
    EXPECT_EQ(c.Label3->text(), U("Δ"));
    EXPECT_EQ(c.BitBtn1->text(), U("Izvještaj"));
    EXPECT_FALSE(form.FCalcValid);
    EXPECT_EQ(form.FRezultat.Cnom, 0);
    EXPECT_TRUE(form.FRezultat.Razred.empty());
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FormTest, ShowsPictureGlyphAndFixedResultBox) {
    ASSERT_FALSE(c.Image1->pixmap().isNull());
    // Stretched once at start, to the box of the layout.
    EXPECT_EQ(c.Image1->pixmap().deviceIndependentSize().toSize(), QSize(993, 641));
    EXPECT_TRUE(c.Image1->hasScaledContents());
    EXPECT_EQ(c.Image1->geometry(), QRect(384, 8, 993, 641));

    EXPECT_FALSE(c.SpeedButton1->icon().isNull());
    EXPECT_EQ(c.SpeedButton1->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(c.LblResult3->geometry(), QRect(56, 472, 297, 97));
    EXPECT_TRUE(c.LblResult3->wordWrap());
    EXPECT_TRUE(c.LblResult3->font().bold());
    EXPECT_EQ(c.LblResult3->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(Qt::red));
    EXPECT_TRUE(c.Label3->font().bold());
}

// One row per class change: the class ticked under, the class switched to, the caption the
// strength option must then show, and whether the tick survives the switch.
struct ClassCaption {
    const char* from;
    const char* to;
    const char* caption;
    bool tickStays;  // only while the caption names the same strength class
};

// Lets gtest print a row as "from -> to" in failure messages instead of dumping its bytes.
void PrintTo(const ClassCaption& row, std::ostream* os) {
    *os << row.from << " -> " << row.to;
}

class ClassCaptionTest : public FormTest, public ::testing::WithParamInterface<ClassCaption> {};

// The option is ticked under from and the class then changes to to. In the rows the tick survives
// only where both captions name one strength class: XC1 and X0 both show C30/37 and keep it, while
// XC3 (C35/45) to X0 (C30/37) drops it.
TEST_P(ClassCaptionTest, ChoosingAClassRelabelsTheStrengthOptionAndKeepsTheTickOnlyForItsClass) {
    ChooseClass(GetParam().from);
    c.ChkHighConcrete->setChecked(true);
    ChooseClass(GetParam().to);
    EXPECT_EQ(c.ChkHighConcrete->text(), U(GetParam().caption));
    EXPECT_TRUE(c.ChkHighConcrete->isEnabled());
    EXPECT_EQ(c.ChkHighConcrete->isChecked(), GetParam().tickStays);
}

// The name generator builds each test's name from the two codes, such as XC3_X0; the codes hold
// only letters and digits, so the names stay valid and unique.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassCaptionTest,
    ::testing::Values(ClassCaption{"XC3", "X0", "Razred čvrstoće >= C30/37 (-5 mm)", false},
                      ClassCaption{"XC3", "XS3", "Razred čvrstoće >= C45/55 (-5 mm)", false},
                      ClassCaption{"XC3", "XF2", "Razred čvrstoće >= C40/50 (-5 mm)", false},
                      ClassCaption{"XC1", "XD3", "Razred čvrstoće >= C45/55 (-5 mm)", false},
                      ClassCaption{"XC1", "X0", "Razred čvrstoće >= C30/37 (-5 mm)", true},
                      ClassCaption{"XD3", "XS3", "Razred čvrstoće >= C45/55 (-5 mm)", true},
                      ClassCaption{"X0", "XC3", "Razred čvrstoće >= C35/45 (-5 mm)", false}),
    [](const auto& row) { return std::string(row.param.from) + "_" + row.param.to; });

// The tick is given by a real click under XC1, whose option reads C30/37; XD3 reads C45/55, so the
// switch clears the tick and the calculation must not take off the 5 mm.
TEST_F(FormTest, TickGivenForC30IsNotAppliedToXD3) {
    ChooseClass("XC1");
    Click(c.ChkHighConcrete);
    ChooseClass("XD3");
    Click(c.BtnCalculate);
    ASSERT_TRUE(form.FCalcValid);
    EXPECT_FALSE(form.FRezultat.SmanjenjeRazreda);
    EXPECT_EQ(form.FRezultat.Cnom, 55);  // 45 + 10, no 5 mm taken off
}

// Index -1 leaves no class chosen: the option gets the neutral caption, is disabled and loses its
// tick, and Calculate then stops with exactly one box asking for a class.
TEST_F(FormTest, NoClassSelectedDisablesAndUnticksTheStrengthOption) {
    c.ChkHighConcrete->setChecked(true);
    c.CbExposure->setCurrentIndex(-1);
    EXPECT_EQ(c.ChkHighConcrete->text(), U("Smanjenje za razred čvrstoće (n/p)"));
    EXPECT_FALSE(c.ChkHighConcrete->isEnabled());
    EXPECT_FALSE(c.ChkHighConcrete->isChecked());

    Click(c.BtnCalculate);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].message, U("Odaberite razred izloženosti!"));
}

// The two foundation boxes exclude each other on every change, whether by code or by click, but
// unticking one leaves both empty.
TEST_F(FormTest, AtMostOneFoundationBoxIsTicked) {
    c.Temelj1->setChecked(true);
    c.Temelj2->setChecked(true);  // from code too: the coupling follows every change
    EXPECT_FALSE(c.Temelj1->isChecked());
    EXPECT_TRUE(c.Temelj2->isChecked());

    Click(c.Temelj1);
    EXPECT_TRUE(c.Temelj1->isChecked());
    EXPECT_FALSE(c.Temelj2->isChecked());

    Click(c.Temelj1);  // unticking one never ticks the other
    EXPECT_FALSE(c.Temelj1->isChecked());
    EXPECT_FALSE(c.Temelj2->isChecked());
}

// The start values are XC3, a 16 mm bar and Δ 10: c_min is the larger of c_min,dur 25 and c_min,b
// 16, which gives 25, and 25 + 10 gives c_nom 35.
TEST_F(FormTest, CalculateWithStartValuesShowsTheResult) {
    Click(c.BtnCalculate);

    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(form.FRezultat.Cnom, 35);
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
    EXPECT_EQ(c.LblResult2->text(), U("Minimalni razred betona: C30/37"));
    EXPECT_EQ(c.LblResult3->text(), platform::ToQString(form.FRezultat.Opis));
    EXPECT_TRUE(c.LblResult3->text().startsWith(U("XC3")));
    // The labels grow with their text instead of cutting it off.
    EXPECT_GE(c.LblResult->width(), c.LblResult->sizeHint().width());
    // The description label keeps its fixed box and wraps its text instead of growing.
    EXPECT_EQ(c.LblResult3->size(), QSize(297, 97));
}

// The three values c_nom is built from show under the result, and go with it.
TEST_F(FormTest, ResultShowsCminDurCminBAndCmin) {
    // A null foundation means neither box is ticked; the loop ticks Temelj1 only when the case
    // names it, so one case's tick cannot carry into the next.
    struct Case {
        const char* code;
        const char* diameter;
        QCheckBox* foundation;
        const char* minima;
    };
    // The third case shows the foundation raising c_min to 75 above both c_min,dur 25 and c_min,b
    // 16.
    const Case cases[] = {
        {"XC3", "16", nullptr, "c_min,dur = 25 mm   c_min,b = 16 mm   c_min = 25 mm"},
        {"XC1", "32", nullptr, "c_min,dur = 15 mm   c_min,b = 32 mm   c_min = 32 mm"},
        {"XC2", "16", c.Temelj1, "c_min,dur = 25 mm   c_min,b = 16 mm   c_min = 75 mm"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.minima);
        ChooseClass(k.code);
        c.EdBarDiameter->setText(QString::fromLatin1(k.diameter));
        c.Temelj1->setChecked(k.foundation == c.Temelj1);
        Click(c.BtnCalculate);
        ASSERT_TRUE(form.FCalcValid);
        EXPECT_EQ(c.LblMinima->text(), U(k.minima));
        // heightForWidth gives the height the wrapped text needs at the label's current width, so
        // this checks that the line is not cut off.
        EXPECT_LE(c.LblMinima->heightForWidth(c.LblMinima->width()), c.LblMinima->height())
            << "the line fits its box";
        c.EdBarDiameter->setText(U("20"));
        EXPECT_TRUE(c.LblMinima->text().isEmpty()) << "a changed input clears them";
    }
    EXPECT_TRUE(messages.boxes.empty());
}

// The padded " 20 " must still parse. With Temelj1 ticked, c_nom 85 is more than c_min,dur 65 plus
// Δ 10, so here the foundation minimum decides, as it does in the XC2 case above.
TEST_F(FormTest, InputsFeedTheCalculation) {
    ChooseClass("XD3");
    c.EdBarDiameter->setText(U(" 20 "));
    c.ChkLife100->setChecked(true);
    c.Prednapeti->setChecked(true);
    c.Temelj1->setChecked(true);
    Click(c.BtnCalculate);
    ASSERT_TRUE(form.FCalcValid);
    EXPECT_EQ(form.FRezultat.CminDur, 65);
    EXPECT_EQ(form.FRezultat.NacinTemelja, 2);
    EXPECT_EQ(form.FRezultat.Cnom, 85);
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 85 mm"));

    // Ticking Temelj2 from code unticks Temelj1 through the coupling, so the recalculation must
    // report NacinTemelja 1 rather than 2.
    c.Temelj2->setChecked(true);
    c.ChkHighConcrete->setChecked(true);
    Click(c.BtnCalculate);
    EXPECT_EQ(form.FRezultat.NacinTemelja, 1);
    EXPECT_TRUE(form.FRezultat.SmanjenjeRazreda);
}

// The expected message is kept as Windows-1250 bytes and goes through platform::ToQString before
// it is compared with the box's text.
struct BadInput {
    const char* name;
    const char* diameter;
    const char* deltaCdev;
    std::string_view message;  // Windows-1250
};

// Prints both inputs quoted, so empty or blank values stay visible in failure output.
void PrintTo(const BadInput& row, std::ostream* os) {
    *os << '"' << row.diameter << "\", \"" << row.deltaCdev << '"';
}

class FailedCalculationTest : public FormTest, public ::testing::WithParamInterface<BadInput> {
protected:
    // The three result labels as the window starts, before any calculation.
    void ExpectStartTexts() {
        EXPECT_EQ(c.LblResult->text(), U("Rezultat: -- mm"));
        EXPECT_EQ(c.LblResult2->text(), U("Razred betona"));
        EXPECT_EQ(c.LblResult3->text(), U("Opis razreda izloženosti"));
    }
};

// First as the very first action of the window, so that nothing of the record (still empty,
// or half written by the failed run) can reach the labels unseen; then again after a success.
TEST_P(FailedCalculationTest, ShowsOneMessageAndClearsTheResult) {
    c.EdBarDiameter->setText(U(GetParam().diameter));
    c.EdDeltaCdev->setText(U(GetParam().deltaCdev));
    Click(c.BtnCalculate);

    EXPECT_FALSE(form.FCalcValid);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, ui::BoxKind::Plain);
    EXPECT_EQ(messages.boxes[0].caption, U("Valdorin sloj betona"));
    EXPECT_EQ(messages.boxes[0].message, platform::ToQString(GetParam().message));
    ExpectStartTexts();

    // A valid calculation in between fills the labels, so the second failure must actively reset
    // them rather than merely leave the start texts untouched.
    c.EdBarDiameter->setText(U("16"));
    c.EdDeltaCdev->setText(U("10"));
    Click(c.BtnCalculate);
    ASSERT_TRUE(form.FCalcValid);
    c.EdBarDiameter->setText(U(GetParam().diameter));
    c.EdDeltaCdev->setText(U(GetParam().deltaCdev));
    Click(c.BtnCalculate);
    EXPECT_FALSE(form.FCalcValid);
    // The second failure adds exactly one box to the first, for two in all.
    EXPECT_EQ(messages.boxes.size(), 2u);
    ExpectStartTexts();
}

// The first five rows cannot be parsed and share one message; the last two parse but fall outside
// the allowed ranges (a 5 mm diameter, Δ 21), and each has its own message. "10,5" shows that a
// decimal comma is rejected.
INSTANTIATE_TEST_SUITE_P(
    Inputs, FailedCalculationTest,
    ::testing::Values(BadInput{"Letters", "abc", "10", calc::messages::kBadNumbers},
                      // Δ has no Windows-1250 byte: it must fail, not vanish and leave 16.
                      BadInput{"DeltaAfterDigits", "16Δ", "10", calc::messages::kBadNumbers},
                      // Two- and three-byte UTF-8 characters (U+0431, U+8033) must become "?",
                      // never a digit ("2б" must not read as 21).
                      BadInput{"Cyrillic", "2б", "10", calc::messages::kBadNumbers},
                      BadInput{"Cjk", "16", "1耳", calc::messages::kBadNumbers},
                      BadInput{"DecimalComma", "16", "10,5", calc::messages::kBadNumbers},
                      BadInput{"DiameterTooSmall", "5", "10", calc::messages::kDiameterRange},
                      BadInput{"DeltaTooLarge", "16", "21", calc::messages::kDeltaCdevRange}),
    [](const auto& row) { return std::string(row.param.name); });

// A plain function pointer is enough here, because the rows' lambdas capture nothing and convert
// to it.
struct InputChange {
    const char* name;
    void (*change)(Ui::TForm1& c);
};

void PrintTo(const InputChange& row, std::ostream* os) {
    *os << row.name;
}

class StaleResultTest : public FormTest, public ::testing::WithParamInterface<InputChange> {};

// The test calculates with the start values first, so the labels hold a result before the one
// change is applied.
TEST_P(StaleResultTest, ChangingAnInputClearsTheShownResultUntilTheNextCalculation) {
    Click(c.BtnCalculate);
    ASSERT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));

    GetParam().change(c);
    EXPECT_EQ(c.LblResult->text(), U("Rezultat: -- mm"));
    EXPECT_EQ(c.LblResult2->text(), U("Razred betona"));
    EXPECT_EQ(c.LblResult3->text(), U("Opis razreda izloženosti"));
    // The result label shrinks back to the size its start text needs.
    EXPECT_EQ(c.LblResult->width(), c.LblResult->sizeHint().width());
    // The record and its flag stay as they were: the exports recalculate anyway.
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(form.FRezultat.Cnom, 35);
}

// Index 7 is XD3, any class other than the starting XC3. Each setter fires the same change that a
// user edit would.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StaleResultTest,
    ::testing::Values(
        InputChange{"Class", [](Ui::TForm1& c) { c.CbExposure->setCurrentIndex(7); }},
        InputChange{"NoClass", [](Ui::TForm1& c) { c.CbExposure->setCurrentIndex(-1); }},
        InputChange{"Diameter", [](Ui::TForm1& c) { c.EdBarDiameter->setText(U("20")); }},
        InputChange{"DeltaCdev", [](Ui::TForm1& c) { c.EdDeltaCdev->setText(U("5")); }},
        InputChange{"Life100", [](Ui::TForm1& c) { c.ChkLife100->setChecked(true); }},
        InputChange{"Strength", [](Ui::TForm1& c) { c.ChkHighConcrete->setChecked(true); }},
        InputChange{"Prestressed", [](Ui::TForm1& c) { c.Prednapeti->setChecked(true); }},
        InputChange{"Soil", [](Ui::TForm1& c) { c.Temelj1->setChecked(true); }},
        InputChange{"Blinding", [](Ui::TForm1& c) { c.Temelj2->setChecked(true); }}),
    [](const auto& row) { return std::string(row.param.name); });

// The window is shown and activated before each test, because key presses and focus changes reach
// widgets only in an active window.
class ActiveFormTest : public FormTest {
protected:
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};

// The class list is not editable, so the typed letters move the current item through keyboard
// search; that counts as a change and clears the result, and Return then calculates with XD3.
TEST_F(ActiveFormTest, TypingANewClassAfterACalculationClearsTheResult) {
    Click(c.BtnCalculate);
    ASSERT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
    c.CbExposure->setFocus();
    QTest::keyClicks(c.CbExposure, QStringLiteral("XD3"));  // the list's keyboard search
    ASSERT_EQ(c.CbExposure->currentText(), U("XD3"));
    EXPECT_EQ(c.LblResult->text(), U("Rezultat: -- mm"));
    EXPECT_EQ(c.LblResult3->text(), U("Opis razreda izloženosti"));

    QTest::keyClick(c.CbExposure, Qt::Key_Return);
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 55 mm"));
    EXPECT_TRUE(messages.boxes.empty());
}

struct KeyCase {
    const char* name;
    const char* focus;  // the control that has the focus when the key is pressed
    Qt::Key key;
};

void PrintTo(const KeyCase& row, std::ostream* os) {
    *os << row.name;
}

class EnterKeyTest : public ActiveFormTest, public ::testing::WithParamInterface<KeyCase> {};

// Whichever control has the focus, Enter calculates. With a 20 mm bar c_nom stays 35, because
// c_min,dur 25 still exceeds 20, so CminB 20 is what proves that the new diameter was read. The
// focus must not move.
TEST_P(EnterKeyTest, EnterAnywhereInTheWindowCalculates) {
    QWidget* focus = form.findChild<QWidget*>(QString::fromLatin1(GetParam().focus));
    ASSERT_NE(focus, nullptr);
    focus->setFocus();
    c.EdBarDiameter->setText(U("20"));
    QTest::keyClick(focus, GetParam().key);
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
    EXPECT_EQ(form.FRezultat.CminB, 20);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

// Key_Enter is the keypad key. On the report button, Return must calculate quietly, with no box.
INSTANTIATE_TEST_SUITE_P(
    Controls, EnterKeyTest,
    ::testing::Values(KeyCase{"DiameterReturn", "EdBarDiameter", Qt::Key_Return},
                      KeyCase{"DeltaCdevReturn", "EdDeltaCdev", Qt::Key_Return},
                      KeyCase{"DeltaCdevKeypadEnter", "EdDeltaCdev", Qt::Key_Enter},
                      KeyCase{"ClassList", "CbExposure", Qt::Key_Return},
                      KeyCase{"CheckBox", "ChkLife100", Qt::Key_Return},
                      KeyCase{"ReportButton", "BitBtn1", Qt::Key_Return}),
    [](const auto& row) { return std::string(row.param.name); });

// F1 is pressed in an edit box and must open the manual found in the given data folder; opened is
// a reference, so it shows every document handed over afterwards.
TEST_F(ActiveFormTest, F1OpensTheManualAndCtrlSWritesTheReport) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile manual(folder.filePath(U("help.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    desktop.folders = {folder.path() + U("/")};
    const std::vector<QString>& opened = desktop.opened;
    c.EdBarDiameter->setFocus();
    QTest::keyClick(c.EdBarDiameter, Qt::Key_F1);
    EXPECT_THAT(opened, ElementsAre(folder.path() + U("/help.pdf")));

    // Ctrl+S is the Izvještaj button: it recalculates, then offers the save dialog.
    int dialogs = 0;
    // This is a reference to the desktop's counter, so it reads the office warm-ups made during
    // the key press: one before the dialog.
    const int& warmStarts = desktop.warmStarts;
    // Counts each opening of the save dialog and cancels it, so nothing is written.
    form.SaveDialog1.Answer = [&dialogs](TSaveDialog&) {
        ++dialogs;
        return false;  // cancelled
    };
    QTest::keyClick(c.EdBarDiameter, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(warmStarts, 1);
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(c.EdBarDiameter->text(), U("16")) << "the key must not reach the edit box";
    EXPECT_TRUE(messages.boxes.empty());
}

// Fourteen Tab presses cover the thirteen reachable controls and return to CbExposure, which shows
// that the order closes into a loop; the hidden Button1 and Button2 never appear in it.
TEST_F(FormTest, TabWalksTheInputsInOrderAndSkipsTheHiddenButtons) {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(c.Button1->isVisible());
    EXPECT_FALSE(c.Button2->isVisible());
    // The Calculate button holds the focus when the window starts.
    ASSERT_EQ(QApplication::focusWidget(), c.BtnCalculate);

    std::vector<QString> walk;
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.push_back(QApplication::focusWidget()->objectName());
    }
    // The report's element, project and author follow the report button.
    EXPECT_THAT(walk, ElementsAreArray<QString>(
                          {"CbExposure", "EdBarDiameter", "ChkLife100", "ChkHighConcrete",
                           "EdDeltaCdev", "Temelj1", "Temelj2", "Prednapeti", "BitBtn1",
                           "EdElement", "EdProjekt", "EdAutor", "BtnCalculate", "CbExposure"}));
}

// The manual is opened by its full path in the data folder the desktop names.
TEST_F(FormTest, HelpOpensTheManualFoundInTheProgramsFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile manual(folder.filePath(U("help.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    desktop.folders = {folder.path() + U("/")};
    const std::vector<QString>& opened = desktop.opened;
    Click(c.SpeedButton1);
    EXPECT_THAT(opened, ElementsAre(folder.path() + U("/help.pdf")));
    EXPECT_TRUE(messages.boxes.empty());
}

// A folder named help.pdf must not count as the manual, so the lookup needs a file.
TEST_F(FormTest, HelpWithoutTheManualSaysWhereItLookedAndOpensNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(U("help.pdf")));  // a folder of that name is no manual
    desktop.folders = {folder.path() + U("/")};
    const std::vector<QString>& opened = desktop.opened;
    Click(c.SpeedButton1);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, ui::BoxKind::Plain);
    // The box shows the CR LF line break as one line break.
    EXPECT_EQ(
        messages.boxes[0].message,
        U("Priručnik help.pdf nije pronađen. Traženo je u mapama:\n") + folder.path() + U("/"));
}

// With the Δ field empty, the report button and the hidden Button2 both recalculate before doing
// anything else.
TEST_F(FormTest, ExportsRecalculateFirstAndStopOnBadInput) {
    c.EdDeltaCdev->setText(QString());
    for (QAbstractButton* exportButton :
         {static_cast<QAbstractButton*>(c.BitBtn1), static_cast<QAbstractButton*>(c.Button2)}) {
        // The boxes are cleared and FCalcValid is forced true before each button, so the failed
        // recalculation must be what sets the flag false, and each button is counted on its own.
        messages.boxes.clear();
        form.FCalcValid = true;
        exportButton->click();
        EXPECT_FALSE(form.FCalcValid);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].message, platform::ToQString(calc::messages::kBadNumbers));
    }
}

}  // namespace

namespace {

// Button1 cannot be reached by a user, but click() still fires its binding, which runs the same
// calculation as Calculate.
TEST_F(FormTest, HiddenTemeljButtonRunsTheCalculation) {
    EXPECT_TRUE(c.Button1->isHidden());
    EXPECT_TRUE(c.Button2->isHidden());
    c.Button1->click();  // no user can reach it; its binding is still the Calculate command
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
}

}  // namespace
