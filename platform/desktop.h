#pragma once

#include <QString>

#include <string>

namespace platform {

// Opens the file with the application the desktop associates with it (xdg-open on Linux).
// Nothing is reported: a missing file or no associated application shows nothing.
void OpenDocument(const QString& file);

// The folder of the running program file, as an absolute path ending with "/". Needs the
// application object to exist.
QString ProgramFolder();

// Today's local date in the short date format of the user's regional settings, as
// Windows-1250 text (e.g. "16. 12. 2024." in a Croatian locale).
std::string ShortDateText();

}  // namespace platform
