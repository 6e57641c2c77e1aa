#pragma once

// The warm office as the conversions (and the tests) see it: one LibreOffice started directly
// on the run's profile, holding a small document open so that it stays up, and handed jobs by
// the launcher of each conversion.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace office {

class WarmOffice {
public:
    static WarmOffice& Instance();

    WarmOffice(const WarmOffice&) = delete;
    WarmOffice& operator=(const WarmOffice&) = delete;
    // Ends the office and its thread; nothing of it stays behind.
    ~WarmOffice();

    // Asks for a warm office; returns at once (see StartWarmOffice).
    void Start();

    // Ends the office and joins the thread; Start does nothing afterwards (see StopWarmOffice).
    void Stop();

    enum class State { None, Ready, KilledHung };

    // Whether a warm office is up and takes jobs. One found stopped (hung) is killed first:
    // KilledHung then, and its profile may be left locked. Call with the profile lock held.
    State Check();

    // Kills the warm office (it hangs) and waits until it is gone.
    void Kill();

    // Notes a job handed over: the idle limit counts from here.
    void NoteUse();

    // The process of the warm office once it is ready, waiting up to limit; 0 when none
    // becomes ready in that time.
    pid_t WaitUntilReady(std::chrono::milliseconds limit);

    // A warm office without work for this long ends. Started again at the next Start().
    static constexpr std::chrono::minutes kIdleLimit{15};

private:
    WarmOffice() = default;

    void Loop();
    void Launch();
    void Reap(pid_t pid);
    void KillLocked();
    bool Quitting();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;  // forks the office and lives as long as the program
    bool startWanted_ = false;
    bool starting_ = false;
    bool quit_ = false;
    pid_t pid_ = 0;
    bool ready_ = false;
    std::chrono::steady_clock::time_point lastUse_;
};

}  // namespace office
