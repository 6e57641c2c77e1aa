#pragma once

namespace ui {

// Call first in main(), before the application object is built. Without a display the window
// system cannot start and Qt would abort with its own English text (status 134); instead this
// prints a Croatian message on stderr and ends the program with status 1: at once when X is
// to be used and DISPLAY is not set, and when Qt itself finds no usable display. argv is the
// program's own: a "-platform NAME" there chooses the window system as QT_QPA_PLATFORM does.
void ExitWithMessageWhenNoDisplay(int argc, const char* const* argv);

}  // namespace ui
