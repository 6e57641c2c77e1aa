#pragma once

#include <QRect>

class QWidget;

namespace ui {

// The window's rectangle moved and, only where it must, shrunk so that it lies wholly inside
// the screen's available area (both in screen pixels). A rectangle that fits already comes back
// unchanged; an empty available area (no screen known) leaves it unchanged too.
QRect FitIntoArea(const QRect& wanted, const QRect& available);

// Moves and, where it must, shrinks a top-level window so that it lies, frame included (as far
// as the frame is known yet), inside the available area of the screen it stands on (the
// primary screen when it stands on none). Nothing happens without a screen.
void FitWindowIntoScreen(QWidget& window);

}  // namespace ui
