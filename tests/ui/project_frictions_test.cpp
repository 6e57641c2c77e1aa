// The project window as an engineer types in it: Enter moves down after an edit, Delete
// empties the selected cells in one undo step, a header click sorts only the view (undo,
// copying and row messages keep the members), the usual keys, the About box, the reports'
// folder, the window's own replace question, and long work off the window's thread.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_names.h"
#include "project/table_io.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "tests/ui/modal_answer.h"
#include "text/file_io.h"
#include "ui/project_window/about_box.h"
#include "ui/project_window/background_task.h"
#include "ui/project_window/project_clipboard.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/manual.h"
#include "ui/shared/question_box.h"

namespace {

using ui::ProjectModel;

// The sample building that the fixture loads before every test; tests that save first point the
// window at a file in dir, through LoadFile or the save dialog's answer.
const QString kSample = QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv");

// Answers the yes/no questions and keeps them.
class QuestionAnswer {
public:
    // Installs a handler that records each question's text and gives the same answer every time;
    // SetQuestionHandler hands back the handler it replaces, which is kept in previous_ so the
    // destructor can put it back.
    explicit QuestionAnswer(bool yes)
        : previous_(ui::SetQuestionHandler([this, yes](QWidget*, const QString&, const QString& q) {
              // Only the third argument, the question itself, is kept; the parent widget and the
              // second string are ignored.
              questions.push_back(q);
              return yes;
          })) {}
    // Putting the earlier handler back means instances nest by scope: in the replace test each
    // inner block's answer ends at its brace before the next one is installed.
    ~QuestionAnswer() { ui::SetQuestionHandler(previous_); }
    // Copying is deleted because the installed lambda captures this; a copy would leave the
    // handler writing into the original, and both destructors would restore the handler.
    QuestionAnswer(const QuestionAnswer&) = delete;
    QuestionAnswer& operator=(const QuestionAnswer&) = delete;
    // Questions in the order the window asked them; tests check the count to prove the window
    // asked exactly once, or not at all.
    std::vector<QString> questions;

private:
    // Whatever handler was installed before this object, as returned by SetQuestionHandler.
    ui::QuestionHandler previous_;
};

class ProjectFrictionsTest : public ::testing::Test {
protected:
    // The window keeps its settings in the temporary folder, so no test reads settings another
    // test wrote. Any save dialog is answered as cancelled unless a test sets its own answer, and
    // every test starts from the sample table.
    ProjectFrictionsTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {
        window.SaveDialog.Answer = [](TSaveDialog&) { return false; };
        EXPECT_TRUE(window.LoadFile(kSample));
    }
    // Key presses sent with QTest reach the table only when it has focus, and the window's
    // shortcuts such as Ctrl+Z fire only in the active window, so keyboard tests call this first.
    void ShowActive() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Table().setFocus();
    }
    // The model the table shows. After a header click its rows follow the sort, while
    // window.Model() and Member() keep the file's order; SourceRow and ViewIndex map between the
    // two.
    QAbstractItemModel& View() { return *window.Table().model(); }
    // Indexes the project's members in file order, not view order; the row is not checked, so it
    // must lie inside the member list.
    const project::Member& Member(int row) {
        return window.Model().Project().members[static_cast<std::size_t>(row)];
    }

    // The four fixture members are built in declaration order, so dir and desktop exist before the
    // window's constructor uses them.
    QTemporaryDir dir;
    // Records every message box the window shows, so tests can count them and read their text.
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
};

