#include "platform/desktop.h"

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include "platform/encoding.h"

namespace platform {

void OpenDocument(const QString& file) {
    // A file URL keeps the name out of any command line: the launcher gets it percent-encoded.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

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
