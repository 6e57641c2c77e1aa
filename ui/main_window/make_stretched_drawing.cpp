// Build tool: writes the built-in exposure-class drawing decoded and stretched to Image1's box
// as raw QImage::Format_RGB32 rows (993 x 641 x 4 bytes, the building machine's byte order),
// the resource BuiltInStretchedDrawing() reads.
// Usage: make_stretched_drawing OUTPUT-FILE
#include <QFile>
#include <QImage>

#include <cstdio>
#include <exception>

#include "ui/shared/artwork.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("Usage: make_stretched_drawing OUTPUT-FILE\n", stderr);
        return 2;
    }
    try {
        const QImage stretched = ui::StretchToDrawingBox(ui::LoadExposureDrawing())
                                     .convertToFormat(QImage::Format_RGB32);
        // 32-bit pixels leave no padding at the end of a row: the rows lie one after another.
        QFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(reinterpret_cast<const char*>(stretched.constBits()),
                      stretched.sizeInBytes()) != stretched.sizeInBytes()) {
            std::fprintf(stderr, "make_stretched_drawing: cannot write %s\n", argv[1]);
            return 1;
        }
        return out.flush() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_stretched_drawing: %s\n", e.what());
        return 1;
    }
}
