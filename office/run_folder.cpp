#include "office/run_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "office/process_scan.h"

namespace office {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "valdorin-sloj-rad-";
constexpr const char* kOwnerFile = "vlasnik";
constexpr const char* kSocketsFile = "uticnice";
constexpr const char* kClaimedSuffix = ".brisanje";

fs::path TempFolder() {
    return fs::path(QFile::encodeName(QDir::tempPath()).toStdString());
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Removes the office socket files listed in the folder: only stale ones, or every one when
// the run is over (its offices have just been killed and may not have let go yet; the names
// come from the run's own profile, so no other run uses them).
void RemoveSocketsListed(const fs::path& folder, bool runOver = false) {
    for (const std::string& socket : ReadLines(folder / kSocketsFile)) {
        if (socket.find("/OSL_PIPE_") != std::string::npos && (runOver || !SocketInUse(socket))) {
            ::unlink(socket.c_str());
        }
    }
}

// True when the owner file names a process that still runs.
bool OwnerRuns(const fs::path& folder, bool& hasOwner) {
    std::ifstream in(folder / kOwnerFile);
    long long pid = 0;
    std::uint64_t start = 0;
    hasOwner = static_cast<bool>(in >> pid >> start);
    return hasOwner && pid > 0 && ProcessStartTime(static_cast<pid_t>(pid)) == start;
}

void SweepFolder(const fs::path& folder) {
    bool hasOwner = false;
    if (OwnerRuns(folder, hasOwner) || !hasOwner) {
        return;
    }
    // The folder's name is unique and plain: every office process of that run has it in its
    // profile argument.
    for (const pid_t pid : ProcessesWithArgument(folder.filename().string())) {
        ::kill(pid, SIGKILL);
    }
    RemoveSocketsListed(folder, true);
    // Several programs starting at once sweep the same leftovers: the one whose rename
    // succeeds removes the folder, so that none of them stops half-way on files another has
    // just removed. A claimed folder left by a sweeper that was itself killed is taken on by
    // the next sweep (its name keeps the prefix and the dead owner).
    fs::path claimed = folder;
    if (folder.extension() != kClaimedSuffix) {
        claimed += kClaimedSuffix;
        if (::rename(folder.c_str(), claimed.c_str()) != 0) {
            return;
        }
    }
    std::error_code ignored;
    fs::remove_all(claimed, ignored);
}

}  // namespace

RunFolder& RunFolder::Instance() {
    static RunFolder folder;
    return folder;
}

RunFolder::~RunFolder() {
    const std::lock_guard lock(mutex_);
    if (!folder_.empty()) {
        RemoveSocketsListed(folder_);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

fs::path RunFolder::Path() {
    const std::lock_guard lock(mutex_);
    if (folder_.empty()) {
        QTemporaryDir made(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kPrefix) +
                           QStringLiteral("XXXXXX"));
        if (!made.isValid()) {
            return {};
        }
        made.setAutoRemove(false);
        const fs::path folder(QFile::encodeName(made.path()).toStdString());
        std::ofstream owner(folder / kOwnerFile);
        owner << ::getpid() << ' ' << ProcessStartTime(::getpid()) << '\n';
        owner.close();
        if (!owner) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            return {};
        }
        folder_ = folder;
    }
    return folder_;
}

fs::path RunFolder::TemporaryFiles() {
    const fs::path folder = Path();
    if (folder.empty()) {
        return {};
    }
    std::error_code ec;
    fs::create_directory(folder / "tmp", ec);
    return ec ? fs::path() : folder / "tmp";
}

void RunFolder::RecordSocket(const std::string& path) {
    const fs::path folder = Path();
    if (folder.empty()) {
        return;
    }
    const std::lock_guard lock(mutex_);
    for (const std::string& known : ReadLines(folder / kSocketsFile)) {
        if (known == path) {
            return;
        }
    }
    std::ofstream(folder / kSocketsFile, std::ios::app) << path << '\n';
}

void RunFolder::RemoveStaleSockets() {
    const std::lock_guard lock(mutex_);
    if (!folder_.empty()) {
        RemoveSocketsListed(folder_);
    }
}

void SweepLeftovers() {
    const uid_t me = ::getuid();
    std::error_code ec;
    for (fs::directory_iterator it(TempFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        struct stat info {};
        if (folder.filename().string().rfind(kPrefix, 0) != 0 ||
            ::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != me) {
            continue;
        }
        SweepFolder(folder);
    }
}

}  // namespace office
