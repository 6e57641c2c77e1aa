// The report export as the user meets it: the name chosen in the dialog and the file type
// selected decide the file written, Word converts through a temporary RTF file, and a failed
// conversion keeps the report as RTF without ever replacing or deleting a file of the user's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "calc/messages.h"
#include "export_fixture.h"
#include "platform/encoding.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using uitest::Bytes;
using uitest::WriteBytes;
namespace fs = std::filesystem;

// Wraps a UTF-8 literal in a QString; the expected Croatian texts hold letters such as š, đ and „
// that need the explicit UTF-8 conversion.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The dialog setup every export run shows, as the fixture records it. The four file types come in
// this order, so entry 1 is RTF, 2 is .docx, 3 is .doc and 4 is .pdf, as the entry numbers of the
// rows below use them.
const QString kReportDialog =
    U("RTF dokument (*.rtf)|*.rtf|Word dokument (*.docx)|*.docx|Word 97-2003 (*.doc)|*.doc|"
      "PDF dokument (*.pdf)|*.pdf|1||Izvjestaj_Valdorin_Sloj|7");

// The start of every RTF report the program writes. The checks use rfind(kRtfStart, 0) == 0, which
// holds only when the bytes begin with it.
const std::string kRtfStart = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1050\r\n";

// One export scenario. A typed extension, where it names an offered type, wins over the selected
// entry. An unknown one is kept and the entry's extension is added.
struct NamingCase {
    const char* name;                // typed in the dialog, relative to the test folder
    int entry;                       // file type selected
    std::vector<std::string> files;  // every file afterwards
    const char* report;              // the file written and opened
    const char* temporary;           // the RTF Word was given, or "" on the RTF path
    // The format number Word's save must receive. It is checked only when temporary is non-empty,
    // so the 0 of the RTF rows is never read, while the .doc rows expect 0 from the save itself.
    int saveFormat;
};

// GoogleTest calls this to name a failing row by its typed name and entry instead of dumping the
// struct's bytes.
void PrintTo(const NamingCase& row, std::ostream* os) {
    *os << row.name << " / " << row.entry;
}

// Each test gets its own fake Word server, whose Log() records what the program asked of it.
class NamingTest : public uitest::ExportTest, public ::testing::WithParamInterface<NamingCase> {
protected:
    uitest::FakeWordServer word;
};

TEST_P(NamingTest, ChosenNameAndFileTypeDecideTheFileWritten) {
    const NamingCase& row = GetParam();
    // A folder whose name holds a dot, so the "faza.2/zid" row shows that ".2/zid" is not taken as
    // an extension. row.files never names it, so Files() lists only files, with subfolder paths
    // relative to root.
    fs::create_directory(root / "faza.2");
    ChooseInDialog(row.name, row.entry);

    c.BitBtn1->click();

    EXPECT_EQ(Files(), row.files);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, In(row.report));
    // The streamed text is evaluated only when the check fails, that is when boxes has an entry,
    // so boxes[0] is never read from an empty vector.
    EXPECT_TRUE(boxes.empty()) << boxes[0].message.toStdString();
    EXPECT_TRUE(questions.empty());
    EXPECT_THAT(dialogSeen, ElementsAre(kReportDialog));
    EXPECT_TRUE(HourglassGone());
    const auto& log = word.Log();
    // An empty temporary name marks the RTF path. The report is written directly, Word is never
    // opened, and the file is opened without the hourglass.
    if (std::string(row.temporary).empty()) {
        EXPECT_EQ(Bytes(root / row.report).rfind(kRtfStart, 0), 0u);
        EXPECT_TRUE(log.opened.empty()) << "no conversion on the RTF path";
        EXPECT_FALSE(opened[0].hourglass);
        return;
    }
    ASSERT_EQ(log.opened.size(), 1u);
    EXPECT_EQ(log.opened[0], root / row.temporary);
    // Word must be handed the RTF report itself, checked on the bytes the fake captured when it
    // was opened.
    EXPECT_EQ(log.openedBytes[0].rfind(kRtfStart, 0), 0u) << "Word gets the RTF report";
    EXPECT_THAT(log.savedAs, ElementsAre(root / row.report));
    EXPECT_THAT(log.formats, ElementsAre(row.saveFormat));
    EXPECT_THAT(log.hourglassDuringSave, ElementsAre(true));
    EXPECT_EQ(log.quits, 1);
    // The fake's save writes "DOCX " and the format number. These bytes prove the file came from
    // Word's save with the row's format, even for .doc and .pdf.
    EXPECT_EQ(Bytes(root / row.report), "DOCX " + std::to_string(row.saveFormat));
    EXPECT_TRUE(opened[0].hourglass) << "the hourglass stays until the file is handed over";
}

