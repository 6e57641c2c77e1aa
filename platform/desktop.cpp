/*
 * Gives the program folder from Qt's application directory, and a date as short Windows-1250 text.
 * The no-argument form passes the system locale and today's date to the other form, so the
 * C-locale rule can be tried with any locale and date.
 */
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "platform/encoding.h"

namespace platform {

QString ProgramFolder() {
    QString folder = QCoreApplication::applicationDirPath();
    // The slash lets callers append a file name directly.
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

std::string ShortDateText() {
    return ShortDateText(QLocale::system(), QDate::currentDate());
}

std::string ShortDateText(const QLocale& regional, const QDate& date) {
    const QLocale dateLocale =
        regional.language() == QLocale::C ? QLocale(QLocale::Croatian, QLocale::Croatia) : regional;
    return FromQString(dateLocale.toString(date, QLocale::ShortFormat));
}

}  // namespace platform
