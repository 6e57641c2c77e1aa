/*
 * Draws progress on stderr only when stderr is a terminal. ProgressBar redraws synchronously from
 * Step, at most every 100 ms and on the last step. StepClock prints elapsed seconds from its own
 * thread once a second until it is destroyed.
 */
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace cli {

// A single document or a redirected stderr leaves the bar disabled for its whole life.
ProgressBar::ProgressBar(std::string label, std::size_t total)
    : label_(std::move(label)), total_(total), enabled_(total > 1 && ::isatty(2) == 1) {}

ProgressBar::~ProgressBar() {
    Interrupt();
}

void ProgressBar::Step() {
    ++done_;
    const auto now = std::chrono::steady_clock::now();
    if (enabled_ && (done_ == total_ || now - lastDraw_ >= std::chrono::milliseconds(100))) {
        lastDraw_ = now;
        Draw();
    }
}

// The newline is written only after a Draw, so an unused bar prints nothing.
void ProgressBar::Interrupt() {
    if (drawn_) {
        std::fputs("\n", stderr);
        drawn_ = false;
    }
}

StepClock::StepClock(std::string label)
    : label_(std::move(label)), start_(std::chrono::steady_clock::now()) {
    // The thread starts only for a terminal. The destructor checks joinable, so no newline is
    // printed otherwise.
    if (::isatty(2) == 1) {
        thread_ = std::thread(&StepClock::Run, this);
    }
}

StepClock::~StepClock() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // stopping_ is set under the mutex so the wait predicate in Run sees it. The notify then
        // ends the wait at once, without waiting out the second.
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
    std::fputs("\n", stderr);
}

void StepClock::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    do {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - start_);
        std::fprintf(stderr, "\r%s… %lld s", label_.c_str(),
                     static_cast<long long>(seconds.count()));
        std::fflush(stderr);
    } while (!stop_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; }));
}

void ProgressBar::Draw() {
    constexpr std::size_t kWidth = 30;
    // With kWidth 30, 7 of 20 documents gives 7*30/20 = 10 '#' characters followed by 20 '.'
    // characters.
    const std::size_t filled = total_ == 0 ? kWidth : done_ * kWidth / total_;
    std::string bar(filled, '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r%s [%s] %zu/%zu", label_.c_str(), bar.c_str(), done_, total_);
    std::fflush(stderr);
    drawn_ = true;
}

}  // namespace cli
