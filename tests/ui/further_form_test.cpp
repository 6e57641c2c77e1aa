// The main window's further inputs as a user meets them: the "Dodatni uvjeti" dialog, the
// "Dodatno" line, both covers with links, the results cleared by a change in the dialog, the
// strength class the cover relies on, the parameter set chosen, refused, reset and remembered
// between runs with its Δc,dev in the field, and the element, project and author of the report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "calc/input_ranges.h"
#include "calc/parameters.h"
#include "fake_desktop.h"
#include "message_recorder.h"
#include "modal_answer.h"
#include "platform/encoding.h"
#include "ui/main_window/UnitC1.h"
#include "ui/main_window/further_dialog.h"
#include "ui_FurtherDialog.h"
#include "ui_UnitC1.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class FurtherFormTest : public ::testing::Test {
protected:
    // Every test starts and ends with nothing remembered.
    void SetUp() override {
        ForgetSettings();
        form = std::make_unique<TForm1>(desktop);
    }
    void TearDown() override { ForgetSettings(); }
    static void ForgetSettings() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, U("Valdorin"), U("valdorin-sloj"))
            .clear();
    }

    Ui::TForm1& c() { return form->Controls(); }

    // Opens the dialog with the window's button, lets fill set its controls, then presses
    // button (OK or Cancel).
    void UseDialog(const std::function<void(Ui::TFurtherDialog&)>& fill,
                   QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok) {
        uitest::AnswerNextModal([this, fill, button](QWidget* modal) {
            ASSERT_EQ(modal, &form->FurtherDialog());
            Ui::TFurtherDialog& d = form->FurtherDialog().Controls();
            fill(d);
            QTest::mouseClick(d.Buttons->button(button), Qt::LeftButton);
        });
        QTest::mouseClick(c().BtnDodatno, Qt::LeftButton);
    }

    QString WriteFile(const char* name, const char* bytes) {
        const QString path = folder.filePath(U(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    uitest::MessageRecorder messages;
    uitest::FakeDesktop desktop;
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form;
};

TEST_F(FurtherFormTest, DialogConditionsShowInOneLineAndGiveBothCoversDrawingFirst) {
    EXPECT_TRUE(c().LblDodatno->text().isEmpty());
    c().EdBarDiameter->setText(U("32"));
    UseDialog([](Ui::TFurtherDialog& d) {
        d.CbDrugiRazred->setCurrentIndex(d.CbDrugiRazred->findText(U("XF1")));
        d.ChkPloca->setChecked(true);
        d.SpSpona->setValue(8);
    });
    EXPECT_EQ(c().LblDodatno->text(), U("Dodatno: XF1, geometrija ploče, spone φ8"));

    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(form->FCalcValid);
    EXPECT_EQ(c().LblResultSpone->text(), U("Za nacrt, do spona: c_nom = 40 mm"));
    EXPECT_EQ(c().LblResult->text(), U("Do glavne armature: c_nom = 42 mm"));
    EXPECT_LT(c().LblResultSpone->y(), c().LblResult->y()) << "the drawing's cover comes first";
    EXPECT_EQ(c().LblResult2->text(), U("Minimalni razred betona: C30/37"));
    EXPECT_EQ(form->FRezultat.Razred, "XF1");
    EXPECT_EQ(form->FRezultat.RazredKonstrukcije, 3);
    EXPECT_EQ(form->FKlase, (std::vector<std::string>{"XC3", "XF1"}));
    // Both descriptions fit the description's box.
    EXPECT_LE(c().LblResult3->heightForWidth(c().LblResult3->width()), c().LblResult3->height());
    EXPECT_EQ(c().LblResult3->toolTip(), c().LblResult3->text());
    EXPECT_TRUE(messages.boxes.empty());

    // The dialog shows what is in force when opened again; "Poništi sve" and OK take it all back.
    UseDialog([](Ui::TFurtherDialog& d) {
        EXPECT_TRUE(d.ChkPloca->isChecked());
        EXPECT_EQ(d.SpSpona->value(), 8);
        QTest::mouseClick(d.BtnPonisti, Qt::LeftButton);
    });
    EXPECT_TRUE(c().LblDodatno->text().isEmpty());
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_TRUE(c().LblResultSpone->text().isEmpty());
    EXPECT_EQ(c().LblResult->text(), U("Zaštitni sloj betona: c_nom = 42 mm"));
}

// A list of further classes typed into the dialog joins the calculation's class list; a bad
// item is the calculation's message.
TEST_F(FurtherFormTest, FurtherClassesMayBeAList) {
    UseDialog([](Ui::TFurtherDialog& d) { d.CbDrugiRazred->setEditText(U(" xc4 XD3/xf4 ")); });
    EXPECT_EQ(c().LblDodatno->text(), U("Dodatno: XC4, XD3, XF4"));
    EXPECT_EQ(form->FurtherConditions().drugiRazred, "XC4, XD3, XF4");
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(form->FCalcValid);
    EXPECT_EQ(form->FKlase, (std::vector<std::string>{"XC3", "XC4", "XD3", "XF4"}));
    EXPECT_TRUE(messages.boxes.empty());

    // Shown as typed when the dialog opens again; one class of the list is still an item.
    UseDialog([](Ui::TFurtherDialog& d) {
        EXPECT_EQ(d.CbDrugiRazred->currentText(), U("XC4, XD3, XF4"));
        d.CbDrugiRazred->setEditText(U("XQ1, XF1"));
    });
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_FALSE(form->FCalcValid);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_TRUE(messages.boxes[0].message.contains(U("XQ1")))
        << messages.boxes[0].message.toStdString();
    UseDialog([](Ui::TFurtherDialog& d) {
        d.CbDrugiRazred->setCurrentIndex(d.CbDrugiRazred->findText(U("XF1")));
    });
    UseDialog([](Ui::TFurtherDialog& d) {
        EXPECT_EQ(d.CbDrugiRazred->currentIndex(), d.CbDrugiRazred->findText(U("XF1")));
        d.CbDrugiRazred->setEditText(U("–"));
    });
    EXPECT_TRUE(form->FurtherConditions().drugiRazred.empty());
}

TEST_F(FurtherFormTest, EveryFurtherInputIsNamedInTheLine) {
    c().EdBarDiameter->setText(U("20"));
    UseDialog([](Ui::TFurtherDialog& d) {
        d.CbKemijski->setCurrentIndex(2);
        d.CbHabanje->setCurrentIndex(1);
        d.ChkKontrola->setChecked(true);
        d.CbSnop->setCurrentIndex(2);
        d.SpAgregat->setValue(40);
        d.EdKabel->setText(U(" 60x40 "));
        d.CbNatega->setCurrentIndex(1);
        d.SpDcDurGama->setValue(5);
        d.SpDcDurAdd->setValue(0);
        d.ChkNeravna->setChecked(true);
    });
    EXPECT_EQ(c().LblDodatno->text(),
              U("Dodatno: XA2, XM1, posebna kontrola kvalitete, snop 3 × φ20, zrno agregata "
                "40 mm, cijev natege 60x40 mm, natega: uže, Δc_dur,γ 5 mm, Δc_dur,add 0 mm, "
                "neravna površina"));
    EXPECT_LE(c().LblDodatno->heightForWidth(c().LblDodatno->width()), c().LblDodatno->height())
        << "the whole line shows";
    // The bundle names the diameter as typed.
    c().EdBarDiameter->setText(U("25"));
    EXPECT_TRUE(c().LblDodatno->text().contains(U("snop 3 × φ25")));
}

TEST_F(FurtherFormTest, ResultsClearOnAChangeInTheDialogOnly) {
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_EQ(c().LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));

    // Cancelled, or accepted unchanged: the result belongs to the inputs still.
    UseDialog([](Ui::TFurtherDialog& d) { d.ChkPloca->setChecked(true); },
              QDialogButtonBox::Cancel);
    EXPECT_EQ(c().LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
    UseDialog([](Ui::TFurtherDialog&) {});
    EXPECT_EQ(c().LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));

    UseDialog([](Ui::TFurtherDialog& d) { d.SpSpona->setValue(10); });
    EXPECT_EQ(c().LblResult->text(), U("Rezultat: -- mm"));
    EXPECT_EQ(c().LblResult2->text(), U("Razred betona"));
    EXPECT_EQ(c().LblResult3->text(), U("Opis razreda izloženosti"));
    EXPECT_TRUE(c().LblResultSpone->text().isEmpty());

    // A link result is cleared like the others by a change of the window's own inputs.
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_FALSE(c().LblResultSpone->text().isEmpty());
    c().ChkLife100->setChecked(true);
    EXPECT_TRUE(c().LblResultSpone->text().isEmpty());
}

TEST_F(FurtherFormTest, BadDuctIsRefusedWithTheCalculationsMessage) {
    UseDialog([](Ui::TFurtherDialog& d) { d.EdKabel->setText(U("šezdeset")); });
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_FALSE(form->FCalcValid);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_FALSE(messages.boxes[0].message.isEmpty());
    EXPECT_EQ(c().LblResult->text(), U("Rezultat: -- mm"));
}

TEST_F(FurtherFormTest, MinimumClassLabelShowsTheClassTheReducedCoverReliesOn) {
    c().CbExposure->setCurrentIndex(c().CbExposure->findText(U("XD3")));
    c().ChkHighConcrete->setChecked(true);
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_EQ(c().LblResult2->text(), U("Minimalni razred betona: C45/55"));
    c().ChkHighConcrete->setChecked(false);
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_EQ(c().LblResult2->text(), U("Minimalni razred betona: C35/45"));
}

// The strength option names the class the calculation will rely on: the highest of the list's
// reduction classes under the set in force.
TEST_F(FurtherFormTest, StrengthOptionFollowsTheClassListAndTheSet) {
    EXPECT_EQ(c().ChkHighConcrete->text(), U("Razred čvrstoće >= C35/45 (-5 mm)"));
    c().ChkHighConcrete->setChecked(true);
    UseDialog([](Ui::TFurtherDialog& d) {
        d.CbDrugiRazred->setCurrentIndex(d.CbDrugiRazred->findText(U("XD3")));
    });
    EXPECT_EQ(c().ChkHighConcrete->text(), U("Razred čvrstoće >= C45/55 (-5 mm)"));
    EXPECT_FALSE(c().ChkHighConcrete->isChecked()) << "confirmed for C35/45, not for C45/55";

    ASSERT_TRUE(form->UseParameterFile(
        WriteFile("skup.json", R"({"naziv": "S", "smanjenje_cvrstoca": {"XD3": "C50/60"}})")));
    EXPECT_EQ(c().ChkHighConcrete->text(), U("Razred čvrstoće >= C50/60 (-5 mm)"));
    c().ChkHighConcrete->setChecked(true);
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_EQ(c().LblResult2->text(), U("Minimalni razred betona: C50/60"));
}

TEST_F(FurtherFormTest, ParameterSetIsChosenNamedUsedAndRemembered) {
    const QString builtIn = U("EN 1992-1-1 preporučene vrijednosti");
    EXPECT_EQ(c().LblParametri->text(), builtIn);
    const QString file = WriteFile("skup.json", R"({"naziv": "Tvornica Δ5", "dc_dev": 5})");
    desktop.fileToOpen = [&](const QString&) { return file; };
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(form->FCalcValid);

    // The button's menu: choose a file, or the built-in set.
    ASSERT_NE(c().BtnParametri->menu(), nullptr);
    const QList<QAction*> actions = c().BtnParametri->menu()->actions();
    // A file, the built-in set, the built-in sets of the 2004 and 2023 editions.
    ASSERT_EQ(actions.size(), 4);
    actions[0]->trigger();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_EQ(c().LblParametri->text(), U("Tvornica Δ5"));  // every letter of the name
    EXPECT_EQ(c().LblResult->text(), U("Rezultat: -- mm")) << "a new set clears the result";
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(form->FRezultat.Parametri);
    EXPECT_EQ(form->FRezultat.Parametri->naziv, "Tvornica Δ5");

    // The next run starts with it.
    form = std::make_unique<TForm1>(desktop);
    EXPECT_EQ(c().LblParametri->text(), U("Tvornica Δ5"));
    EXPECT_EQ(form->ParameterFile(), file);

    // Back to the built-in set, also for the next run.
    c().BtnParametri->menu()->actions()[1]->trigger();
    EXPECT_EQ(c().LblParametri->text(), builtIn);
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_FALSE(form->FRezultat.Parametri);
    form = std::make_unique<TForm1>(desktop);
    EXPECT_EQ(c().LblParametri->text(), builtIn);
    EXPECT_TRUE(messages.boxes.empty());
}

// The Δc,dev field shows the set in force unless the user typed another value; the c_nom is
// the command line's with --parameters (XC3, φ16: c_min 25 mm + Δc,dev).
TEST_F(FurtherFormTest, DeltaCdevFieldShowsTheSetsValueUnlessTheUserTypedAnother) {
    const QString five = WriteFile("pet.json", R"({"naziv": "Pet", "dc_dev": 5})");
    const QString eight = WriteFile("osam.json", R"({"naziv": "Osam", "dc_dev": 8})");
    struct Case {
        const char* typed;  // typed before the first set is chosen (nullptr: nothing typed)
        const char* afterFive;
        const char* afterEight;
        const char* afterBuiltIn;
        const char* cnomAfterFive;
    };
    const Case cases[] = {
        {nullptr, "5", "8", "10", "c_nom = 30 mm"},
        {"", "5", "8", "10", "c_nom = 30 mm"},
        {"12", "12", "12", "12", "c_nom = 37 mm"},
        {" 10 ", "5", "8", "10", "c_nom = 30 mm"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed ? k.typed : "(nothing typed)");
        form->UseBuiltInParameters();
        c().EdDeltaCdev->setText(U("10"));
        if (k.typed) {
            c().EdDeltaCdev->setText(U(k.typed));
        }
        ASSERT_TRUE(form->UseParameterFile(five));
        EXPECT_EQ(c().EdDeltaCdev->text(), U(k.afterFive));
        QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
        ASSERT_TRUE(form->FCalcValid);
        EXPECT_TRUE(c().LblResult->text().endsWith(U(k.cnomAfterFive)))
            << c().LblResult->text().toStdString();
        ASSERT_TRUE(form->UseParameterFile(eight));
        EXPECT_EQ(c().EdDeltaCdev->text(), U(k.afterEight));
        form->UseBuiltInParameters();
        EXPECT_EQ(c().EdDeltaCdev->text(), U(k.afterBuiltIn));
    }
    // A value typed after a set was chosen stays through the next choice.
    ASSERT_TRUE(form->UseParameterFile(five));
    c().EdDeltaCdev->setText(U("7"));
    ASSERT_TRUE(form->UseParameterFile(eight));
    EXPECT_EQ(c().EdDeltaCdev->text(), U("7"));

    // The next run starts with the remembered set's value in the field.
    form = std::make_unique<TForm1>(desktop);
    EXPECT_EQ(c().EdDeltaCdev->text(), U("8"));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FurtherFormTest, UnreadableParameterFileShowsTheReadersMessageAndKeepsTheSet) {
    const QString bad = WriteFile("los.json", R"({"dc_dev": "deset"})");
    ASSERT_TRUE(form->UseParameterFile(WriteFile("dobar.json", R"({"naziv": "Dobar"})")));
    desktop.fileToOpen = [&](const QString&) { return bad; };
    form->ChooseParameterFile();
    ASSERT_EQ(messages.boxes.size(), 1u);
    const std::string expected = calc::ReadParameters(bad.toStdString()).error;
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(messages.boxes[0].message, platform::ToQString(expected));
    EXPECT_EQ(c().LblParametri->text(), U("Dobar"));

    // A remembered file that is gone: said once the window runs, the built-in set in force.
    QFile::remove(form->ParameterFile());
    form = std::make_unique<TForm1>(desktop);
    EXPECT_EQ(c().LblParametri->text(), U("EN 1992-1-1 preporučene vrijednosti"));
    QTest::qWait(0);
    QApplication::processEvents();
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_TRUE(messages.boxes[1].message.endsWith(U("Koristi se ugrađeni skup parametara.")));
}

TEST_F(FurtherFormTest, ReportNamesTheClassesTheConditionsAndTheSet) {
    ASSERT_TRUE(form->UseParameterFile(WriteFile("skup.json", R"({"naziv": "Tvornica"})")));
    form->SetFurtherConditions([] {
        mainwin::FurtherConditions f;
        f.drugiRazred = "XF1";
        f.ploca = true;
        f.spona = 8;
        return f;
    }());
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(form->FCalcValid);
    const QString report = folder.filePath(U("izvjestaj.rtf"));
    form->WriteRtfReport(report);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    for (const char* piece : {"XC3, XF1", "Geometrija plo\\'e8e", "Promjer spona",
                              "Parametri: Tvornica", "do spona c_nom (za nacrt)"}) {
        EXPECT_TRUE(rtf.contains(piece)) << piece;
    }
}

// The element, project and author typed in the window stand under the report's title as in a
// table's member reports (page numbers too); the project and the author are remembered.
TEST_F(FurtherFormTest, ReportNamesTheElementProjectAndAuthorTyped) {
    const auto report = [this] {
        QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
        EXPECT_TRUE(form->FCalcValid);
        const QString path = folder.filePath(U("izvjestaj.rtf"));
        form->WriteRtfReport(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray plain = report();
    EXPECT_FALSE(plain.contains("Element:"));
    EXPECT_FALSE(plain.contains("NUMPAGES"));

    // As typed: the text and its textEdited signal (QTest types ASCII keys only).
    const auto type = [](QLineEdit* edit, const QString& text) {
        edit->setText(text);
        emit edit->textEdited(text);
    };
    type(c().EdElement, U("Z-1 zid"));
    type(c().EdProjekt, U("Garaža"));
    type(c().EdAutor, U("Ana Šimić"));
    const QByteArray named = report();
    const QByteArray heading =
        "\\pard\\sa60 Element: Z-1 zid\\par\r\n\\pard\\sa60 Projekt: Gara\\'9ea\\par\r\n"
        "\\pard\\sa60 Autor: Ana \\'8aimi\\'e6\\par\r\n\\pard\\sa120 Datum izrade: ";
    EXPECT_TRUE(named.contains(heading)) << named.left(1200).toStdString();
    EXPECT_TRUE(named.contains("NUMPAGES")) << "page numbers as in member reports";

    // The element's name belongs to one calculation; the project and author come back.
    form = std::make_unique<TForm1>(desktop);
    EXPECT_TRUE(c().EdElement->text().isEmpty());
    EXPECT_EQ(c().EdProjekt->text(), U("Garaža"));
    EXPECT_EQ(c().EdAutor->text(), U("Ana Šimić"));
    c().EdProjekt->clear();
    type(c().EdElement, U("S-2"));
    c().EdAutor->setText(U(""));
    const QByteArray elementOnly = report();
    EXPECT_TRUE(elementOnly.contains("\\pard\\sa60 Element: S-2\\par\r\n\\pard\\sa120 Datum"));
    EXPECT_FALSE(elementOnly.contains("Projekt:"));
    c().EdElement->clear();
    c().EdProjekt->setText(U("P-7"));
    const QByteArray projectOnly = report();
    EXPECT_TRUE(
        projectOnly.contains("\\sa240 prema HRN EN 1992-1-1, poglavlje 4.4.1\\par\r\n"
                             "\\pard\\sa60 Projekt: P-7\\par\r\n"));
    EXPECT_FALSE(projectOnly.contains("Element:"));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(FurtherFormTest, TemplateGetsTheFurtherValues) {
    ASSERT_TRUE(form->UseParameterFile(WriteFile("skup.json", R"({"naziv": "Tvornica"})")));
    c().EdBarDiameter->setText(U("32"));
    mainwin::FurtherConditions f;
    f.ploca = true;
    f.spona = 8;
    form->SetFurtherConditions(f);
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(form->FCalcValid);
    const QString templ = WriteFile(
        "t1.rtf", "[CNOM] [CNOM_SPONE] [PROMJER_SPONE] [RAZRED_KONSTRUKCIJE] [PARAMETRI]");
    const QString target = folder.filePath(U("ispunjen.rtf"));
    form->FillTemplate(templ, target);
    QFile filled(target);
    ASSERT_TRUE(filled.open(QIODevice::ReadOnly));
    EXPECT_EQ(filled.readAll(), QByteArray("42 mm 34 mm 8 mm S3 Tvornica\r\n"));
}

// The edition follows the set chosen in the menu: the dialog enables what applies to it, and
// the window's c_nom equals valdorin-sloj-cli's for the same inputs (XC3, φ16, Δc,dev 10).
TEST_F(FurtherFormTest, EditionSetDecidesTheInputsAndTheCover) {
    struct Case {
        int menuAction;  // 1: built-in, 2: 2004 set, 3: 2023 set
        const char* erc;
        int lifeIndex;  // "–", 30, 50, 100 years
        bool improved;
        bool red1;
        bool life100Box;
        const char* cnom;  // as the command line gives it
    };
    const Case cases[] = {
        {1, "", 0, false, false, false, "35 mm"},       // 2004: S4, XC3 25 mm
        {2, "", 0, false, false, true, "45 mm"},        // 2004, 100 years: S6 35 mm
        {3, "XRC 3", 2, false, false, false, "30 mm"},  // Table 6.3 XC3 XRC 3, 50 years
        {3, "XRC3", 3, false, false, true, "40 mm"},    // 100 years; the 2004 box ignored
        {3, "XRC 4", 3, true, false, false, "40 mm"},   // 35 - 5 (Δc_min,exc)
        {3, "XRC 4", 3, false, true, false, "35 mm"},   // 35 - 10 (Δc_dur,red1)
        {3, "XRC 4", 1, false, false, false, "30 mm"},  // 30 years: 25 - 5
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.menuAction) + k.erc + std::to_string(k.lifeIndex));
        c().BtnParametri->menu()->actions()[k.menuAction]->trigger();
        const bool is2023 = k.menuAction == 3;
        EXPECT_EQ(c().ChkLife100->isEnabled(), !is2023);
        c().ChkLife100->setChecked(k.life100Box);
        UseDialog([&](Ui::TFurtherDialog& d) {
            EXPECT_EQ(d.EdErc->isEnabled(), is2023);
            EXPECT_EQ(d.CbVijek->isEnabled(), is2023);
            EXPECT_EQ(d.ChkPoboljsana->isEnabled(), is2023);
            EXPECT_EQ(d.ChkPosebneMjere->isEnabled(), is2023);
            EXPECT_EQ(d.ChkPloca->isEnabled(), !is2023);
            EXPECT_EQ(d.SpDcDurGama->isEnabled(), !is2023);
            d.ChkUsporedi->setChecked(true);
            EXPECT_TRUE(d.EdErc->isEnabled()) << "comparing needs the 2023 inputs";
            d.ChkUsporedi->setChecked(false);
            d.EdErc->setText(U(k.erc));
            d.CbVijek->setCurrentIndex(k.lifeIndex);
            d.ChkPoboljsana->setChecked(k.improved);
            d.ChkPosebneMjere->setChecked(k.red1);
        });
        QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
        EXPECT_TRUE(messages.boxes.empty());
        EXPECT_EQ(c().LblResult->text(), U("Zaštitni sloj betona: c_nom = ") + U(k.cnom));
    }
    // The 2023 set is remembered for the next run.
    form = std::make_unique<TForm1>(desktop);
    EXPECT_EQ(c().LblParametri->text(), U("EN 1992-1-1:2023 preporučene vrijednosti"));
    EXPECT_FALSE(c().ChkLife100->isEnabled());
}

// "Usporedi izdanja" puts both editions' c_nom under the result; the "Dodatno" line names the
// 2023 inputs; an edition that refuses the member is named with its message.
TEST_F(FurtherFormTest, ComparisonLineShowsBothEditions) {
    UseDialog([](Ui::TFurtherDialog& d) {
        d.EdErc->setText(U("XRC 6"));
        d.CbVijek->setCurrentIndex(2);
        d.ChkUsporedi->setChecked(true);
    });
    EXPECT_EQ(c().LblDodatno->text(), U("Dodatno: XRC 6, vijek 50 godina, usporedba izdanja"));
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_EQ(c().LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
    EXPECT_TRUE(c().LblMinima->text().endsWith(
        U("\nEN 1992-1-1:2004: 35 mm, EN 1992-1-1:2023: 45 mm (+10 mm)")))
        << c().LblMinima->text().toStdString();

    UseDialog([](Ui::TFurtherDialog& d) { d.EdErc->clear(); });
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_TRUE(c().LblMinima->text().contains(
        U("\nEN 1992-1-1:2023: Za razred XC3 po EN 1992-1-1:2023 nedostaje razred otpornosti")))
        << c().LblMinima->text().toStdString();

    UseDialog([](Ui::TFurtherDialog& d) { d.ChkUsporedi->setChecked(false); });
    QTest::mouseClick(c().BtnCalculate, Qt::LeftButton);
    EXPECT_FALSE(c().LblMinima->text().contains(U("EN 1992-1-1:")));
}

}  // namespace

namespace {

// The dialog, with a window manager's frame, fits a 1366 x 768 laptop screen.
TEST(FurtherDialogTest, FitsALaptopScreen) {
    TFurtherDialog dialog;
    const QSize size = dialog.sizeHint();
    EXPECT_LE(size.width() + 10, 1366);
    EXPECT_LE(size.height() + 40, 768);
}

}  // namespace

namespace {

// Each spin box spans its input's accepted range with one value below it for "not used", and
// a new dialog starts there: nothing set.
TEST(FurtherDialog, SpinBoxesSpanTheAcceptedRangesAndStartUnused) {
    TFurtherDialog dialog;
    Ui::TFurtherDialog& d = dialog.Controls();
    const std::tuple<QSpinBox*, calc::InputRange, const char*> boxes[] = {
        {d.SpAgregat, calc::ranges::kAggregate, "–"},
        {d.SpDcDurGama, calc::ranges::kDcDur, "iz skupa parametara"},
        {d.SpDcDurSt, calc::ranges::kDcDur, "iz skupa parametara"},
        {d.SpDcDurAdd, calc::ranges::kDcDur, "iz skupa parametara"},
        {d.SpSpona, calc::ranges::kLink, "bez spona"}};
    for (const auto& [box, range, unused] : boxes) {
        EXPECT_EQ(box->minimum(), range.low - 1) << box->objectName().toStdString();
        EXPECT_EQ(box->maximum(), range.high) << box->objectName().toStdString();
        EXPECT_EQ(box->text(), U(unused)) << box->objectName().toStdString();
    }
    const mainwin::FurtherConditions read = dialog.Read();
    EXPECT_FALSE(read.agregat || read.dcDurGama || read.dcDurSt || read.dcDurAdd || read.spona);
    // The lists of the bundle and the service life give back what they show.
    for (const auto& [snop, vijek, snopShown, vijekShown] :
         {std::tuple{2, 30, "2 šipke", "30 godina"}, std::tuple{4, 100, "4 šipke", "100 godina"}}) {
        mainwin::FurtherConditions f;
        f.snop = snop;
        f.vijek = vijek;
        dialog.Load(f);
        EXPECT_EQ(d.CbSnop->currentText(), U(snopShown));
        EXPECT_EQ(d.CbVijek->currentText(), U(vijekShown));
        EXPECT_EQ(dialog.Read().snop, snop);
        EXPECT_EQ(dialog.Read().vijek, vijek);
    }
}

}  // namespace