TEST_F(ProjectFrictionsTest, EnterAfterAnEditMovesDownTheColumn) {
    ShowActive();
    QTableView& table = window.Table();
    // Promjer is an input column, so the table opens a line editor on it; the test finds that
    // editor among the viewport's children.
    table.setCurrentIndex(View().index(0, ProjectModel::Promjer));
    table.edit(table.currentIndex());
    auto* editor = table.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("25"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate ends the edit on the next turn of the loop
    EXPECT_EQ(Member(0).promjer, "25");
    // After the edit ends, Return moves the current cell one row down and keeps the column.
    EXPECT_EQ(table.currentIndex().row(), 1);
    EXPECT_EQ(table.currentIndex().column(), ProjectModel::Promjer);
}

TEST_F(ProjectFrictionsTest, DeleteAndBackspaceEmptyTheSelectedCellsInOneUndoStep) {
    ShowActive();
    QTableView& table = window.Table();
    const project::Project before = window.Model().Project();
    // Each key gets the same round; the undo at the end of a round puts the project back, so both
    // rounds start from the sample.
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        table.selectionModel()->clearSelection();
        for (const auto& [row, column] :
             {std::pair{0, int{ProjectModel::Promjer}}, std::pair{1, int{ProjectModel::Razredi}},
              std::pair{1, int{ProjectModel::Cnom}}}) {
            // Select adds each cell to the selection without clearing it, so the three cells form
            // one scattered selection across two rows.
            table.selectionModel()->select(View().index(row, column), QItemSelectionModel::Select);
        }
        QTest::keyClick(&table, key);
        // The << key only labels a failure with the key that was pressed.
        EXPECT_EQ(Member(0).promjer, "") << key;
        EXPECT_EQ(Member(1).razredi, "") << key;
        EXPECT_EQ(Member(1).oznaka, before.members[1].oznaka) << key;
        // Two, matching the two emptied input cells, each in a different member.
        EXPECT_EQ(window.Model().ErrorCount(), 2) << key;
        // A single undo restores every emptied cell, which is what shows that the whole deletion
        // was one step.
        window.UndoStack().undo();
        EXPECT_EQ(window.Model().Project(), before) << key;
    }
    // Nothing to empty: no undo step.
    table.selectionModel()->clearSelection();
    // The c_nom cell alone changes nothing: the undo count stays the same and the project matches
    // the sample, so result cells are not emptied.
    table.selectionModel()->select(View().index(0, ProjectModel::Cnom),
                                   QItemSelectionModel::Select);
    const int steps = window.UndoStack().count();
    QTest::keyClick(&table, Qt::Key_Delete);
    EXPECT_EQ(window.UndoStack().count(), steps);
    EXPECT_EQ(window.Model().Project(), before);
}

TEST_F(ProjectFrictionsTest, HeaderClickSortsOnlyTheView) {
    ShowActive();
    QTableView& table = window.Table();
    const project::Project before = window.Model().Project();
    QHeaderView* header = table.horizontalHeader();
    // Clicks five pixels into the c_nom header section; sectionViewportPosition accounts for any
    // horizontal scroll of the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(ProjectModel::Cnom) + 5, 5));
    ASSERT_EQ(header->sortIndicatorSection(), int{ProjectModel::Cnom});
    // The view runs by c_nom as numbers (22 before 85); the project keeps the file's order.
    std::vector<int> shown;
    for (int row = 0; row < View().rowCount(); ++row) {
        // Reads the view's cells as ints; an alphabetic sort would put 85 before 100, so is_sorted
        // over the numbers catches a text sort.
        shown.push_back(View().index(row, ProjectModel::Cnom).data().toInt());
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 22);
    // Sorting leaves the project itself untouched; only the view's order changed.
    EXPECT_EQ(window.Model().Project(), before);

    // The first row shown is a member further down the file: every command reaches that one.
    const int member = window.SourceRow(View().index(0, 0));
    ASSERT_GT(member, 0);
    table.setCurrentIndex(View().index(0, ProjectModel::Promjer));
    // SelectedRows reports members by file position, not by view row.
    EXPECT_EQ(window.SelectedRows(), std::vector<int>{member});
    window.CopyMembers();
    // The clipboard text, read back as TSV, holds exactly that one member, not the member at file
    // row 0.
    EXPECT_EQ(ui::MembersFromTsv(QApplication::clipboard()->text()),
              std::vector<project::Member>{before.members[static_cast<std::size_t>(member)]});
    // An edit through the sorted view lands on the member shown there, and the status bar switches
    // to that member's error text because "abc" is not a diameter.
    ASSERT_TRUE(View().setData(View().index(0, ProjectModel::Promjer), QStringLiteral("abc")));
    EXPECT_EQ(Member(member).promjer, "abc");
    EXPECT_EQ(window.statusBar()->currentMessage(), window.Model().ErrorText(member));
    window.UndoStack().undo();
    EXPECT_EQ(window.Model().Project(), before);
    // RemoveMembers removes the current member. The check goes by oznaka, so it relies on no other
    // sample member sharing that designation.
    window.RemoveMembers();
    ASSERT_EQ(window.Model().rowCount(), static_cast<int>(before.members.size()) - 1);
    for (const project::Member& m : window.Model().Project().members) {
        EXPECT_NE(m.oznaka, before.members[static_cast<std::size_t>(member)].oznaka);
    }
    window.UndoStack().undo();
    EXPECT_EQ(window.Model().Project(), before);

    // A move is seen only in the file's order: the view goes back to it.
    table.selectionModel()->clearSelection();
    // ViewIndex turns file row 0 into wherever the sort placed it, so the move acts on the file's
    // first member.
    table.setCurrentIndex(window.ViewIndex(0, ProjectModel::Oznaka));
    window.MoveMembers(1);
    // Moving drops the sort: the indicator goes to -1 and every view row maps back to the same
    // file row.
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    EXPECT_EQ(Member(1).oznaka, before.members[0].oznaka);
    for (int row = 0; row < View().rowCount(); ++row) {
        EXPECT_EQ(window.SourceRow(View().index(row, 0)), row);
    }
}

