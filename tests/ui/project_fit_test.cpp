// The project window on a 1366 x 768 laptop screen: wholly on the screen, its status count and
// help button inside it, the table's horizontal scroll bar reaching the last column, and each
// member's name and main results in view whatever column is scrolled to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"

namespace {

TEST(ProjectWindowOnALaptop, FitsTheScreenAndScrollsToTheLastColumn) {
    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window(desktop, dir.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(window.LoadFile(QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1366, 768));
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << "the window hangs off the screen";

    const QRect inside = window.rect();
    const auto onWindow = [&](QWidget* w) {
        return inside.contains(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
    };
    auto* help = window.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(onWindow(help));
    for (auto* label : window.statusBar()->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("Elemenata"))) {
            EXPECT_TRUE(onWindow(label));
        }
    }
    QTableView& table = window.Table();
    EXPECT_TRUE(onWindow(table.verticalScrollBar()->parentWidget()));
    table.scrollTo(table.model()->index(0, ui::ProjectModel::kColumnCount - 1));
    const int last = ui::ProjectModel::kColumnCount - 1;
    EXPECT_GE(table.columnViewportPosition(last), 0);
    EXPECT_LE(table.columnViewportPosition(last) + table.columnWidth(last),
              table.viewport()->width());
    EXPECT_TRUE(boxes.boxes.empty());
}

// The name pane at the left and the results pane (governing class, c_nom, c_nom to links) at the
// right stay where they are as the table scrolls; every other column scrolls into the room
// between them.
// The sample building as it is, and with a column of the engineer's own ("napomena") that the
// table keeps after its result columns.
class FrozenPanesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FrozenPanesTest, NameAndCoverStayInViewWhateverColumnIsScrolledTo) {
    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window(desktop, dir.filePath(QStringLiteral("settings.ini")));
    QString file = QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv");
    if (const QString extra = QString::fromLatin1(GetParam()); !extra.isEmpty()) {
        QFile sample(file);
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = sample.readAll().split('\n');
        bool below = false;
        for (QByteArray& line : lines) {
            below = below || line.startsWith("Oznaka;");
            if (below && line.trimmed().size() > 0) {
                line.replace("\r", "")
                    .append(line.startsWith("Oznaka;") ? ";" + extra.toLatin1() : ";vidi nacrt")
                    .append("\r");
            }
        }
        file = dir.filePath(QStringLiteral("zgrada.csv"));
        QFile copy(file);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(lines.join('\n'));
    }
    ASSERT_TRUE(window.LoadFile(file));
    ASSERT_EQ(window.Model().columnCount(),
              ui::ProjectModel::kColumnCount + (QString::fromLatin1(GetParam()).isEmpty() ? 0 : 1));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView& table = window.Table();
    auto* names = table.findChild<QTableView*>(QStringLiteral("ZamrznutiNaziv"));
    auto* results = table.findChild<QTableView*>(QStringLiteral("ZamrznutiRezultati"));
    ASSERT_NE(names, nullptr);
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(names->isVisible());
    ASSERT_TRUE(results->isVisible());
    const QAbstractItemModel& model = *table.model();
    ASSERT_GT(table.horizontalScrollBar()->maximum(), 0) << "the default columns do not all fit";

    // What a pane shows of row 0 in a column, as the screen shows it: the pane's own viewport
    // is the widget at that place of the window, and the cell lies wholly inside it.
    const auto showsInWindow = [&](QTableView* pane, int column) {
        const QModelIndex cell = model.index(0, column);
        const QRect rect = pane->visualRect(cell);
        if (rect.isEmpty() || !pane->viewport()->rect().contains(rect)) {
            return false;
        }
        const QPoint middle = pane->viewport()->mapTo(&window, rect.center());
        return window.childAt(middle) == pane->viewport();
    };
    // End goes to the row's last cell (c_nom, in its pane): the table does not scroll for it.
    table.setFocus();
    table.setCurrentIndex(model.index(0, ui::ProjectModel::Oznaka));
    QTest::keyClick(&table, Qt::Key_End);
    EXPECT_EQ(table.currentIndex().column(), ui::ProjectModel::Cnom);
    EXPECT_EQ(table.horizontalScrollBar()->value(), 0);
    // The sort indicator shows in a pane only where the table's shows it.
    EXPECT_FALSE(names->horizontalHeader()->isSortIndicatorShown() &&
                 names->horizontalHeader()->sortIndicatorSection() == ui::ProjectModel::Oznaka);
    const QRect namesArea = names->geometry();
    const QRect resultsArea = results->geometry();
    for (int column = 0; column < model.columnCount(); ++column) {
        if (table.isColumnHidden(column)) {
            continue;
        }
        SCOPED_TRACE(model.headerData(column, Qt::Horizontal).toString().toStdString());
        table.setCurrentIndex(model.index(0, column));
        QApplication::processEvents();
        EXPECT_TRUE(showsInWindow(names, ui::ProjectModel::Oznaka));
        for (const int frozen : {ui::ProjectModel::Mjerodavni, ui::ProjectModel::Cnom}) {
            EXPECT_TRUE(showsInWindow(results, frozen));
        }
        EXPECT_EQ(names->geometry(), namesArea);
        EXPECT_EQ(results->geometry(), resultsArea);
        if (column == ui::ProjectModel::Oznaka || column == ui::ProjectModel::Mjerodavni ||
            column == ui::ProjectModel::Cnom || column == ui::ProjectModel::CnomSpone) {
            continue;
        }
        // Any other column comes out whole between the panes.
        const int x = table.columnViewportPosition(column);
        EXPECT_GE(x, names->width());
        EXPECT_LE(x + table.columnWidth(column), table.viewport()->width() - results->width());
    }
    EXPECT_EQ(table.horizontalScrollBar()->value(), table.horizontalScrollBar()->maximum())
        << "the last column reached";
    // Scrolled to the far right and back to the start, the panes show the same picture.
    table.setCurrentIndex(model.index(model.rowCount() - 1, ui::ProjectModel::Razredi));
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    table.setCurrentIndex(QModelIndex());
    table.clearSelection();
    QApplication::processEvents();
    const QImage namesAtEnd = table.grab(namesArea).toImage();
    const QImage resultsAtEnd = table.grab(resultsArea).toImage();
    table.horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(table.grab(namesArea).toImage(), namesAtEnd);
    EXPECT_EQ(table.grab(resultsArea).toImage(), resultsAtEnd);
    // The panes scroll down with the table.
    const QModelIndex last = model.index(model.rowCount() - 1, ui::ProjectModel::Promjer);
    table.scrollTo(last);
    EXPECT_EQ(names->rowViewportPosition(last.row()), table.rowViewportPosition(last.row()));
    EXPECT_EQ(results->rowViewportPosition(last.row()), table.rowViewportPosition(last.row()));
    EXPECT_TRUE(boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Tables, FrozenPanesTest, ::testing::Values("", "napomena"));

}  // namespace
