#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace ui {

// Image1's box in the window's layout, in pixels at 96 dpi.
inline constexpr QSize kDrawingBox{993, 641};

// The drawing's box on a window with room for less than kDrawingBox: kDrawingBox scaled down
// to lie within room (pixels), its aspect ratio kept, never below 1 x 1; kDrawingBox itself
// when room holds it.
QSize DrawingBoxWithin(const QSize& room);

// Decodes the exposure-class drawing built into the program (1138 x 608, libjpeg). Throws
// std::runtime_error (Croatian UTF-8 text) when it cannot be decoded: the program must not
// start with a blank picture. Needs no application object and is safe on any thread.
QImage LoadExposureDrawing();

// The drawing stretched to kDrawingBox (Qt's smooth scaling, aspect ratio ignored), as Image1
// shows it at 96 dpi. Gives a null image for a null one. Needs no application object.
QImage StretchToDrawingBox(const QImage& drawing);

// Reads the image file (or resource) name in the given format ("png", "bmp"), and only in that
// format: a file of another format, a missing or damaged one gives a null image.
QImage ReadImageOfFormat(const QString& name, const char* format);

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
