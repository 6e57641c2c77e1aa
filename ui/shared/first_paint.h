#pragma once

class QWidget;

namespace ui {

// For start-up measurements: when the environment variable VALDORIN_SLOJ_EXIT_AFTER_PAINT is
// set, the application quits (status 0) as soon as the window has been painted for the first
// time. Does nothing otherwise.
void ExitAfterFirstPaintWhenAsked(QWidget& window);

}  // namespace ui
