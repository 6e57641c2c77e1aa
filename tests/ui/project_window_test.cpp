// The project window's files: the sample building opens, a saved project is what the
// command-line program reads, unsaved changes are asked about, recent files are remembered.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <vector>

#include "platform/file_names.h"
#include "project/table_io.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "text/file_io.h"
#include "ui/project_window/project_clipboard.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/project_window/save_changes_box.h"

namespace {

using ui::ProjectModel;
using ui::SaveChoice;

const QString kSample = QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv");

// Answers the unsaved-changes question and counts how often it was asked.
class SaveChangesAnswer {
public:
    // The constructor installs its own answer and keeps the handler it replaced; the destructor
    // puts that one back, so each answer holds only for the block that declares it, as the three
    // blocks of UnsavedChangesAreAskedAboutFirst rely on.
    explicit SaveChangesAnswer(SaveChoice choice)
        : previous_(ui::SetSaveChangesHandler(
              [this, choice](QWidget*, const QString&, const QString& question) {
                  // Every question is kept, so a test reads the count of questions asked: a count
                  // that stays the same means the window asked nothing.
                  questions.push_back(question);
                  return choice;
              })) {}
    ~SaveChangesAnswer() { ui::SetSaveChangesHandler(previous_); }
    // The installed lambda captures this, so a copy would record into the original's list, and
    // both destructors would restore the previous handler.
    SaveChangesAnswer(const SaveChangesAnswer&) = delete;
    SaveChangesAnswer& operator=(const SaveChangesAnswer&) = delete;
    std::vector<QString> questions;

private:
    ui::SaveChangesHandler previous_;
};

// Members are built in declaration order: dir and desktop exist before the window's constructor
// uses them, and boxes is built before the window and destroyed after it.
class ProjectWindowTest : public ::testing::Test {
protected:
    // Settings go to a file in the temporary folder, so recent files and the last folder start
    // empty in each test. Any save dialog answers "cancel" until a test sets an answer with
    // AnswerSaveWith.
    ProjectWindowTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {
        window.SaveDialog.Answer = [](TSaveDialog&) { return false; };
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void AnswerSaveWith(const QString& file) {
        // The file is captured by value, so the answer stays valid after the caller's string is
        // gone.
        window.SaveDialog.Answer = [file](TSaveDialog& d) {
            d.FileName = file;
            return true;
        };
    }
    // The edit goes through setData with EditRole, the path a typed cell takes. The returned bool
    // lets a test assert that the model took the value.
    bool Edit(int row, int column, const QString& text) {
        ProjectModel& m = window.Model();
        return m.setData(m.index(row, column), text, Qt::EditRole);
    }

    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
    const std::vector<QString>& opened = desktop.opened;
};

TEST_F(ProjectWindowTest, SampleBuildingOpensWhole) {
    const project::Project sample = project::ReadTable(platform::ToPath(kSample));
    ASSERT_TRUE(window.LoadFile(kSample));
    EXPECT_EQ(window.Model().Project(), sample);
    EXPECT_GE(window.Model().rowCount(), 10);
    EXPECT_EQ(window.Model().ErrorCount(), 0);
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("primjer-zgrada.csv")));
    EXPECT_TRUE(window.windowTitle().endsWith(QString::fromUtf8("Valdorin sloj betona – projekt")));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ProjectWindowTest, SavedProjectReadsBackAndRunsInTheCommandLine) {
    ASSERT_TRUE(window.LoadFile(kSample));
    ASSERT_TRUE(Edit(0, ProjectModel::Promjer, QStringLiteral("25")));
    // setText alone does not emit textEdited, which Qt sends only for user edits, so the signal is
    // emitted by hand to make the window see a typed project name. The name holds ';', and the
    // read-back comparison below shows it survives the CSV.
    window.ProjektEdit().setText(QString::fromUtf8("Kuća Horvat; Zagreb"));
    emit window.ProjektEdit().textEdited(window.ProjektEdit().text());
    EXPECT_TRUE(window.IsModified());
    // The name is kept without an extension so CurrentFile can be compared with the name plus
    // ".csv".
    const QString saved = Path(QStringLiteral("zgrada"));
    AnswerSaveWith(saved + QStringLiteral(".csv"));
    ASSERT_TRUE(window.SaveAs());
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.CurrentFile(), saved + QStringLiteral(".csv"));

    const project::Project back = project::ReadTable(platform::ToPath(window.CurrentFile()));
    EXPECT_EQ(back, window.Model().Project());
    EXPECT_EQ(back.members[0].promjer, "25");

    // The command line calculates the saved table to the same covers, member by member.
    QProcess cli;
    // With --json the command line prints one array with a record per member, in the table's
    // order, so record[row] is compared with the model's row: the name and Cnom.
    cli.start(QStringLiteral(VS_BINARY_DIR "/bin/valdorin-sloj-cli"),
              {QStringLiteral("--table"), window.CurrentFile(), QStringLiteral("--json")});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QJsonArray records = QJsonDocument::fromJson(cli.readAllStandardOutput()).array();
    const int rows = window.Model().rowCount();
    ASSERT_EQ(records.size(), rows);
    for (int row = 0; row < rows; ++row) {
        const QJsonObject record = records[row].toObject();
        EXPECT_EQ(record[QStringLiteral("oznaka")].toString(),
                  window.Model().index(row, ProjectModel::Oznaka).data().toString());
        EXPECT_EQ(record[QStringLiteral("Cnom")].toInt(), window.Model().Result(row).record.Cnom)
            << row;
    }
}

