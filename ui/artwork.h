#pragma once

#include <QIcon>
#include <QImage>

namespace ui {

// The exposure-class drawing built into the program, decoded with libjpeg.
// Throws std::runtime_error (Croatian UTF-8 text) when it cannot be decoded: the program must
// not start with a blank picture.
QImage LoadExposureDrawing();

// The help button's glyph: a 32 x 16 bitmap holding two 16 x 16 images side by side, the
// normal one and the disabled one; the colour of the bottom-left pixel is transparent.
// Throws std::runtime_error (Croatian UTF-8 text) when the bitmap is missing or malformed.
QIcon LoadHelpGlyph();

// Splits a two-image glyph into the icon: the left half for QIcon::Normal, the right half for
// QIcon::Disabled, the bottom-left pixel's colour made transparent. Gives a null icon for an
// image whose width is not twice its height.
QIcon IconFromTwoImageGlyph(const QImage& glyph);

}  // namespace ui
