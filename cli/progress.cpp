#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>

namespace cli {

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

void ProgressBar::Interrupt() {
    if (drawn_) {
        std::fputs("\n", stderr);
        drawn_ = false;
    }
}

void ProgressBar::Draw() {
    constexpr std::size_t kWidth = 30;
    const std::size_t filled = total_ == 0 ? kWidth : done_ * kWidth / total_;
    std::string bar(filled, '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r%s [%s] %zu/%zu", label_.c_str(), bar.c_str(), done_, total_);
    std::fflush(stderr);
    drawn_ = true;
}

}  // namespace cli
