#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "text/literal.h"

using namespace text::literals;

namespace platform {
namespace {

namespace fs = std::filesystem;

// The data folder's name under share/, as installed.
const QString kDataFolderName = QStringLiteral("valdorin-sloj");

QString WithSlash(const QString& folder) {
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

// The running program's folder; without an application object (the command-line program)
// the kernel's link to the running executable tells it.
QString ExecutableFolder() {
    if (QCoreApplication::instance() != nullptr) {
        return ProgramFolder();
    }
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? QString() : WithSlash(FromPath(executable.parent_path()));
}

}  // namespace

QStringList DataFolders() {
    QStringList folders;
    const auto add = [&folders](const QString& folder) {
        const QString clean = WithSlash(folder);
        if (!folders.contains(clean)) {
            folders.append(clean);
        }
    };
    const QString programFolder = ExecutableFolder();
    if (!programFolder.isEmpty()) {
        add(programFolder);
        add(programFolder + QStringLiteral("../share/") + kDataFolderName);
    }
    // What QStandardPaths::AppDataLocation gives for an application named "valdorin-sloj",
    // whichever of the two programs runs.
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        add(data + QLatin1Char('/') + kDataFolderName);
    }
    return folders;
}

std::optional<QString> FindDataFile(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString file = folder + name;
        std::error_code ec;
        if (fs::is_regular_file(ToPath(file), ec)) {
            return file;
        }
    }
    return std::nullopt;
}

QString MissingManualMessage(const QStringList& folders) {
    QString message =
        ToQString(std::string("Priručnik help.pdf nije pronađen. Traženo je u mapama:"_w));
    for (const QString& folder : folders) {
        message += QStringLiteral("\r\n") + folder;
    }
    return message;
}

}  // namespace platform
