#pragma once

// The office suite's user profile for this program's conversions. A profile of its own keeps
// a LibreOffice that the user has open from taking over (or blocking) a conversion, and never
// touches the user's settings. It is made on first use in a private temporary folder, kept
// for the life of the process (a new profile costs the office suite time at every start) and
// removed at exit.

#include <QString>
#include <filesystem>
#include <mutex>

namespace office {

class OfficeProfile {
public:
    // The one profile of the process.
    static OfficeProfile& Instance();

    OfficeProfile(const OfficeProfile&) = delete;
    OfficeProfile& operator=(const OfficeProfile&) = delete;
    ~OfficeProfile();

    // Held for the whole run of the office suite: two instances on one profile would meet.
    std::unique_lock<std::mutex> Lock();

    // The profile as the file URL that -env:UserInstallation takes, making the folder when
    // there is none. Empty when the folder cannot be made. Call with the lock held.
    QString Url();

    // Drops the profile after a run that had to be killed, since it may be left locked or
    // half-written; the next Url() makes a new one. Call with the lock held.
    void Discard();

private:
    OfficeProfile() = default;

    std::mutex mutex_;
    std::filesystem::path folder_;
};

}  // namespace office
