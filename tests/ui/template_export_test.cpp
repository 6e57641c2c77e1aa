// The template export: t1.rtf from the program's folder, filled with a fresh calculation,
// saved under the name chosen in the dialog and opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "export_fixture.h"
#include "platform/desktop.h"
#include "platform/encoding.h"
#include "report/template_report.h"

namespace {

using ::testing::ElementsAre;
using uitest::Bytes;
using uitest::WriteBytes;
namespace fs = std::filesystem;

// Wraps a UTF-8 literal so that the Croatian letters in the expected texts compare equal to the
// QStrings the form produces.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const fs::path kData = VS_SOURCE_DIR "/tests/report/data";

class TemplateExportTest : public uitest::ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        programFolder = root / "program";
        fs::create_directory(programFolder);
        // The exporting code looks for t1.rtf in this folder, which the tests fill through
        // InstallTemplate; the folder is given as a string ending in "/".
        desktop.folders = {platform::FromPath(programFolder) + "/"};
    }
    void InstallTemplate(const std::string& bytes) { WriteBytes(programFolder / "t1.rtf", bytes); }
    std::string Filled(const std::string& templateBytes) const {
        // The expected bytes come from the same fill function, using the form's current result and
        // today's short date. Whole files are compared instead of each marker being checked by
        // hand.
        return report::FillTemplateText(templateBytes, form.FRezultat, platform::ShortDateText());
    }
};

TEST_F(TemplateExportTest, FillsTheTemplateBesideTheProgramAndOpensTheCopy) {
    const std::string templ = Bytes(kData / "template_markers.rtf");
    InstallTemplate(templ);
    form.SaveDialog1.DefaultExt.clear();
    form.SaveDialog1.Options = TSaveDialog::ofEnableSizing;
    ChooseInDialog("ispis.rtf", 1);

    c.Button2->click();

    EXPECT_THAT(dialogSeen, ElementsAre(U("RTF dokument (*.rtf)|*.rtf|1|rtf|"
                                          "Izvjestaj_Valdorin_Sloj.rtf|5")));
    const std::string written = Bytes(root / "ispis.rtf");
    EXPECT_EQ(written, Filled(templ));
    EXPECT_NE(written.find("c_nom = 35 mm"), std::string::npos);
    EXPECT_EQ(Bytes(programFolder / "t1.rtf"), templ);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, In("ispis.rtf"));
    // A successful export shows no message box at all.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TemplateExportTest, MissingTemplateIsToldAfterTheLabelsShowTheNewResult) {
    fs::create_directory(programFolder / "t1.rtf");  // a folder of that name is no template
    ChooseInDialog("ispis.rtf", 1);
    c.Button2->click();
    // The missing-template message is the only box. Its resultLabel is the label text captured
    // when the box appeared, so the new result must already be on screen by then.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, U("Predložak t1.rtf nije pronađen u mapi programa!"));
    EXPECT_EQ(boxes[0].resultLabel, U("Zaštitni sloj betona: c_nom = 35 mm"));
    // When the template is missing, the save dialog is never shown, nothing is opened, and no file
    // appears under the root.
    EXPECT_TRUE(dialogSeen.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_THAT(Files(), ElementsAre());
}

TEST_F(TemplateExportTest, TemplateChosenAsItsOwnTargetIsReplacedByItsFilledCopy) {
    const std::string templ = Bytes(kData / "template_markers.rtf");
    InstallTemplate(templ);
    // The target is the template itself. It must be read whole before it is written, since its
    // bytes end up as the filled copy.
    ChooseInDialog(programFolder / "t1.rtf", 1);
    c.Button2->click();
    EXPECT_EQ(Bytes(programFolder / "t1.rtf"), Filled(templ));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, platform::FromPath(programFolder / "t1.rtf"));
}

TEST_F(TemplateExportTest, TemplateWithoutCnomWarnsThenStillWritesAndOpens) {
    InstallTemplate("{\\rtf1 Razred [RAZRED], [cnom]}\r\n");
    ChooseInDialog("ispis.rtf", 1);
    c.Button2->click();
    ASSERT_EQ(boxes.size(), 1u);
    // The missing-marker warning is a plain box, and the export still goes on to write and open
    // the file.
    EXPECT_EQ(boxes[0].kind, ui::BoxKind::Plain);
    EXPECT_EQ(boxes[0].message,
              U("Upozorenje: oznaka [CNOM] nije pronađena u predlošku.\n"
                "Word često \"razlomi\" oznaku RTF kodovima. Upišite oznake u WordPadu\n"
                "ili svaku oznaku upišite odjednom, bez ispravljanja."));
    EXPECT_EQ(Bytes(root / "ispis.rtf"), "{\\rtf1 Razred XC3, [cnom]}\r\n");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, In("ispis.rtf"));
}

TEST_F(TemplateExportTest, CancelledDialogWritesAndOpensNothing) {
    InstallTemplate("{\\rtf1 [CNOM]}");
    CancelDialog();
    c.Button2->click();
    // Cancelling happens only after the dialog was shown with the same filter and suggested name.
    EXPECT_THAT(dialogSeen, ElementsAre(U("RTF dokument (*.rtf)|*.rtf|1|rtf|"
                                          "Izvjestaj_Valdorin_Sloj.rtf|7")));
    EXPECT_THAT(warmStartsAtDialog, ElementsAre(1)) << "the office warms while the dialog is up";
    // After a cancel, the installed template is the only file under the root.
    EXPECT_THAT(Files(), ElementsAre("program/t1.rtf"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
