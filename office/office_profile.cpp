#include "office/office_profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <system_error>

namespace office {

OfficeProfile& OfficeProfile::Instance() {
    static OfficeProfile profile;
    return profile;
}

OfficeProfile::~OfficeProfile() {
    Discard();
}

std::unique_lock<std::mutex> OfficeProfile::Lock() {
    return std::unique_lock(mutex_);
}

QString OfficeProfile::Url() {
    if (folder_.empty()) {
        QTemporaryDir made(QDir::tempPath() + QStringLiteral("/valdorin-sloj-profil-XXXXXX"));
        if (!made.isValid()) {
            return {};
        }
        made.setAutoRemove(false);
        folder_ = std::filesystem::path(QFile::encodeName(made.path()).toStdString());
    }
    // Encoded, so that a temporary folder with spaces or other characters stays one URL.
    const QString local = QFile::decodeName(QByteArray::fromStdString(folder_.native()));
    return QString::fromLatin1(QUrl::fromLocalFile(local).toEncoded());
}

void OfficeProfile::Discard() {
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
}

}  // namespace office