// Worked rows: "zid.docx" with entry 1 converts with 12 because the typed extension wins.
// "zid.DOC" with entry 2 keeps its case and saves with 0. "zid.txt" with entry 2 becomes
// zid.txt.docx, and its temporary file, zid.txt_privremeno.rtf, drops only the added extension.
INSTANTIATE_TEST_SUITE_P(
    Names, NamingTest,
    ::testing::Values(
        NamingCase{"zid", 1, {"zid.rtf"}, "zid.rtf", "", 0},
        NamingCase{"zid", 2, {"zid.docx"}, "zid.docx", "zid_privremeno.rtf", 12},
        NamingCase{"zid", 3, {"zid.doc"}, "zid.doc", "zid_privremeno.rtf", 0},
        NamingCase{"zid.docx", 1, {"zid.docx"}, "zid.docx", "zid_privremeno.rtf", 12},
        NamingCase{"zid.DOC", 2, {"zid.DOC"}, "zid.DOC", "zid_privremeno.rtf", 0},
        NamingCase{"zid.RTF", 3, {"zid.RTF"}, "zid.RTF", "", 0},
        NamingCase{"zid.txt", 1, {"zid.txt.rtf"}, "zid.txt.rtf", "", 0},
        NamingCase{"zid.txt", 2, {"zid.txt.docx"}, "zid.txt.docx", "zid.txt_privremeno.rtf", 12},
        NamingCase{"faza.2/zid",
                   2,
                   {"faza.2/zid.docx"},
                   "faza.2/zid.docx",
                   "faza.2/zid_privremeno.rtf",
                   12},
        NamingCase{"zid", 4, {"zid.pdf"}, "zid.pdf", "zid_privremeno.rtf", 17},
        NamingCase{"zid.PDF", 1, {"zid.PDF"}, "zid.PDF", "zid_privremeno.rtf", 17},
        NamingCase{"zid.pdf", 3, {"zid.pdf"}, "zid.pdf", "zid_privremeno.rtf", 17},
        NamingCase{"zid.docx", 4, {"zid.docx"}, "zid.docx", "zid_privremeno.rtf", 12},
        NamingCase{"Izvjestaj_Valdorin_Sloj",
                   1,
                   {"Izvjestaj_Valdorin_Sloj.rtf"},
                   "Izvjestaj_Valdorin_Sloj.rtf",
                   "",
                   0}),
    [](const auto& row) {
        // GoogleTest names allow only letters, digits and '_', so every other character becomes
        // '_'. The entry is appended because one name appears with several entries, for example
        // "zid.docx" giving zid_docx_1 and zid_docx_4.
        std::string name = row.param.name;
        for (char& ch : name) {
            // The cast to unsigned char keeps std::isalnum defined for bytes above 127, where a
            // plain char is negative.
            ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
        }
        return name + "_" + std::to_string(row.param.entry);
    });

// Creates no fake Word of its own; each test decides whether Word exists, fails or is absent.
class ReportExportTest : public uitest::ExportTest {
protected:
    // The exact fallback text. kept is relative to root, and In gives it in the form the program
    // shows and opens.
    QString FallbackMessage(const fs::path& kept) const {
        return U("LibreOffice Writer nije uspio pretvoriti izvještaj u traženi format.\n"
                 "Izvještaj je spremljen kao RTF (otvara se u Wordu):\n") +
               In(kept);
    }

    // One fallback: the message naming kept, with the hourglass up, then kept opened.
    void ExpectFallbackTo(const fs::path& kept) {
        // An ASSERT here returns only from this helper, so the calling test goes on with its own
        // checks after a failure.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, ui::BoxKind::Plain);
        EXPECT_EQ(boxes[0].message, FallbackMessage(kept));
        EXPECT_TRUE(boxes[0].hourglass);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].file, In(kept));
        EXPECT_TRUE(opened[0].hourglass);
        EXPECT_EQ(Bytes(root / kept).rfind(kRtfStart, 0), 0u);
        EXPECT_TRUE(HourglassGone());
    }
};

TEST_F(ReportExportTest, FailedConversionKeepsTheReportAsRtf) {
    uitest::FakeWordServer word;
    // Word opens the temporary RTF but its save fails. The report then ends up under the plain RTF
    // name and the temporary file does not remain.
    word.Log().failSaveAs = true;
    ChooseInDialog("zid", 2);
    c.BitBtn1->click();
    ExpectFallbackTo("zid.rtf");
    EXPECT_THAT(Files(), ElementsAre("zid.rtf"));
    // Word is quit even when its save failed.
    EXPECT_EQ(word.Log().quits, 1);
}

