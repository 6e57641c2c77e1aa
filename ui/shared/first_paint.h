#pragma once

class QWidget;

namespace ui {

// For start-up measurements: when the environment variable VALDORIN_SLOJ_EXIT_AFTER_PAINT is
// set, the process ends (status 0, no destructors run) as soon as the window's first paint has
// been flushed to the screen. Does nothing otherwise.
void ExitAfterFirstPaintWhenAsked(QWidget& window);

}  // namespace ui
