#pragma once

#include <QString>

#include <string>

namespace platform {

// The folder of the running program file, as an absolute path ending with "/". Needs the
// application object to exist.
QString ProgramFolder();

// Today's local date in the short date format of the user's regional settings, as
// Windows-1250 text (e.g. "16. 12. 2024." in a Croatian locale).
std::string ShortDateText();

}  // namespace platform
