// The project window on a 1366 x 768 laptop screen: wholly on the screen, its status count and
// help button inside it, and the table's horizontal scroll bar reaching the last column.
#include <gtest/gtest.h>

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

}  // namespace