TEST_F(ProjectFrictionsTest, RedoOnCtrlYAndCtrlShiftZSaveAsOnCtrlShiftS) {
    // The shortcuts are checked on the actions before the window is shown; pressing the keys needs
    // the active window that ShowActive gives.
    const QList<QKeySequence> redo = window.Action("ActRedo").shortcuts();
    EXPECT_TRUE(redo.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(redo.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_EQ(window.Action("ActSaveAs").shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

    ShowActive();
    QTableView& table = window.Table();
    ProjectModel& model = window.Model();
    // The edit goes through window.Model() and becomes an undo step from the sample's "20" to
    // "25".
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Promjer), QStringLiteral("25")));
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Y, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Z, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
        // Each round undoes with Ctrl+Z and redoes with the round's own keys, ending on "25" again
        // so the next round starts from the same state.
        QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Member(0).promjer, "20");
        QTest::keyClick(&table, key, modifiers);
        EXPECT_EQ(Member(0).promjer, "25");
    }
}

TEST_F(ProjectFrictionsTest, AboutNamesVersionLicenceAndClause) {
    // The action runs without the window on screen; the About text reaches the recorder as one
    // box.
    window.Action("ActAbout").trigger();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const QString text = boxes.boxes[0].message;
    EXPECT_EQ(text, ui::AboutText());
    EXPECT_TRUE(text.contains(QStringLiteral("1.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("MIT")));
    EXPECT_TRUE(text.contains(QStringLiteral("EN 1992-1-1")));
    EXPECT_TRUE(text.contains(QStringLiteral("4.4.1")));
}

TEST_F(ProjectFrictionsTest, MemberReportsGoToANewReportsFolderOrAreRefusedFirst) {
    // A copy inside dir, so the reports folder created beside the table also lies in the temporary
    // folder.
    const QString table = dir.filePath(QStringLiteral("zgrada.csv"));
    ASSERT_TRUE(QFile::copy(kSample, table));
    ASSERT_TRUE(window.LoadFile(table));
    QString offered;
    // The fake desktop's folder question records the folder the window offers and accepts it as it
    // is.
    desktop.reportFolder = [&](const QString& folder) {
        offered = folder;
        return ui::ReportFolderChoice{folder, 1};
    };
    window.MemberReports();
    EXPECT_EQ(offered, dir.filePath(QStringLiteral("izvjestaji")));
    // One report file for each member, with nothing else in the folder.
    EXPECT_EQ(QDir(offered).entryList(QDir::Files).size(), window.Model().rowCount());

    // A file where the folder should be: refused before any report is written.
    const QString notFolder = dir.filePath(QStringLiteral("datoteka"));
    // A plain file named like the folder's parent, so the reports folder cannot be created under
    // it.
    text::WriteFileSafely(platform::ToPath(notFolder), "x");
    desktop.reportFolder = [&](const QString&) {
        return ui::ReportFolderChoice{notFolder + QStringLiteral("/izvjestaji"), 1};
    };
    boxes.boxes.clear();
    window.MemberReports();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The refusal is a single error box that names the blocking path, and it comes before any
    // report is written.
    EXPECT_EQ(boxes.boxes[0].kind, ui::BoxKind::Error);
    EXPECT_TRUE(boxes.boxes[0].message.contains(notFolder));
}

TEST_F(ProjectFrictionsTest, ReplacingAFileIsAskedInTheWindowsOwnWords) {
    const QString taken = dir.filePath(QStringLiteral("postoji.csv"));
    text::WriteFileSafely(platform::ToPath(taken), "staro");
    // The save dialog picks a file that already exists.
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        // The file dialog's own (informal) question is off.
        EXPECT_EQ(d.Options & TSaveDialog::ofOverwritePrompt, 0u);
        d.FileName = taken;
        return true;
    };
    {
        QuestionAnswer no(false);
        // Declining the window's question makes SaveAs return false, and the old bytes stay on
        // disk.
        EXPECT_FALSE(window.SaveAs());
        ASSERT_EQ(no.questions.size(), 1u);
        EXPECT_TRUE(no.questions[0].contains(QString::fromUtf8("Želite li je zamijeniti?")));
        EXPECT_TRUE(no.questions[0].contains(taken));
        EXPECT_EQ(text::ReadFileBytes(platform::ToPath(taken)), "staro");
    }
    {
        QuestionAnswer yes(true);
        EXPECT_TRUE(window.SaveAs());
        // Once accepted, the file is overwritten and reads back as exactly the current project.
        EXPECT_EQ(project::ReadTable(platform::ToPath(taken)), window.Model().Project());
    }
    // The summary the same way.
    const QString summary = dir.filePath(QStringLiteral("zbirni.rtf"));
    text::WriteFileSafely(platform::ToPath(summary), "staro");
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        EXPECT_EQ(d.Options & TSaveDialog::ofOverwritePrompt, 0u);
        d.FileName = summary;
        // FilterIndex 1 chooses the summary's first file type, here matching the .rtf name.
        d.FilterIndex = 1;
        return true;
    };
    QuestionAnswer no(false);
    window.SummaryReport();
    EXPECT_EQ(no.questions.size(), 1u);
    EXPECT_EQ(text::ReadFileBytes(platform::ToPath(summary)), "staro");
    // Declined, the summary is not written and the desktop is never asked to open it.
    EXPECT_TRUE(desktop.opened.empty());
}

// A UTF-8 table whose letters Windows-1250 lacks: told once on opening, naming the row; the
// window shows and edits the user's exact text, and a save writes back what was typed.
// "Spremi kao" writes a workbook for the .xlsx type: the table reads back from it; a workbook
// the window wrote is saved again in place.
TEST_F(ProjectFrictionsTest, SaveAsWritesAWorkbookThatReadsBackAsTheTable) {
    const QString stem = dir.filePath(QStringLiteral("zgrada"));
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        // The filter string lists description|pattern pairs; the workbook type is the second
        // entry, which FilterIndex 2 picks.
        EXPECT_TRUE(d.Filter.contains(QStringLiteral("Radna knjiga Excel (*.xlsx)|*.xlsx")));
        // The name is given without an extension; the window adds .xlsx from the chosen type, as
        // the next check shows.
        d.FileName = stem;
        d.FilterIndex = 2;
        return true;
    };
    ASSERT_TRUE(window.SaveAs());
    EXPECT_EQ(window.CurrentFile(), stem + QStringLiteral(".xlsx"));
    const project::Project saved = window.Model().Project();
    // ReadTable reads the workbook, and members, project name and author all come back as saved.
    project::Project back = project::ReadTable(platform::ToPath(window.CurrentFile()));
    EXPECT_EQ(back.members, saved.members);
    EXPECT_EQ(back.projekt, saved.projekt);
    EXPECT_EQ(back.autor, saved.autor);

    ASSERT_TRUE(View().setData(View().index(0, ui::ProjectModel::Promjer), QStringLiteral("25")));
    // From here on any save dialog fails the test, so the next Save has to write in place.
    window.SaveDialog.Answer = [](TSaveDialog&) {
        ADD_FAILURE() << "a workbook the window wrote is saved without asking";
        return false;
    };
    QuestionAnswer none(false);
    ASSERT_TRUE(window.Save());
    EXPECT_TRUE(none.questions.empty());
    back = project::ReadTable(platform::ToPath(window.CurrentFile()));
    EXPECT_EQ(back.members, window.Model().Project().members);
    EXPECT_EQ(back.members[0].promjer, "25");
    // Saving as a workbook leaves no .csv beside it.
    EXPECT_FALSE(QFile::exists(stem + QStringLiteral(".csv")));
}

