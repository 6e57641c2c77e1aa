#pragma once

// The office suite's user profile for this program's conversions. A profile of its own keeps
// a LibreOffice that the user has open from taking over (or blocking) a conversion, and never
// touches the user's settings. It is made on first use in the run's private folder, prepared
// so that the office skips its first-start work, kept for the life of the process (a new
// profile costs the office suite time at every start) and removed at exit.

#include <QString>
#include <chrono>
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

    // Held for the whole run of the office suite on the profile (a conversion, or the start
    // of the warm office): two starts on one profile would meet. Gives a lock that does not
    // own the mutex when deadline passes first.
    std::unique_lock<std::timed_mutex> Lock(std::chrono::steady_clock::time_point deadline);

    // The profile as the file URL that -env:UserInstallation takes, making and preparing the
    // folder for office (the launcher's path) when there is none. Empty when the folder cannot
    // be made. Call with the lock held.
    QString Url(const QString& office);

    // Drops the profile after a run that had to be killed, since it may be left locked or
    // half-written; the next Url() makes a new one. Call with the lock held.
    void Discard();

private:
    OfficeProfile() = default;

    std::timed_mutex mutex_;
    std::filesystem::path folder_;
    int made_ = 0;
};

// Whether profiles made from now on are prepared (the default). The benchmarks turn it off to
// measure what the preparation saves.
void SetProfilePreparation(bool on);

// Prepares a new profile folder for the office of version ("7.4"): records that version's
// first start as done, so that the office does not run its first-start graphics self-test
// at every headless start. Does nothing for an empty version; false when the file cannot be
// written.
bool PrepareProfile(const std::filesystem::path& folder, const QString& version);

}  // namespace office