TEST_F(ProjectWindowTest, UnsavedChangesAreAskedAboutFirst) {
    const QString copy = Path(QStringLiteral("zgrada.csv"));
    ASSERT_TRUE(QFile::copy(kSample, copy));
    ASSERT_TRUE(window.LoadFile(copy));
    const int rows = window.Model().rowCount();
    ASSERT_TRUE(Edit(1, ProjectModel::Oznaka, QStringLiteral("Novi zid")));
    {
        // Cancel leaves the rows and the edit as they were. close() asks again and returns false,
        // so the window stays open and still modified.
        SaveChangesAnswer cancel(SaveChoice::Cancel);
        window.NewProject();
        EXPECT_EQ(cancel.questions.size(), 1u);
        EXPECT_EQ(window.Model().rowCount(), rows);
        EXPECT_FALSE(window.close());  // the window stays with its changes
        EXPECT_EQ(cancel.questions.size(), 2u);
        EXPECT_TRUE(window.IsModified());
    }
    {
        SaveChangesAnswer save(SaveChoice::Save);
        // With Save, the changes go to the file the table came from, with no save dialog. The file
        // read back shows "Novi zid".
        window.OpenProject();  // saved to the file it came from, then the (cancelled) choice
        EXPECT_EQ(save.questions.size(), 1u);
        EXPECT_FALSE(window.IsModified());
        EXPECT_EQ(project::ReadTable(platform::ToPath(copy)).members[1].oznaka, "Novi zid");
    }
    {
        SaveChangesAnswer discard(SaveChoice::Discard);
        ASSERT_TRUE(Edit(1, ProjectModel::Oznaka, QStringLiteral("Drugi zid")));
        // Discard empties the project and forgets the file. The file on disk still holds "Novi
        // zid" from the earlier save, not "Drugi zid".
        window.NewProject();
        EXPECT_EQ(discard.questions.size(), 1u);
        EXPECT_EQ(window.Model().rowCount(), 0);
        EXPECT_TRUE(window.CurrentFile().isEmpty());
        window.NewProject();  // nothing to lose: no question
        EXPECT_EQ(discard.questions.size(), 1u);
        EXPECT_EQ(project::ReadTable(platform::ToPath(copy)).members[1].oznaka, "Novi zid");
    }
}

// The table has a column "boja" among its headers, so loading fails. One box is shown, and the
// project and current file stay those of the sample.
TEST_F(ProjectWindowTest, UnreadableTableIsToldAndTheProjectStays) {
    ASSERT_TRUE(window.LoadFile(kSample));
    const project::Project before = window.Model().Project();
    const QString bad = Path(QStringLiteral("los.csv"));
    text::WriteFileSafely(platform::ToPath(bad), "oznaka;boja\r\nZid;crvena\r\n");
    EXPECT_FALSE(window.LoadFile(bad));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(boxes.boxes[0].message.isEmpty());
    EXPECT_EQ(window.Model().Project(), before);
    EXPECT_EQ(window.CurrentFile(), kSample);
}

// AddMember marks the project changed. With no current file, Save asks for a name, and writing
// into folders that do not exist fails. The window then shows an Error box and keeps both the
// change mark and the empty file name.
TEST_F(ProjectWindowTest, FailedSaveKeepsTheChangesUnsaved) {
    window.AddMember();
    AnswerSaveWith(Path(QStringLiteral("nema/mape/projekt.csv")));
    EXPECT_FALSE(window.Save());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].kind, ui::BoxKind::Error);
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(window.CurrentFile().isEmpty());
}

