#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <string>

namespace platform {

// The folder of the running program file, as an absolute path ending with "/". Needs the
// application object to exist.
QString ProgramFolder();

// Today's local date in the short date format of the user's regional settings, as
// Windows-1250 text (e.g. "16. 12. 2024." in a Croatian locale). Where the regional settings
// are the bare C/POSIX locale (Debian's default C.UTF-8), which has no date format of a
// language, the Croatian short date is written.
std::string ShortDateText();

// The date in the short date format of the given regional settings, with the same rule for
// the C/POSIX locale, as Windows-1250 text.
std::string ShortDateText(const QLocale& regional, const QDate& date);

}  // namespace platform
