#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace cli {

// A progress bar with the document count, drawn on stderr in place ("\r") when stderr is a
// terminal and there is more than one document; otherwise it draws nothing.
class ProgressBar {
public:
    ProgressBar(std::string label, std::size_t total);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // One more document done; redrawn at most ten times a second and at the last one.
    void Step();

    // Ends the bar's line so that a message can follow (the bar is redrawn on the next Step).
    void Interrupt();

private:
    void Draw();

    std::string label_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};

// The seconds a long step has taken, drawn on stderr in place once a second while it runs
// ("Zbirni izvještaj: pretvaranje u PDF (LibreOffice Writer)… 12 s") when stderr is a
// terminal; otherwise it draws nothing. The line is ended when the clock is destroyed.
class StepClock {
public:
    explicit StepClock(std::string label);
    ~StepClock();
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

private:
    void Run();

    std::string label_;
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace cli
