#pragma once

// What the window's program tells the terminal and the desktop about itself.

#include <optional>

namespace ui {

// Answers --version and --help on the terminal before any window or display is needed.
// Gives the exit status when one of them was asked for, nothing otherwise (Qt's own options
// and anything else are left to QApplication).
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);

// The same for a program of its own name and help text (UTF-8): "--version" prints
// "<program> <version>", "--help" or "-h" prints help.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const char* program,
                                     const char* help);

// Names the program to the desktop: the desktop file name hr.valdorin.SlojBetona (so that a
// Wayland compositor finds the entry and its icon) and the window icon, from the icon theme
// when installed there and from the copies built into the program otherwise. Needs the
// application object.
void IdentifyToDesktop();

}  // namespace ui
