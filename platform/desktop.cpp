#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "platform/encoding.h"

namespace platform {

QString ProgramFolder() {
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

std::string ShortDateText() {
    return FromQString(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

}  // namespace platform
