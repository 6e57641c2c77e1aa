/*
 * Gives the exposure-class drawing from a raw, uncompressed Qt resource as a 993 x 641 RGB32
 * QImage, checked against kDrawingBox, and copies it only when the resource's bytes are not 4-byte
 * aligned.
 */
#include "ui/main_window/stretched_drawing.h"

#include <QResource>

#include <cstdint>
#include <stdexcept>

#include "ui/shared/artwork.h"

namespace ui {

QImage BuiltInStretchedDrawing() {
    const QResource resource(QStringLiteral(":/ui/exposure_classes_993x641.rgb32"));
    // Four bytes per RGB32 pixel with no row padding: 993 pixels give 3972 bytes per row, and 641
    // rows give the exact size the resource must have.
    const int bytesPerLine = kDrawingBox.width() * 4;
    // A compressed resource's data() holds the compressed bytes, so only an uncompressed one can
    // be read as pixels.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != qint64{bytesPerLine} * kDrawingBox.height()) {
        throw std::runtime_error(
            "Crtež razreda izloženosti ugrađen u program nije ispravan, pa se program ne može "
            "pokrenuti.");
    }
    // This constructor wraps the resource's read-only bytes without copying and without taking
    // ownership of them.
    const QImage inPlace(resource.data(), kDrawingBox.width(), kDrawingBox.height(), bytesPerLine,
                         QImage::Format_RGB32);
    // QImage wants its rows 32-bit aligned; the resource compiler promises no alignment.
    if (reinterpret_cast<std::uintptr_t>(resource.data()) % 4 != 0) {
        return inPlace.copy();
    }
    return inPlace;
}

}  // namespace ui
