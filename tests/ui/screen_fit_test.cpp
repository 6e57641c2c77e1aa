// The window on a screen smaller than its layout (this program runs on a 1366 x 768 offscreen
// screen): it must lie wholly on the screen, with its scroll bars reaching the rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <ostream>

#include "message_recorder.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/screen_fit.h"
#include "ui_UnitC1.h"

namespace {

struct FitCase {
    const char* name;
    QRect available;
    QRect fitted;
};

void PrintTo(const FitCase& row, std::ostream* os) {
    *os << row.name;
}

class FitIntoAreaTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitIntoAreaTest, MovesAndShrinksOnlyAsFarAsTheScreenNeeds) {
    const QRect layout(192, 125, 1416, 708);
    EXPECT_EQ(ui::FitIntoArea(layout, GetParam().available), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitIntoAreaTest,
    ::testing::Values(
        FitCase{"FullHd", QRect(0, 0, 1920, 1080), QRect(192, 125, 1416, 708)},
        FitCase{"Laptop", QRect(0, 0, 1366, 768), QRect(0, 60, 1366, 708)},
        FitCase{"LaptopWithTopPanel", QRect(0, 40, 1366, 700), QRect(0, 40, 1366, 700)},
        FitCase{"OnlyTooFarRight", QRect(0, 0, 1500, 900), QRect(84, 125, 1416, 708)},
        FitCase{"SecondScreenOnTheRight", QRect(1920, 0, 1280, 1024), QRect(1920, 125, 1280, 708)},
        FitCase{"NoScreenKnown", QRect(), QRect(192, 125, 1416, 708)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SmallScreen, WindowLiesOnTheScreenAndScrollsToTheRest) {
    uitest::MessageRecorder messages;
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect screen = form.screen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1366, 768));
    // Frame included: as wide as the screen, moved up just far enough, as tall as the layout.
    const QRect outer = form.frameGeometry();
    EXPECT_TRUE(screen.contains(outer)) << "the window hangs off the screen";
    EXPECT_EQ(outer.left(), 0);
    EXPECT_EQ(outer.right(), 1365);
    EXPECT_EQ(outer.bottom(), 767);
    EXPECT_EQ(form.height(), 708);
    // The picture is 1377 px wide with its margin: the horizontal bar reaches its right edge.
    QScrollBar* bar = form.Controls().ScrollBox->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_TRUE(messages.boxes.empty());
}

// A panel at the top or on the left: the window moves off it just as far as it must, and not
// to the far edge of the screen.
INSTANTIATE_TEST_SUITE_P(
    Panels, FitIntoAreaTest,
    ::testing::Values(
        FitCase{"TopPanelOverTheWindow", QRect(0, 200, 1920, 880), QRect(192, 200, 1416, 708)},
        FitCase{"TopPanelAboveTheWindow", QRect(0, 100, 1920, 980), QRect(192, 125, 1416, 708)},
        FitCase{"LeftPanelBesideTheWindow", QRect(300, 0, 1620, 1080), QRect(300, 125, 1416, 708)},
        FitCase{"LeftPanelLeavesRoomEnough", QRect(150, 0, 1770, 1080), QRect(192, 125, 1416, 708)},
        FitCase{"TopAndLeftPanelsOnASmallScreen", QRect(60, 30, 1306, 738),
                QRect(60, 60, 1306, 708)}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
