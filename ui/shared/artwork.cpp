/*
 * Loads the images built into the program's resources and shapes them for the window: the exposure
 * drawing, scaled to its layout box, and the help button's two-image glyph, split into a normal
 * and a disabled icon. Each resource read first registers the resource library. The loaders throw
 * when an embedded image is unusable, so a damaged build stops at start.
 */
#include "ui/shared/artwork.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>

#include <stdexcept>

#include "ui/shared/jpeg_image.h"

// The images are in a static library: their resource must be registered by name, at global
// scope, before the first read.
static void RegisterUiResources() {
    Q_INIT_RESOURCE(resources);
}

namespace ui {
namespace {

QByteArray ReadResource(const QString& name) {
    RegisterUiResources();
    QFile file(name);
    // No error is raised here; LoadExposureDrawing judges only the decoded image.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QImage TransparentHalf(const QImage& glyph, int left, QRgb transparent) {
    // Cuts a square of the glyph's height starting at column left: 0 gives the left image and
    // height gives the right one, e.g. columns 16 to 31 of a 32 x 16 glyph.
    QImage half = glyph.copy(left, 0, glyph.height(), glyph.height());
    for (int y = 0; y < half.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            // Whole ARGB values are compared, so only pixels exactly equal to the key, alpha
            // included, become fully transparent.
            if (line[x] == transparent) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return half;
}

}  // namespace

QImage LoadExposureDrawing() {
    QImage drawing = DecodeJpeg(ReadResource(QStringLiteral(":/ui/exposure_classes.jpg")));
    if (drawing.isNull()) {
        throw std::runtime_error(
            "Crtež razreda izloženosti ugrađen u program nije ispravna JPEG slika, pa se "
            "program ne može pokrenuti.");
    }
    return drawing;
}

QImage StretchToDrawingBox(const QImage& drawing) {
    if (drawing.isNull()) {
        return {};
    }
    return drawing.scaled(kDrawingBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize DrawingBoxWithin(const QSize& room) {
    // Room at least as large as the box in both directions keeps the full box; otherwise the box
    // shrinks with its aspect kept, e.g. room 500 x 641 gives 500 x 322.
    if (room.width() >= kDrawingBox.width() && room.height() >= kDrawingBox.height()) {
        return kDrawingBox;
    }
    // Room is raised to 1 x 1 first so that zero or negative room still scales; the result is
    // raised again because a narrow room, e.g. 1 x 1000, scales to 1 x 0.
    const QSize box = kDrawingBox.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    return box.expandedTo(QSize(1, 1));
}

QIcon IconFromTwoImageGlyph(const QImage& glyph) {
    if (glyph.isNull() || glyph.width() != 2 * glyph.height()) {
        return {};
    }
    const QImage argb = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = argb.pixel(0, argb.height() - 1);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(TransparentHalf(argb, 0, transparent)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(TransparentHalf(argb, argb.height(), transparent)),
                   QIcon::Disabled);
    return icon;
}

QImage ReadImageOfFormat(const QString& name, const char* format) {
    QImageReader reader(name, format);
    // Left to detect the format, the reader would load every image plugin installed to ask it.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage LoadHelpGlyph() {
    RegisterUiResources();
    QImage glyph = ReadImageOfFormat(QStringLiteral(":/ui/help_glyph.bmp"), "bmp");
    if (glyph.isNull() || glyph.width() != 2 * glyph.height()) {
        throw std::runtime_error(
            "Sličica gumba za pomoć ugrađena u program nije ispravna, pa se program ne može "
            "pokrenuti.");
    }
    return glyph;
}

}  // namespace ui
