#include "office/office_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace office {
namespace {

// The folder of the office's programs, past the symbolic link that /usr/bin holds.
QString ProgramFolder(const QString& office) {
    const QString real = QFileInfo(office).canonicalFilePath();
    return real.isEmpty() ? QString() : QFileInfo(real).absolutePath();
}

}  // namespace

QString FindOffice() {
    QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (found.isEmpty()) {
        found = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    }
    return found;
}

QString DirectProgram(const QString& office) {
    const QString folder = ProgramFolder(office);
    if (folder.isEmpty()) {
        return {};
    }
    const QFileInfo program(folder + QStringLiteral("/soffice.bin"));
    return program.isFile() && program.isExecutable() ? program.absoluteFilePath() : QString();
}

QString Launcher(const QString& office) {
    const QString folder = ProgramFolder(office);
    const QFileInfo launcher(folder + QStringLiteral("/oosplash"));
    return !folder.isEmpty() && launcher.isFile() && launcher.isExecutable()
               ? launcher.absoluteFilePath()
               : office;
}

QString InstalledVersion(const QString& office) {
    const QString folder = ProgramFolder(office);
    if (folder.isEmpty()) {
        return {};
    }
    QFile data(folder + QStringLiteral("/../share/registry/main.xcd"));
    if (!data.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The one setting that names the version the office compares a profile against.
    // Not a static: the warm office's thread asks this while the program may be ending, and a
    // function's static made on that thread would be destroyed before the thread is joined.
    const QRegularExpression version(
        QStringLiteral(R"(oor:name="ooSetupVersion"[^>]*>\s*<value>(\d+\.\d+)</value>)"));
    const QRegularExpressionMatch match = version.match(QString::fromUtf8(data.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace office