// A workbook opened from elsewhere may hold formulas, formatting and other sheets: it is
// written over only after a question that says so.
TEST_F(ProjectFrictionsTest, AnOpenedWorkbookIsReplacedOnlyAfterTheQuestionOnFormulas) {
    const QString book = dir.filePath(QStringLiteral("tablica.xlsx"));
    // A copy of the workbook, so the one in the source tree is never written.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(VS_SOURCE_DIR "/tests/project/data/workbooks/tablica.xlsx"), book));
    ASSERT_TRUE(window.LoadFile(book));
    const std::string before = text::ReadFileBytes(platform::ToPath(book));
    // The edit marks the project modified, so Save has something to write.
    ASSERT_TRUE(View().setData(View().index(0, ui::ProjectModel::Promjer), QStringLiteral("20")));
    int asked = 0;
    // Counts save dialog calls; a workbook opened from elsewhere goes through the dialog on each
    // Save until the window has written it.
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        ++asked;
        d.FileName = book;
        d.FilterIndex = 2;
        return true;
    };
    {
        QuestionAnswer no(false);
        // Declined, Save returns false, the workbook's bytes are unchanged and the project stays
        // modified.
        EXPECT_FALSE(window.Save());
        ASSERT_EQ(no.questions.size(), 1u);
        EXPECT_TRUE(no.questions[0].contains(QStringLiteral("Formule i oblikovanje")));
        // The path in the question uses the platform's separators, so it is compared through
        // toNativeSeparators.
        EXPECT_TRUE(no.questions[0].contains(QDir::toNativeSeparators(book)));
        EXPECT_EQ(text::ReadFileBytes(platform::ToPath(book)), before);
        EXPECT_TRUE(window.IsModified());
    }
    {
        QuestionAnswer yes(true);
        EXPECT_TRUE(window.Save());
        EXPECT_EQ(yes.questions.size(), 1u);
        EXPECT_EQ(project::ReadTable(platform::ToPath(book)).members,
                  window.Model().Project().members);
    }
    // Two dialogs for two Saves; the third Save below raises the count no further.
    EXPECT_EQ(asked, 2);
    // Once written by the window, the workbook is its own: saved in place without a question.
    ASSERT_TRUE(View().setData(View().index(0, ui::ProjectModel::Promjer), QStringLiteral("16")));
    QuestionAnswer none(false);
    EXPECT_TRUE(window.Save());
    EXPECT_TRUE(none.questions.empty());
    EXPECT_EQ(asked, 2);
}

