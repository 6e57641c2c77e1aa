/*
 * Keeps the process's single office profile, a static built after the run folder. Url makes the
 * profile folder lazily as profil-N in the run folder, optionally prepared with a registry file
 * that records the installed version. Discard removes it, and the destructor removes it at exit.
 * Nothing here locks, so callers take Lock first.
 */
#include "office/office_profile.h"

#include <QFile>
#include <QUrl>
#include <atomic>
#include <fstream>
#include <system_error>

#include "office/office_install.h"
#include "office/run_folder.h"

namespace office {
namespace {

// Read only when a new folder is made, so turning it off leaves an already made profile as it is.
std::atomic<bool> preparing{true};

}  // namespace

void SetProfilePreparation(bool on) {
    preparing = on;
}

OfficeProfile& OfficeProfile::Instance() {
    // The run folder outlives the profile inside it.
    RunFolder::Instance();
    static OfficeProfile profile;
    return profile;
}

OfficeProfile::~OfficeProfile() {
    Discard();
}

std::unique_lock<std::timed_mutex> OfficeProfile::Lock(
    std::chrono::steady_clock::time_point deadline) {
    return std::unique_lock(mutex_, deadline);
}

QString OfficeProfile::Url(const QString& office) {
    if (folder_.empty()) {
        const std::filesystem::path run = RunFolder::Instance().Path();
        if (run.empty()) {
            return {};
        }
        // made_ keeps counting across Discard, so a dropped name is never reused: the first
        // profile is profil-1, and the one after a Discard is profil-2.
        const std::filesystem::path folder = run / ("profil-" + std::to_string(++made_));
        std::error_code ec;
        // create_directory also returns false for a folder that already exists; folder_ then stays
        // empty and the next call tries the next number.
        if (!std::filesystem::create_directory(folder, ec)) {
            return {};
        }
        // An unprepared profile still works, only slower.
        if (preparing) {
            PrepareProfile(folder, InstalledVersion(office));
        }
        folder_ = folder;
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

bool PrepareProfile(const std::filesystem::path& folder, const QString& version) {
    if (version.isEmpty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder / "user", ec);
    std::ofstream out(folder / "user" / "registrymodifications.xcu", std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
           "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
           "oor:op=\"fuse\"><value>"
        << version.toStdString()
        << "</value></prop></item>\n"
           "</oor:items>\n";
    out.close();
    // Closing flushes first, so a write that fails on the flush also makes this false.
    return static_cast<bool>(out);
}

}  // namespace office
