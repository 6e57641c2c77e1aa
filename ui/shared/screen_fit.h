#pragma once

#include <QRect>

namespace ui {

// The window's rectangle moved and, only where it must, shrunk so that it lies wholly inside
// the screen's available area (both in screen pixels). A rectangle that fits already comes back
// unchanged; an empty available area (no screen known) leaves it unchanged too.
QRect FitIntoArea(const QRect& wanted, const QRect& available);

}  // namespace ui