TEST_F(ProjectFrictionsTest, LettersTheCalculationReplacesAreToldShownAndKept) {
    // A header and two members; only the second member's designation holds a letter that
    // Windows-1250 lacks.
    const std::string bytes =
        "oznaka;razredi;promjer\r\n"
        "Zid;XC1;12\r\n"
        "SP-4 Stupovi \xC3\x98"
        "40;XC4/XF1;16\r\n";
    const QString file = dir.filePath(QStringLiteral("utf8.csv"));
    text::WriteFileSafely(platform::ToPath(file), bytes);
    boxes.boxes.clear();
    ASSERT_TRUE(window.LoadFile(file));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Rows are counted from the header as row 1, so the second member is "Redak 3".
    EXPECT_TRUE(boxes.boxes[0].message.contains(QString::fromUtf8("Redak 3: SP-4 Stupovi Ø40")))
        << boxes.boxes[0].message.toStdString();
    // The first member needs no replacement, so it is not named.
    EXPECT_FALSE(boxes.boxes[0].message.contains(QStringLiteral("Redak 2")));

    ProjectModel& model = window.Model();
    const QModelIndex stupovi = model.index(1, ProjectModel::Oznaka);
    // Display and edit roles both give the text exactly as the file held it.
    EXPECT_EQ(stupovi.data(Qt::DisplayRole).toString(), QString::fromUtf8("SP-4 Stupovi Ø40"));
    EXPECT_EQ(stupovi.data(Qt::EditRole).toString(), QString::fromUtf8("SP-4 Stupovi Ø40"));
    // Letters typed anew are kept as typed, in a cell that held none and in one that did.
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Oznaka), QString::fromUtf8("Zid Ø25")));
    ASSERT_TRUE(model.setData(stupovi, stupovi.data().toString() + QString::fromUtf8(" α")));
    EXPECT_EQ(model.index(0, ProjectModel::Oznaka).data().toString(), QString::fromUtf8("Zid Ø25"));
    EXPECT_EQ(stupovi.data().toString(), QString::fromUtf8("SP-4 Stupovi Ø40 α"));
    // The model's member holds a '?' for the letter while the table still shows what was typed.
    EXPECT_EQ(model.Project().members[0].oznaka, "Zid ?25");  // what the calculation sees
    {
        QuestionAnswer no(false);
        // A UTF-8 table is saved in place with no question.
        EXPECT_TRUE(window.Save());
        EXPECT_TRUE(no.questions.empty());
    }
    // The header gains the five columns the input file lacked, each row gains five empty fields,
    // and the typed letters are written back unchanged.
    EXPECT_EQ(text::ReadFileBytes(platform::ToPath(file)),
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
              "Zid \xC3\x98"
              "25;XC1;12;;;;;\r\n"
              "SP-4 Stupovi \xC3\x98"
              "40 \xCE\xB1;XC4/XF1;16;;;;;\r\n");
    // Undone, the cell shows its text before the edit again, letters and all.
    window.UndoStack().undo();
    EXPECT_EQ(stupovi.data().toString(), QString::fromUtf8("SP-4 Stupovi Ø40"));
    window.UndoStack().undo();
    EXPECT_EQ(model.index(0, ProjectModel::Oznaka).data().toString(), QStringLiteral("Zid"));
}

