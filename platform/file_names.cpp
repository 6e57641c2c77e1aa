/*
 * Converts file names between QString and native paths through QFile's encodeName and decodeName,
 * which use the local 8-bit encoding.
 */
#include "platform/file_names.h"

#include <QByteArray>
#include <QFile>

namespace platform {

std::filesystem::path ToPath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString FromPath(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

}  // namespace platform
