#pragma once

#include <QByteArray>
#include <QImage>

namespace ui {

// Decodes a baseline or progressive JPEG (greyscale or colour) with libjpeg into an RGB32 image.
// Gives a null QImage when the data is not a JPEG, is cut short or damaged (any libjpeg warning
// counts as damage: a half-grey drawing is worse than none), or holds CMYK colours.
QImage DecodeJpeg(const QByteArray& data);

}  // namespace ui
