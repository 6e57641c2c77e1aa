#pragma once

// The project window's About box.

#include <QString>

class QWidget;

namespace ui {

// The program's name, version, what it calculates (EN 1992-1-1 clause 4.4.1) and its licence,
// as plain lines.
QString AboutText();

// Shows AboutText in the plain message box owned by owner.
void ShowAbout(QWidget* owner);

}  // namespace ui
