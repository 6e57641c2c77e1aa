// The main window as a user meets it: its start state, the coupling of its inputs, the
// Calculate and Help commands, focus order, and what a failed calculation leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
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
#include "message_recorder.h"
#include "platform/encoding.h"
#include "ui/UnitC1.h"
#include "ui_UnitC1.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class FormTest : public ::testing::Test {
protected:
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void ChooseClass(const char* code) {
        c.CbExposure->setCurrentIndex(c.CbExposure->findText(QString::fromLatin1(code)));
    }

    uitest::MessageRecorder messages;
    TForm1 form;
    Ui::TForm1& c = form.Controls();
};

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

struct ClassCaption {
    const char* code;
    const char* caption;
};

void PrintTo(const ClassCaption& row, std::ostream* os) {
    *os << row.code;
}

class ClassCaptionTest : public FormTest, public ::testing::WithParamInterface<ClassCaption> {};

TEST_P(ClassCaptionTest, ChoosingAClassRelabelsTheStrengthOptionAndKeepsItsTick) {
    c.ChkHighConcrete->setChecked(true);
    ChooseClass(GetParam().code);
    EXPECT_EQ(c.ChkHighConcrete->text(), U(GetParam().caption));
    EXPECT_TRUE(c.ChkHighConcrete->isEnabled());
    EXPECT_TRUE(c.ChkHighConcrete->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassCaptionTest,
                         ::testing::Values(ClassCaption{"X0", "Razred čvrstoće >= C30/37 (-5 mm)"},
                                           ClassCaption{"XS3", "Razred čvrstoće >= C45/55 (-5 mm)"},
                                           ClassCaption{"XF2", "Razred čvrstoće >= C40/50 (-5 mm)"},
                                           ClassCaption{"XC3",
                                                        "Razred čvrstoće >= C35/45 (-5 mm)"}),
                         [](const auto& row) { return std::string(row.param.code); });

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
    EXPECT_EQ(c.LblResult3->size(), QSize(297, 97));
}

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

    c.Temelj2->setChecked(true);
    c.ChkHighConcrete->setChecked(true);
    Click(c.BtnCalculate);
    EXPECT_EQ(form.FRezultat.NacinTemelja, 1);
    EXPECT_TRUE(form.FRezultat.SmanjenjeRazreda);
}

struct BadInput {
    const char* name;
    const char* diameter;
    const char* deltaCdev;
    std::string_view message;  // Windows-1250
};

void PrintTo(const BadInput& row, std::ostream* os) {
    *os << '"' << row.diameter << "\", \"" << row.deltaCdev << '"';
}

class FailedCalculationTest : public FormTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(FailedCalculationTest, ShowsOneMessageAndLeavesTheEarlierResult) {
    Click(c.BtnCalculate);
    ASSERT_TRUE(form.FCalcValid);
    const QString shown[] = {c.LblResult->text(), c.LblResult2->text(), c.LblResult3->text()};

    c.EdBarDiameter->setText(U(GetParam().diameter));
    c.EdDeltaCdev->setText(U(GetParam().deltaCdev));
    Click(c.BtnCalculate);

    EXPECT_FALSE(form.FCalcValid);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, ui::BoxKind::Plain);
    EXPECT_EQ(messages.boxes[0].caption, U("Valdorin sloj betona"));
    EXPECT_EQ(messages.boxes[0].message, platform::ToQString(GetParam().message));
    EXPECT_EQ(c.LblResult->text(), shown[0]);
    EXPECT_EQ(c.LblResult2->text(), shown[1]);
    EXPECT_EQ(c.LblResult3->text(), shown[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FailedCalculationTest,
    ::testing::Values(BadInput{"Letters", "abc", "10", calc::messages::kBadNumbers},
                      // Δ has no Windows-1250 byte: it must fail, not vanish and leave 16.
                      BadInput{"DeltaAfterDigits", "16Δ", "10", calc::messages::kBadNumbers},
                      BadInput{"DecimalComma", "16", "10,5", calc::messages::kBadNumbers},
                      BadInput{"DiameterTooSmall", "5", "10", calc::messages::kDiameterRange},
                      BadInput{"DeltaTooLarge", "16", "21", calc::messages::kDeltaCdevRange}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTest, ChangingTheClassAfterACalculationOnlyRelabelsTheOption) {
    Click(c.BtnCalculate);
    const QString result = c.LblResult->text();
    ChooseClass("XS3");
    EXPECT_EQ(c.ChkHighConcrete->text(), U("Razred čvrstoće >= C45/55 (-5 mm)"));
    EXPECT_EQ(c.LblResult->text(), result);
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(form.FRezultat.Razred, "XC3");
}

TEST_F(FormTest, TabWalksTheInputsInOrderAndSkipsTheHiddenButtons) {
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(c.Button1->isVisible());
    EXPECT_FALSE(c.Button2->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), c.BtnCalculate);

    std::vector<QString> walk;
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_THAT(walk,
                ElementsAreArray<QString>({"CbExposure", "EdBarDiameter", "ChkLife100",
                                           "ChkHighConcrete", "EdDeltaCdev", "Temelj1", "Temelj2",
                                           "Prednapeti", "BitBtn1", "BtnCalculate", "CbExposure"}));
}

TEST_F(FormTest, HelpOpensTheManualFoundInTheProgramsFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile manual(folder.filePath(U("help.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    form.ProgramFolderLocator = [&folder] { return folder.path() + U("/"); };
    std::vector<QString> opened;
    form.DocumentOpener = [&opened](const QString& file) { opened.push_back(file); };
    Click(c.SpeedButton1);
    EXPECT_THAT(opened, ElementsAre(folder.path() + U("/help.pdf")));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FormTest, HelpWithoutTheManualSaysWhereItLookedAndOpensNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(U("help.pdf")));  // a folder of that name is no manual
    form.ProgramFolderLocator = [&folder] { return folder.path() + U("/"); };
    std::vector<QString> opened;
    form.DocumentOpener = [&opened](const QString& file) { opened.push_back(file); };
    Click(c.SpeedButton1);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].kind, ui::BoxKind::Plain);
    // The box shows the CR LF line break as one line break.
    EXPECT_EQ(messages.boxes[0].message,
              U("Priručnik help.pdf nije pronađen. Traženo je u mapama:\n") + folder.path() +
                  U("/"));
}

TEST_F(FormTest, ExportsRecalculateFirstAndStopOnBadInput) {
    c.EdDeltaCdev->setText(QString());
    for (QAbstractButton* exportButton :
         {static_cast<QAbstractButton*>(c.BitBtn1), static_cast<QAbstractButton*>(c.Button2)}) {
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

TEST_F(FormTest, HiddenTemeljButtonRunsTheCalculation) {
    EXPECT_TRUE(c.Button1->isHidden());
    EXPECT_TRUE(c.Button2->isHidden());
    c.Button1->click();  // no user can reach it; its binding is still the Calculate command
    EXPECT_TRUE(form.FCalcValid);
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
}

}  // namespace