// A PDF the office cannot write falls back exactly as a Word file does.
TEST_F(ReportExportTest, FailedPdfConversionKeepsTheReportAsRtf) {
    uitest::FakeWordServer word;
    word.Log().failSaveAs = true;
    ChooseInDialog("zid", 4);
    c.BitBtn1->click();
    ExpectFallbackTo("zid.rtf");
    EXPECT_THAT(Files(), ElementsAre("zid.rtf"));
    // The PDF format was tried once before the fallback.
    EXPECT_THAT(word.Log().formats, ElementsAre(17));
}

TEST_F(ReportExportTest, NoWordAtAllKeepsTheReportAsRtf) {
    // No Word server at all. The typed "zid.DOC" still counts as a Word choice over the selected
    // RTF entry, and the fallback drops it to zid.rtf, not zid.DOC.rtf.
    automation::UnregisterServer("Word.Application");
    ChooseInDialog("zid.DOC", 1);
    c.BitBtn1->click();
    ExpectFallbackTo("zid.rtf");
    EXPECT_THAT(Files(), ElementsAre("zid.rtf"));
}

// Without the office suite installed the message names LibreOffice Writer and how to install
// it, where a failing office names Word.
TEST_F(ReportExportTest, NoOfficeSuiteInstalledNamesLibreOfficeWriter) {
    using automation::AutomationError;
    // Starting Word throws ServerNotInstalled, the reason that selects the install message over
    // the conversion-failure message.
    automation::RegisterServer("Word.Application", []() -> automation::DispatchPtr {
        throw AutomationError(AutomationError::Reason::ServerNotInstalled, "not installed");
    });
    ChooseInDialog("zid", 4);
    c.BitBtn1->click();
    // Unregistered right after the click, before any ASSERT can end the test, so the throwing
    // factory never stays registered for later tests.
    automation::UnregisterServer("Word.Application");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message,
              U("LibreOffice Writer nije instaliran (sudo apt install libreoffice-writer), pa "
                "traženi format nije dostupan.\n"
                "Izvještaj je spremljen kao RTF (otvara se u Wordu):\n") +
                  In("zid.rtf"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, In("zid.rtf"));
    EXPECT_THAT(Files(), ElementsAre("zid.rtf"));
}

// Files under the temporary and the fallback names are not the user's choice: they keep their
// bytes, and the report takes the next free name, which the message shows.
TEST_F(ReportExportTest, FilesUnderTheTemporaryAndFallbackNamesAreNeverTouched) {
    uitest::FakeWordServer word;
    word.Log().failSaveAs = true;
    // Trace: zid_privremeno.rtf is taken, so Word gets zid_privremeno (2).rtf. zid.rtf and zid
    // (2).rtf are taken, so the fallback becomes zid (3).rtf. The numbering starts at (2).
    WriteBytes(root / "zid_privremeno.rtf", "tuđa privremena");
    WriteBytes(root / "zid.rtf", "stariji izvještaj");
    WriteBytes(root / "zid (2).rtf", "još jedan");
    ChooseInDialog("zid", 2);

    c.BitBtn1->click();

    ASSERT_THAT(word.Log().opened, ElementsAre(root / "zid_privremeno (2).rtf"));
    ExpectFallbackTo("zid (3).rtf");
    // Files() comes back in byte order: the space sorts before '.', and '.' before '_'. The
    // temporary zid_privremeno (2).rtf is absent, so it was not left behind.
    EXPECT_THAT(Files(),
                ElementsAre("zid (2).rtf", "zid (3).rtf", "zid.rtf", "zid_privremeno.rtf"));
    EXPECT_EQ(Bytes(root / "zid_privremeno.rtf"), "tuđa privremena");
    EXPECT_EQ(Bytes(root / "zid.rtf"), "stariji izvještaj");
    EXPECT_EQ(Bytes(root / "zid (2).rtf"), "još jedan");
}

