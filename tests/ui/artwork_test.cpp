// The window's pictures: JPEG decoding through libjpeg, the drawing stretched when the program
// is built, images read in a named format, the two-image help glyph and the icon read on a
// worker thread.
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ui/main_window/stretched_drawing.h"
#include "ui/shared/artwork.h"
#include "ui/shared/deferred_icon.h"
#include "ui/shared/jpeg_image.h"

namespace {

// Reads a file from VS_TEST_DATA. A failed open is reported as a test failure but still returns an
// empty array, so the caller's own assertion runs.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(VS_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// JPEG is lossy, so each colour channel may differ by up to 3. Alpha is not compared.
bool Near(QRgb actual, QRgb expected) {
    return std::abs(qRed(actual) - qRed(expected)) <= 3 &&
           std::abs(qGreen(actual) - qGreen(expected)) <= 3 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 3;
}

struct JpegCase {
    const char* file;
    QRgb left;   // colour of the left half
    QRgb right;  // colour of the right half
};

// gtest prints a failing parameter with PrintTo. Printing only the file name keeps the raw colour
// values out of the test name and message.
void PrintTo(const JpegCase& row, std::ostream* os) {
    *os << row.file;
}

class JpegDecodeTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegDecodeTest, DecodesSizeAndColours) {
    const QImage image = ui::DecodeJpeg(Fixture(GetParam().file));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 8));
    // Columns 2 and 13 of row 4 lie well inside each half of the 16-pixel width, away from the
    // border where compression blends the two colours.
    EXPECT_TRUE(Near(image.pixel(2, 4), GetParam().left)) << std::hex << image.pixel(2, 4);
    EXPECT_TRUE(Near(image.pixel(13, 4), GetParam().right)) << std::hex << image.pixel(13, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, JpegDecodeTest,
    ::testing::Values(JpegCase{"red_white_16x8.jpg", qRgb(255, 0, 0), qRgb(255, 255, 255)},
                      // greyscale, progressive: red becomes its luminance
                      JpegCase{"grey_progressive_16x8.jpg", qRgb(76, 76, 76), qRgb(255, 255, 255)}),
    [](const auto& row) { return std::string(row.param.file).substr(0, 4); });

TEST(JpegDecode, DamagedDataGivesNoImage) {
    const QByteArray good = Fixture("red_white_16x8.jpg");
    ASSERT_FALSE(ui::DecodeJpeg(good).isNull());
    const QByteArray damaged[] = {
        {},                                  // nothing
        QByteArray("not a picture at all"),  // no JPEG marker
        good.left(good.size() / 2),          // cut short inside the scan: libjpeg only warns
        good.left(40),                       // cut short inside the header
    };
    // Each damaged input must give a null image rather than a partial picture.
    for (const QByteArray& data : damaged) {
        EXPECT_TRUE(ui::DecodeJpeg(data).isNull()) << data.size() << " bytes";
    }
}

TEST(Artwork, BuiltInImagesDecode) {
    EXPECT_EQ(ui::LoadExposureDrawing().size(), QSize(1138, 608));
    EXPECT_EQ(ui::LoadHelpGlyph().size(), QSize(32, 16));
}

// The window shows the copy stretched when the program was built: it must be the very pixels
// that stretching the decoded drawing now gives.
TEST(Artwork, DrawingStretchedAtBuildIsTheDrawingStretchedNow) {
    const QImage built = ui::BuiltInStretchedDrawing();
    ASSERT_EQ(built.size(), QSize(993, 641));
    // The comparison is exact, not Near: the 1138x608 drawing stretched now must equal the 993x641
    // copy made at build time, pixel for pixel.
    EXPECT_EQ(built, ui::StretchToDrawingBox(ui::LoadExposureDrawing()));
}

// The format argument is enforced. A BMP read as png, a PNG read as bmp, and a missing file all
// give a null image.
TEST(Artwork, ImageIsReadOnlyInTheFormatNamed) {
    const QString icon =
        QStringLiteral(VS_SOURCE_DIR "/resources/icon/hr.valdorin.SlojBetona-16.png");
    const QString glyph = QStringLiteral(VS_SOURCE_DIR "/resources/help_glyph.bmp");
    EXPECT_EQ(ui::ReadImageOfFormat(icon, "png").size(), QSize(16, 16));
    EXPECT_EQ(ui::ReadImageOfFormat(glyph, "bmp").size(), QSize(32, 16));
    EXPECT_TRUE(ui::ReadImageOfFormat(glyph, "png").isNull());
    EXPECT_TRUE(ui::ReadImageOfFormat(icon, "bmp").isNull());
    EXPECT_TRUE(
        ui::ReadImageOfFormat(QStringLiteral(VS_SOURCE_DIR "/no such.png"), "png").isNull());
}

// The 32x16 glyph holds the normal image in its left 16 columns and the disabled image in its
// right 16. The olive of the bottom-left pixel becomes transparent in both halves, while the red
// and grey squares at 4..11 keep their colours.
TEST(Artwork, GlyphHalvesBecomeNormalAndDisabledWithBottomLeftColourTransparent) {
    const QRgb olive = qRgb(128, 128, 0);
    QImage glyph(32, 16, QImage::Format_RGB32);
    glyph.fill(olive);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) {
            glyph.setPixel(x, y, qRgb(255, 0, 0));           // normal: red
            glyph.setPixel(16 + x, y, qRgb(128, 128, 128));  // disabled: grey
        }
    }
    const QIcon icon = ui::IconFromTwoImageGlyph(glyph);
    ASSERT_FALSE(icon.isNull());
    const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(normal.pixel(0, 15)), 0);
    EXPECT_EQ(qAlpha(normal.pixel(15, 0)), 0);
    EXPECT_EQ(normal.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(disabled.pixel(8, 8), qRgb(128, 128, 128));
    EXPECT_EQ(qAlpha(disabled.pixel(0, 0)), 0);

    // A single 16x16 half and a null image both give a null icon.
    EXPECT_TRUE(ui::IconFromTwoImageGlyph(glyph.copy(0, 0, 16, 16)).isNull());
    EXPECT_TRUE(ui::IconFromTwoImageGlyph(QImage()).isNull());
}

TEST(Artwork, DeferredIconHoldsTheImagesReadOnTheWorker) {
    const auto square = [](int size, QRgb colour) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    // The icon lists the size of every image the function returned and draws from the one matching
    // the requested size.
    const QIcon icon = ui::DeferredIcon([&] {
        return std::vector<QImage>{square(16, qRgb(255, 0, 0)), square(32, qRgb(0, 0, 255))};
    });
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().pixel(5, 5), qRgb(255, 0, 0));

    QIcon changed = icon;  // a copy that is changed gets an engine of its own
    changed.addPixmap(QPixmap::fromImage(square(48, qRgb(0, 255, 0))));
    EXPECT_EQ(changed.pixmap(QSize(32, 32)).toImage().pixel(5, 5), qRgb(0, 0, 255));
    // The original still lists two sizes, so the pixmap added to the copy did not reach it.
    EXPECT_EQ(icon.availableSizes().size(), 2);

    // An empty list still gives a non-null icon, but with no sizes and a null pixmap.
    const QIcon empty = ui::DeferredIcon([] { return std::vector<QImage>{}; });
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.availableSizes().isEmpty());
    EXPECT_TRUE(empty.pixmap(QSize(16, 16)).isNull());
}

}  // namespace