// A table kept in Windows-1250 cannot hold such a letter: the edit is refused at once with a
// message naming the letters, and the cell and the undo history stay as they were.
TEST_F(ProjectFrictionsTest, LetterAWindows1250TableCannotHoldIsRefusedAtTheEdit) {
    ProjectModel& model = window.Model();
    const project::Project before = model.Project();
    // typed is what goes into the cell; named is the list the message must give: each refused
    // letter once, in order of first use, so "Ø α Ø" gives "Ø, α".
    const struct {
        const char* typed;
        const char* named;
    } cases[] = {{"Stup Ø40", "„Ø“"}, {"Ø α Ø", "„Ø, α“"}, {"Zid \xF0\x9F\x98\x80", "„😀“"}};
    for (const auto& c : cases) {
        boxes.boxes.clear();
        EXPECT_FALSE(
            model.setData(model.index(0, ProjectModel::Oznaka), QString::fromUtf8(c.typed)));
        // Lets pending events run before the boxes are counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.typed;
        EXPECT_EQ(
            boxes.boxes[0].message,
            QString::fromUtf8("Tablica se sprema u kodnoj stranici Windows-1250, u kojoj "
                              "nema znaka ") +
                QString::fromUtf8(c.named) +
                QString::fromUtf8(". Ćelija nije promijenjena: upišite tekst bez tog znaka."));
        EXPECT_EQ(model.Project(), before);
        // A refused edit leaves no undo step and does not mark the project modified.
        EXPECT_EQ(window.UndoStack().count(), 0);
        EXPECT_FALSE(window.IsModified());
    }
    // Its own letters go in as ever.
    EXPECT_TRUE(model.setData(model.index(0, ProjectModel::Oznaka), QString::fromUtf8("Čađa")));
    QCoreApplication::processEvents();
    // Still the one box from the last case: the accepted edit showed no message.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Rows copied and pasted keep such letters in a UTF-8 table, and are refused before anything
// changes in a table kept in Windows-1250.
TEST_F(ProjectFrictionsTest, PastedRowsKeepTheirLettersOrAreRefused) {
    const QString copied = QString::fromUtf8("Stup Ø40 α\tXC1\t12\n");
    QApplication::clipboard()->setText(copied);
    const project::Project sample = window.Model().Project();
    boxes.boxes.clear();
    // The sample is a Windows-1250 table, so the paste is refused as a whole.
    window.PasteMembers();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].message,
              QString::fromUtf8("Tablica se sprema u kodnoj stranici Windows-1250, u kojoj nema "
                                "znaka „Ø, α“. Retci nisu zalijepljeni: kopirajte ih bez tog "
                                "znaka."));
    // Nothing is pasted and no undo step is made.
    EXPECT_EQ(window.Model().Project(), sample);
    EXPECT_EQ(window.UndoStack().count(), 0);

    const QString file = dir.filePath(QStringLiteral("utf8.csv"));
    text::WriteFileSafely(platform::ToPath(file),
                          "oznaka;razredi;promjer\r\nZid \xC3\x98"
                          "25;XC1;12\r\n");
    ASSERT_TRUE(window.LoadFile(file));
    // The current row decides where pasted rows go: with row 0 current, the pasted member becomes
    // row 1.
    window.Table().setCurrentIndex(window.ViewIndex(0, ProjectModel::Oznaka));
    window.PasteMembers();
    window.Table().setCurrentIndex(window.ViewIndex(0, ProjectModel::Oznaka));
    window.CopyMembers();
    // The copied row gives its three values and then sixteen more tabs, empty fields for the
    // remaining columns.
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        QString::fromUtf8("Zid Ø25\tXC1\t12") + QString(16, QLatin1Char('\t')) + QLatin1Char('\n'));
    ProjectModel& model = window.Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, ProjectModel::Oznaka).data().toString(),
              QString::fromUtf8("Stup Ø40 α"));
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(text::ReadFileBytes(platform::ToPath(file)),
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
              "Zid \xC3\x98"
              "25;XC1;12;;;;;\r\n"
              "Stup \xC3\x98"
              "40 \xCE\xB1;XC1;12;;;;;\r\n");
}

