// The project window names a member's row as its file does: a table with blank rows keeps its
// own row numbers in the messages and the row headers (the command line's numbers), through
// sorting, insertions and removals, until it is saved without the blank rows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <string>
#include <vector>

#include "platform/file_names.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "text/file_io.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"

namespace {

using ui::ProjectModel;

// Members in rows 4, 6, 7 and 9 below a project row and blank rows; B and D are in error.
constexpr const char* kGappedTable =
    "projekt;Zgrada\r\n"
    "\r\n"
    "oznaka;razredi;promjer\r\n"
    "A;XC1;12\r\n"
    ";;\r\n"
    "B;XC1;abc\r\n"
    "C;XC1;12\r\n"
    "\r\n"
    "D;XY9;12\r\n";

class ProjectRowsTest : public ::testing::Test {
protected:
    ProjectRowsTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {
        text::WriteFileSafely(platform::ToPath(table), kGappedTable);
        EXPECT_TRUE(window.LoadFile(table));
    }
    // The row headers as the window's view shows them, top to bottom.
    std::vector<int> Headers() {
        QAbstractItemModel& view = *window.Table().model();
        std::vector<int> rows;
        for (int row = 0; row < view.rowCount(); ++row) {
            rows.push_back(view.headerData(row, Qt::Vertical).toInt());
        }
        return rows;
    }
    // Makes the member in row (of the model) the only one selected.
    void Select(int row) {
        window.Table().selectionModel()->setCurrentIndex(
            window.ViewIndex(row, ProjectModel::Oznaka), QItemSelectionModel::ClearAndSelect);
    }
    // The "Redak N" of every member in error, in the model's order.
    std::vector<QString> Messages() {
        std::vector<QString> messages;
        for (int row = 0; row < window.Model().rowCount(); ++row) {
            if (!window.Model().Result(row).ok) {
                messages.push_back(window.Model().ErrorText(row).section(QLatin1Char(','), 0, 0));
            }
        }
        return messages;
    }
    // The command line's row of each member in error, as it names them.
    static QString CommandLineErrors(const QString& file) {
        QProcess cli;
        cli.start(QStringLiteral(VS_BINARY_DIR "/bin/valdorin-sloj-cli"),
                  {QStringLiteral("--table"), file});
        EXPECT_TRUE(cli.waitForFinished(30000));
        return QString::fromUtf8(cli.readAllStandardError());
    }

    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("zgrada.csv"));
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
};

TEST_F(ProjectRowsTest, MessagesAndHeadersNameTheFilesRowsAsTheCommandLineDoes) {
    EXPECT_EQ(Headers(), (std::vector<int>{4, 6, 7, 9}));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{QStringLiteral("Redak 6"), QStringLiteral("Redak 9")}));
    const QString cli = CommandLineErrors(table);
    EXPECT_TRUE(cli.contains(QStringLiteral("Redak 6 (B)")) &&
                cli.contains(QStringLiteral("Redak 9 (D)")))
        << cli.toStdString();

    // Sorted by name from Z to A, every member keeps its number.
    window.Table().sortByColumn(ProjectModel::Oznaka, Qt::DescendingOrder);
    EXPECT_EQ(Headers(), (std::vector<int>{9, 7, 6, 4}));
}

TEST_F(ProjectRowsTest, InsertedAndRemovedRowsRenumberAsASpreadsheetAndUndoRestores) {
    Select(0);
    window.DuplicateMembers();  // below A, before B: it takes B's row 6, the rows below move down
    EXPECT_EQ(Headers(), (std::vector<int>{4, 6, 7, 8, 10}));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{QStringLiteral("Redak 7"), QStringLiteral("Redak 10")}));
    Select(0);
    window.RemoveMembers();  // A goes: everything below moves up a row
    EXPECT_EQ(Headers(), (std::vector<int>{5, 6, 7, 9}));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{QStringLiteral("Redak 6"), QStringLiteral("Redak 9")}));
    window.UndoStack().undo();
    window.UndoStack().undo();
    EXPECT_EQ(Headers(), (std::vector<int>{4, 6, 7, 9}));
    // A move keeps the numbers in their places: the member moved takes its new place's number.
    Select(1);
    window.MoveMembers(1);
    EXPECT_EQ(window.Model().Project().members[2].oznaka, "B");
    EXPECT_EQ(Headers(), (std::vector<int>{4, 6, 7, 9}));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{QStringLiteral("Redak 7"), QStringLiteral("Redak 9")}));
}

TEST_F(ProjectRowsTest, SavedTableHasNoBlankRowsAndItsRowsAreNamedFromThen) {
    const QString saved = dir.filePath(QStringLiteral("spremljeno.csv"));
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        d.FileName = saved;
        return true;
    };
    ASSERT_TRUE(window.SaveAs());
    // The project row, the header, then the members one under another.
    EXPECT_EQ(Headers(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(Messages(),
              (std::vector<QString>{QStringLiteral("Redak 4"), QStringLiteral("Redak 6")}));
    const QString cli = CommandLineErrors(saved);
    EXPECT_TRUE(cli.contains(QStringLiteral("Redak 4 (B)")) &&
                cli.contains(QStringLiteral("Redak 6 (D)")))
        << cli.toStdString();
}

}  // namespace
