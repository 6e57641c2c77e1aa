// The window on a screen smaller than its layout (this program runs on a 1366 x 768 offscreen
// screen): it must lie wholly on the screen, the drawing shrunk so that nothing needs scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <ostream>

#include "message_recorder.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/artwork.h"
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

TEST(SmallScreen, WindowLiesOnTheScreenWithTheWholeDrawingInIt) {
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
    // The drawing (993 x 641 at 384, 8) shrinks to the width right of its place, aspect kept,
    // and nothing scrolls.
    const Ui::TForm1& c = form.Controls();
    const int width = form.width() - 384;
    EXPECT_EQ(c.Image1->geometry(), QRect(384, 8, width, width * 641 / 993));
    EXPECT_FALSE(c.ScrollBox->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(c.ScrollBox->verticalScrollBar()->isVisible());
    EXPECT_EQ(c.ScrollBox->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(messages.boxes.empty());
}

// The shrunk drawing is the whole drawing, smoothly scaled from the full-size one.
TEST(SmallScreen, DrawingIsTheWholeDrawingScaledSmoothly) {
    uitest::MessageRecorder messages;
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLabel* image = form.Controls().Image1;
    const QImage expected =
        ui::LoadExposureDrawing()
            .scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

// Every control but the drawing keeps the place, size, caption and tab order the layout gives
// it (the labels sized to their text, as on any screen).
TEST(SmallScreen, OtherControlsKeepTheirLayout) {
    uitest::MessageRecorder messages;
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWidget plain;
    Ui::TForm1 layout;
    layout.setupUi(&plain);
    const Ui::TForm1& c = form.Controls();
    const auto shown = c.Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto drawn = layout.Client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shown.size(), drawn.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == c.Image1) {
            continue;
        }
        SCOPED_TRACE(shown[i]->objectName().toStdString());
        EXPECT_EQ(shown[i]->pos(), drawn[i]->pos());
        if (qobject_cast<QLabel*>(shown[i]) == nullptr) {
            EXPECT_EQ(shown[i]->size(), drawn[i]->size());
        }
    }
    EXPECT_EQ(c.BtnCalculate->text(), layout.BtnCalculate->text());
    EXPECT_EQ(c.BitBtn1->text(), layout.BitBtn1->text());
    // Tab order: from the first stop, each control's next in turn is the layout's.
    for (QWidget *now = c.BtnCalculate, *then = layout.BtnCalculate; then != layout.BitBtn1;
         now = now->nextInFocusChain(), then = then->nextInFocusChain()) {
        EXPECT_EQ(now->objectName(), then->objectName());
    }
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