TEST_F(ReportExportTest, SuccessfulConversionBesideAForeignTemporaryFileLeavesItAlone) {
    uitest::FakeWordServer word;
    WriteBytes(root / "zid_privremeno.rtf", "tuđa privremena");
    ChooseInDialog("zid.docx", 1);
    c.BitBtn1->click();
    EXPECT_THAT(Files(), ElementsAre("zid.docx", "zid_privremeno.rtf"));
    EXPECT_EQ(Bytes(root / "zid_privremeno.rtf"), "tuđa privremena");
    // A successful conversion also avoids the foreign name and leaves no file of its own beside
    // the result.
    EXPECT_THAT(word.Log().opened, ElementsAre(root / "zid_privremeno (2).rtf"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, In("zid.docx"));
}

// existing is the name the report completes to, different from the name typed in the dialog.
struct CompletedNameCase {
    const char* name;
    int entry;
    const char* existing;
};

class CompletedNameTest : public ReportExportTest,
                          public ::testing::WithParamInterface<CompletedNameCase> {
protected:
    uitest::FakeWordServer word;
};

// The dialog asked only about the name as typed; an existing file of the completed name is
// replaced only after a Yes.
TEST_P(CompletedNameTest, ExistingFileOfTheCompletedNameIsReplacedOnlyAfterYes) {
    const auto& row = GetParam();
    WriteBytes(root / row.existing, "moj stari dokument");
    ChooseInDialog(row.name, row.entry);

    // answerYes is the reply the fixture gives to the replace question.
    answerYes = false;
    c.BitBtn1->click();
    // Croatian quotation marks „ and “ around the completed name.
    EXPECT_THAT(questions, ElementsAre(U("Datoteka „") + In(row.existing) +
                                       U("“ već postoji.\nŽelite li je zamijeniti?")));
    EXPECT_THAT(Files(), ElementsAre(row.existing));
    EXPECT_EQ(Bytes(root / row.existing), "moj stari dokument");
    EXPECT_TRUE(opened.empty());
    // After a No, Word is not even started.
    EXPECT_TRUE(word.Log().opened.empty());
    EXPECT_TRUE(boxes.empty());

    answerYes = true;
    c.BitBtn1->click();
    // The second click asks again, so a Yes holds only for its own run.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_THAT(Files(), ElementsAre(row.existing));
    // The bytes changed, so the existing file was replaced under its own name.
    EXPECT_NE(Bytes(root / row.existing), "moj stari dokument");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].file, In(row.existing));
}

INSTANTIATE_TEST_SUITE_P(Completed, CompletedNameTest,
                         ::testing::Values(CompletedNameCase{"zid", 1, "zid.rtf"},
                                           CompletedNameCase{"zid.txt", 2, "zid.txt.docx"}));

TEST_F(ReportExportTest, ANameTypedWithItsExtensionIsNotAskedAgain) {
    uitest::FakeWordServer word;
    WriteBytes(root / "zid.rtf", "moj stari dokument");
    // Typed with .rtf, the RTF path wins over entry 2. The dialog already asked about this name,
    // so the file is overwritten directly with an RTF report.
    ChooseInDialog("zid.rtf", 2);
    c.BitBtn1->click();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Bytes(root / "zid.rtf").rfind(kRtfStart, 0), 0u);
}

TEST_F(ReportExportTest, EachRunResetsTheDialogAndCancelWritesNothing) {
    // Stale values in every field. The dialog seen shows index 1, no default extension and the
    // bare default name again.
    form.SaveDialog1.Filter = U("Nešto (*.x)|*.x");
    form.SaveDialog1.FilterIndex = 3;
    form.SaveDialog1.DefaultExt = U("rtf");
    form.SaveDialog1.FileName = U("/drugdje/staro.rtf");
    form.SaveDialog1.Options = TSaveDialog::ofHideReadOnly;
    CancelDialog();
    c.BitBtn1->click();
    EXPECT_THAT(dialogSeen,
                ElementsAre(U("RTF dokument (*.rtf)|*.rtf|Word dokument (*.docx)|*.docx|"
                              "Word 97-2003 (*.doc)|*.doc|PDF dokument (*.pdf)|*.pdf|1||"
                              "Izvjestaj_Valdorin_Sloj|3")));
    // The fixture counts one warm start of the office while the dialog is showing. Cancel still
    // writes nothing.
    EXPECT_THAT(warmStartsAtDialog, ElementsAre(1)) << "the office warms while the dialog is up";
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(boxes.empty());
    // The calculation ran before the dialog, and its result stays on screen after a cancel.
    EXPECT_EQ(c.LblResult->text(), U("Zaštitni sloj betona: c_nom = 35 mm"));
}

TEST_F(ReportExportTest, FailedCalculationShowsOnlyItsMessageAndNoDialog) {
    // The casts give both buttons one type, so the braced list deduces a single element type.
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(c.BitBtn1), static_cast<QAbstractButton*>(c.Button2)}) {
        // boxes is cleared for each button. dialogSeen and warmStarts stay empty throughout, so
        // they need no clearing.
        boxes.clear();
        c.EdBarDiameter->setText(U("abc"));
        ChooseInDialog("zid", 1);
        button->click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message, platform::ToQString(calc::messages::kBadNumbers));
        EXPECT_TRUE(dialogSeen.empty());
        EXPECT_TRUE(Files().empty());
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(warmStarts, 0) << "no office is started for a failed calculation";
    }
}

}  // namespace