// The project's name and author as typed: a UTF-8 table shows and keeps their exact text, a
// table kept in Windows-1250 refuses a letter it cannot hold and the field keeps its text.
TEST_F(ProjectFrictionsTest, ProjectNameAndAuthorKeepTheirLettersOrRefuseThem) {
    auto* projekt = window.findChild<QLineEdit*>(QStringLiteral("EdProjekt"));
    auto* autor = window.findChild<QLineEdit*>(QStringLiteral("EdAutor"));
    ASSERT_NE(projekt, nullptr);
    ASSERT_NE(autor, nullptr);
    const QString sampleName = projekt->text();
    boxes.boxes.clear();
    // Typed into the sample's Windows-1250 table, the letter is refused at the keystroke and the
    // field keeps its text.
    QTest::keyClicks(projekt, QString::fromUtf8("Ø"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(
        boxes.boxes[0].message,
        QString::fromUtf8("Tablica se sprema u kodnoj stranici Windows-1250, u kojoj nema "
                          "znaka „Ø“. Polje nije promijenjeno: upišite tekst bez tog znaka."));
    EXPECT_EQ(projekt->text(), sampleName);
    EXPECT_EQ(window.UndoStack().count(), 0);

    const QString file = dir.filePath(QStringLiteral("utf8.csv"));
    // The projekt line comes before the column header; the file has no autor line.
    text::WriteFileSafely(platform::ToPath(file),
                          "projekt;Most \xC3\x98"
                          "1\r\noznaka;razredi;promjer\r\nZid;XC1;12\r\n");
    ASSERT_TRUE(window.LoadFile(file));
    EXPECT_EQ(projekt->text(), QString::fromUtf8("Most Ø1"));
    QTest::keyClicks(autor, QString::fromUtf8("Ana Ø"));
    EXPECT_EQ(autor->text(), QString::fromUtf8("Ana Ø"));
    ASSERT_TRUE(window.Save());
    // On saving, the author line goes right after the project line.
    EXPECT_EQ(text::ReadFileBytes(platform::ToPath(file)),
              "projekt;Most \xC3\x98"
              "1\r\nautor;Ana \xC3\x98\r\n"
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
              "Zid;XC1;12;;;;;\r\n");
    // One undo empties the whole author, so the five keystrokes of "Ana Ø" made one undo step.
    window.UndoStack().undo();
    EXPECT_EQ(autor->text(), QString());
}

// F1 opens the manual at the chapter about this window where the desktop's viewer takes a page,
// at its start elsewhere.
TEST_F(ProjectFrictionsTest, F1OpensTheProjectWindowsChapterWhereTheViewerAllows) {
    const QString manual = QStringLiteral(VS_BINARY_DIR "/bin/help.pdf");
    // Looks up the page of the outline entry with that title in the built manual; empty when there
    // is no such entry.
    const std::optional<int> chapter =
        ui::OutlinePageOfFile(manual, QStringLiteral("Prozor projekta"));
    ASSERT_TRUE(chapter.has_value());
    EXPECT_GT(*chapter, 0);
    const std::optional<int> firstSection =
        ui::OutlinePageOfFile(manual, QStringLiteral("12.1 Stupci tablice"));
    ASSERT_TRUE(firstSection.has_value());
    // The first section cannot come before its chapter's page.
    EXPECT_GE(*firstSection, *chapter);
    desktop.folders = {QStringLiteral(VS_BINARY_DIR "/bin/")};
    // With a viewer that takes a page, F1 opens the manual at the chapter and does not open it
    // plainly.
    desktop.viewerTakesPage = true;
    window.Action("ActHelp").trigger();
    EXPECT_EQ(desktop.openedAtPage, (std::vector<std::pair<QString, int>>{{manual, *chapter}}));
    EXPECT_TRUE(desktop.opened.empty());
    desktop.viewerTakesPage = false;
    window.Action("ActHelp").trigger();
    // Without page support, F1 opens the manual at its start.
    EXPECT_EQ(desktop.opened, std::vector<QString>{manual});
}

TEST(OutlinePage, FollowsABookmarkToItsPage) {
    // Titles are UTF-16 with a byte-order mark: "A" is <feff0041>.
    const QByteArray pages = "3 0 obj\n<<\n/Type /Pages\n/Kids \n[\n6 0 R\n13 0 R\n18 0 R\n]\n>>\n";
    const QByteArray a = "/Title <feff0041>\n/Parent 90 0 R\n/Dest [13 0 R /XYZ 0 800 0]\n";
    const QByteArray b =
        "/Title <feff0042>\n/Parent 90 0 R\n/Count -2\n/Dest [18 0 R /XYZ 0 1 0]\n";
    const QByteArray lost = "/Title <feff0043>\n/Dest [77 0 R /XYZ 0 1 0]\n";
    // The first bookmark points at object 13, second in Kids, so its page is 1; the second
    // bookmark's object 18 gives 2.
    EXPECT_EQ(ui::OutlinePage(pages + a + b, QStringLiteral("A")), 1);
    EXPECT_EQ(ui::OutlinePage(pages + a + b, QStringLiteral("B")), 2);
    EXPECT_EQ(ui::OutlinePage(pages + a + b, QStringLiteral("C")), std::nullopt);
    // Object 77 is not in the page tree, so the bookmark has no page.
    EXPECT_EQ(ui::OutlinePage(pages + lost, QStringLiteral("C")), std::nullopt);
    EXPECT_EQ(ui::OutlinePage(a + b, QStringLiteral("A")), std::nullopt);  // no page tree
    EXPECT_EQ(ui::OutlinePage("%PDF-1.4\n", QStringLiteral("A")), std::nullopt);
}

TEST(BackgroundTask, CancelReachesTheWorkAndFailuresComeBack) {
    // The next modal dialog to open is the progress dialog, and the handler cancels it at once.
    uitest::AnswerNextModal([](QWidget* modal) {
        auto* progress = qobject_cast<QProgressDialog*>(modal);
        ASSERT_NE(progress, nullptr);
        progress->cancel();
    });
    bool sawCancel = false;
    // RunInBackground returns false when the work was cancelled.
    const bool whole = ui::RunInBackground(nullptr, QStringLiteral("…"), [&](ui::TaskProgress& p) {
        p.total = 10;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The 20-second deadline keeps the test from hanging if the cancel never reaches the work.
        while (!p.cancelled && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sawCancel = p.cancelled;
    });
    EXPECT_FALSE(whole);
    EXPECT_TRUE(sawCancel);

    // An exception thrown by the work comes back out of RunInBackground to the caller.
    EXPECT_THROW(ui::RunInBackground(nullptr, QStringLiteral("…"),
                                     [](ui::TaskProgress&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // Work that ends without being cancelled makes RunInBackground return true.
    EXPECT_TRUE(ui::RunInBackground(nullptr, QStringLiteral("…"), [](ui::TaskProgress&) {}));
}

}  // namespace
