#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace ui {

// Image1's box in the window's layout, in pixels at 96 dpi.
inline constexpr QSize kDrawingBox{993, 641};

// The exposure-class drawing built into the program (1138 x 608, decoded with libjpeg), and a
// copy stretched to kDrawingBox so that the window need not stretch it on its first paint.
struct ExposureDrawing {
    QImage original;
    QImage stretched;
};

// Decodes the built-in drawing. Throws std::runtime_error (Croatian UTF-8 text) when it cannot
// be decoded: the program must not start with a blank picture. Needs no application object
// and is safe on any thread.
ExposureDrawing LoadExposureDrawing();

// Starts LoadExposureDrawing on a worker thread, so that it overlaps Qt's own start-up; call
// it early in main(), from the thread that later builds the window.
void PrefetchExposureDrawing();

// The drawing of PrefetchExposureDrawing, or loaded now when none is under way. Throws what
// LoadExposureDrawing throws.
ExposureDrawing TakeExposureDrawing();

// The help button's glyph built into the program: a bitmap twice as wide as high holding the
// normal and the disabled image side by side. Throws std::runtime_error (Croatian UTF-8 text)
// when it is missing or not of that shape. Safe on a worker thread once the application
// object exists.
QImage LoadHelpGlyph();

// Splits a two-image glyph into the icon: the left half for QIcon::Normal, the right half for
// QIcon::Disabled, the bottom-left pixel's colour made transparent. Gives a null icon for an
// image whose width is not twice its height. Needs the GUI thread (pixmaps).
QIcon IconFromTwoImageGlyph(const QImage& glyph);

}  // namespace ui