// Loading sample, copy, sample leaves the list [sample, copy]: the latest is first and a file
// opened again is not listed twice. kSample is compared through absoluteFilePath since the list
// holds absolute paths.
TEST_F(ProjectWindowTest, LastFolderAndRecentFilesAreRemembered) {
    const QString copy = Path(QStringLiteral("kopija.csv"));
    ASSERT_TRUE(QFile::copy(kSample, copy));
    ASSERT_TRUE(window.LoadFile(kSample));
    ASSERT_TRUE(window.LoadFile(copy));
    ASSERT_TRUE(window.LoadFile(kSample));
    const QStringList expected = {QFileInfo(kSample).absoluteFilePath(), copy};
    EXPECT_EQ(window.RecentFiles(), expected);

    // A second window on the same settings file reads the same list. Its open dialog is offered
    // the folder of the last file loaded. The empty answer opens nothing.
    ui::ProjectWindow later(desktop, Path(QStringLiteral("settings.ini")));
    EXPECT_EQ(later.RecentFiles(), expected);
    QString offered;
    desktop.fileToOpen = [&offered](const QString& folder) {
        offered = folder;
        return QString();
    };
    later.OpenProject();
    EXPECT_EQ(offered, QFileInfo(kSample).absolutePath());
}

TEST_F(ProjectWindowTest, PastedBadRowIsShownInTheStatusLine) {
    window.AddMember();
    // After one blank member, two pasted rows make three. "abc" as the diameter puts row 1 in
    // error, the current row moves to it, and the status line shows its error text. One undo takes
    // back the whole paste, leaving the single row.
    QApplication::clipboard()->setText(QStringLiteral("Greda\tXC1\tabc\nStup\tXC1\t20\n"));
    window.PasteMembers();
    ASSERT_EQ(window.Model().rowCount(), 3);
    EXPECT_EQ(window.Model().ErrorCount(), 1);
    EXPECT_EQ(window.Table().currentIndex().row(), 1);
    EXPECT_EQ(window.statusBar()->currentMessage(), window.Model().ErrorText(1));
    window.UndoStack().undo();
    EXPECT_EQ(window.Model().rowCount(), 1);

    // Copied rows paste back as the same members.
    window.Table().selectAll();
    window.CopyMembers();
    window.PasteMembers();
    ASSERT_EQ(window.Model().rowCount(), 2);
    EXPECT_EQ(window.Model().Project().members[0], window.Model().Project().members[1]);
}

// The window must be active for key clicks to reach the table's shortcuts. With only a cell of row
// 1 current, Ctrl+C copies that whole member as TSV. Ctrl+V puts the copy at row 2, and Ctrl+Z
// takes it back.
TEST_F(ProjectWindowTest, KeysOfTheTableCopyAndPasteWholeRows) {
    ASSERT_TRUE(window.LoadFile(kSample));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView& table = window.Table();
    table.setFocus();
    table.setCurrentIndex(window.Model().index(1, ProjectModel::Promjer));
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    const std::vector<project::Member> copied =
        ui::MembersFromTsv(QApplication::clipboard()->text());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], window.Model().Project().members[1]);
    const int rows = window.Model().rowCount();
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(window.Model().rowCount(), rows + 1);
    EXPECT_EQ(window.Model().Project().members[2], copied[0]);
    QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Model().rowCount(), rows);
}

TEST_F(ProjectWindowTest, F1OpensTheManualOrSaysWhereItWasLookedFor) {
    // The manual is looked for in the folder given here. With no help.pdf there, nothing opens and
    // the one box names that folder.
    desktop.folders = {dir.path() + QStringLiteral("/")};
    window.Action("ActHelp").trigger();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].message.contains(dir.path()));
    EXPECT_EQ(window.Action("ActHelp").shortcut(), QKeySequence(Qt::Key_F1));

    // A file holding only a PDF header is enough to be found and handed to the desktop to open.
    QFile manual(dir.filePath(QStringLiteral("help.pdf")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("%PDF-1.4\n");
    manual.close();
    window.Action("ActHelp").trigger();
    EXPECT_EQ(opened, std::vector<QString>{manual.fileName()});
}

// A table opened from a workbook is saved as CSV under a name asked for anew: the CSV never
// takes the workbook's place.
TEST_F(ProjectWindowTest, WorkbookOpensAndIsNeverSavedOver) {
    // The workbook's bytes are kept to prove later that it was never written. Its table reads as
    // the same project as the sample CSV.
    const QString book = Path(QStringLiteral("zgrada.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.xlsx"), book));
    const std::string bytes = text::ReadFileBytes(platform::ToPath(book));
    ASSERT_TRUE(window.LoadFile(book));
    EXPECT_EQ(window.Model().Project(), project::ReadTable(platform::ToPath(kSample)));
    ASSERT_TRUE(Edit(0, ProjectModel::Promjer, QStringLiteral("25")));
    int asked = 0;
    // Save on a workbook asks for a name once and proposes the workbook's name with .csv. Refusing
    // that name fails the save, the change stays unsaved, and the workbook keeps its bytes.
    window.SaveDialog.Answer = [&asked](TSaveDialog& d) {
        ++asked;
        EXPECT_TRUE(d.FileName.endsWith(QStringLiteral("zgrada.csv")));
        return false;
    };
    EXPECT_FALSE(window.Save());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(text::ReadFileBytes(platform::ToPath(book)), bytes);
}

}  // namespace
