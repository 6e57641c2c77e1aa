// The save dialog: its filter text, the seam that answers it in tests, and the real Qt dialog
// it drives.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include "modal_answer.h"
#include "ui/shared/TSaveDialog.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Three description|pattern pairs. The last holds two patterns separated by ';'.
const char* const kFilter =
    "Word dokument (*.docx)|*.docx|Word 97-2003 (*.doc)|*.doc|RTF dokument|*.rtf;*.txt";

TEST(SaveDialog, StartsWithTheLayoutDefaults) {
    TSaveDialog dialog;
    EXPECT_EQ(dialog.FilterIndex, 1);
    EXPECT_EQ(dialog.Options, TSaveDialog::ofHideReadOnly | TSaveDialog::ofEnableSizing);
    EXPECT_TRUE(dialog.FileName.isEmpty());
}

// A description that already ends with its patterns in parentheses is kept as it is. Otherwise the
// patterns are appended in parentheses, with ';' turned into a space: "RTF dokument|*.rtf;*.txt"
// becomes "RTF dokument (*.rtf *.txt)".
TEST(SaveDialog, FilterPairsBecomeQtNameFilters) {
    TSaveDialog dialog;
    dialog.Filter = U(kFilter);
    EXPECT_EQ(dialog.NameFilters(),
              QStringList({U("Word dokument (*.docx)"), U("Word 97-2003 (*.doc)"),
                           U("RTF dokument (*.rtf *.txt)")}));
    dialog.Filter = U("Tekst (*.txt)|*.rtf");  // patterns that differ from the description's
    EXPECT_EQ(dialog.NameFilters(), QStringList({U("Tekst (*.txt) (*.rtf)")}));
    dialog.Filter = U("Samo opis");  // a description without its pattern offers nothing
    EXPECT_TRUE(dialog.NameFilters().isEmpty());
}

// With Answer set, Execute shows no window. It returns the seam's result and keeps the fields the
// seam set.
TEST(SaveDialog, AnswerSeamStandsInForTheUser) {
    TSaveDialog dialog;
    dialog.Answer = [](TSaveDialog& d) {
        d.FileName = U("/tmp/izvještaj");
        d.FilterIndex = 3;
        return true;
    };
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, U("/tmp/izvještaj"));
    EXPECT_EQ(dialog.FilterIndex, 3);
}

TEST(SaveDialog, RealDialogOffersTheSetupAndGivesBackTheChoice) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TSaveDialog dialog;
    dialog.Filter = U(kFilter);
    // FilterIndex counts from 1, so 2 preselects "Word 97-2003 (*.doc)". DefaultExt becomes Qt's
    // default suffix, and ofOverwritePrompt makes the dialog confirm an overwrite.
    dialog.FilterIndex = 2;
    dialog.DefaultExt = U("doc");
    dialog.FileName = folder.filePath(U("Izvjestaj_Valdorin_Sloj"));
    dialog.Options |= TSaveDialog::ofOverwritePrompt;

    QString offeredFilter, suffix;
    bool confirms = false;
    bool saves = false;
    uitest::AnswerNextModal([&](QWidget* modal) {
        auto* fd = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fd, nullptr);
        offeredFilter = fd->selectedNameFilter();
        suffix = fd->defaultSuffix();
        confirms = !fd->testOption(QFileDialog::DontConfirmOverwrite);
        saves = fd->acceptMode() == QFileDialog::AcceptSave;
        // value(2) is the third filter counting from 0, so FilterIndex comes back as 3.
        fd->selectNameFilter(fd->nameFilters().value(2));
        // A name without an extension gets the default suffix .doc, even with the RTF filter
        // selected.
        fd->selectFile(folder.filePath(U("proračun")));
        static_cast<QDialog*>(fd)->accept();  // QFileDialog::accept, as the Save button does
    });
    ASSERT_TRUE(dialog.Execute());

    EXPECT_EQ(offeredFilter, U("Word 97-2003 (*.doc)"));
    EXPECT_EQ(suffix, U("doc"));
    EXPECT_TRUE(confirms);
    EXPECT_TRUE(saves);
    EXPECT_EQ(dialog.FilterIndex, 3);
    // cleanPath compares the two paths regardless of doubled or trailing separators.
    EXPECT_EQ(QDir::cleanPath(dialog.FileName),
              QDir::cleanPath(folder.filePath(U("proračun.doc"))));
}

TEST(SaveDialog, CancelLeavesTheFieldsAsTheyWere) {
    TSaveDialog dialog;
    dialog.Filter = U(kFilter);
    // Execute falls back to the first entry for an index out of range. A cancel then leaves even
    // the invalid 7 unchanged.
    dialog.FilterIndex = 7;  // out of range: the first entry is offered
    dialog.FileName = U("Izvjestaj_Valdorin_Sloj");
    QString offeredFilter;
    uitest::AnswerNextModal([&](QWidget* modal) {
        auto* fd = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fd, nullptr);
        offeredFilter = fd->selectedNameFilter();
        fd->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(offeredFilter, U("Word dokument (*.docx)"));
    EXPECT_EQ(dialog.FileName, U("Izvjestaj_Valdorin_Sloj"));
    EXPECT_EQ(dialog.FilterIndex, 7);
}

}  // namespace
