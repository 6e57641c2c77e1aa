#pragma once

// The exposure-class drawing as Image1 shows it at 96 dpi, stretched when the program is built.

#include <QImage>

namespace ui {

// The built-in drawing already stretched to kDrawingBox (993 x 641, QImage::Format_RGB32): the
// same pixels as StretchToDrawingBox(LoadExposureDrawing()), made by make_stretched_drawing
// when the program is built, so that the window's start neither decodes nor scales. The image
// reads the program's own read-only data in place. Throws std::runtime_error (Croatian UTF-8
// text) when the built-in copy is missing or not of that size.
QImage BuiltInStretchedDrawing();

}  // namespace ui
