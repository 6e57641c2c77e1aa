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
        QFile out(QString::fromLocal8Bit(argv[1]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "make_stretched_drawing: cannot write %s\n", argv[1]);
            return 1;
        }
        const qint64 rowBytes = qint64{stretched.width()} * 4;
        for (int y = 0; y < stretched.height(); ++y) {
            if (out.write(reinterpret_cast<const char*>(stretched.constScanLine(y)), rowBytes) !=
                rowBytes) {
                std::fprintf(stderr, "make_stretched_drawing: cannot write %s\n", argv[1]);
                return 1;
            }
        }
        return out.flush() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_stretched_drawing: %s\n", e.what());
        return 1;
    }
}
