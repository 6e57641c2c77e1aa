#pragma once

#include <QString>

namespace ui {

// Opens the file with the application the desktop associates with it (xdg-open on Linux).
// Nothing is reported: a missing file or no associated application shows nothing.
void OpenDocument(const QString& file);

}  // namespace ui
