/*
 * Redraws one terminal line in place by starting each drawing with a carriage return. Phase and
 * Update feed Draw, which runs only when the whole percentage changes. Finish and Interrupted set
 * ended_, after which updates draw nothing and the destructor clears nothing.
 */
#include "hosts/orlo3d/progress_bar.h"

#include <algorithm>
#include <string>

namespace orlo::cli {
namespace {
constexpr int kBarCells = 40;
}

ProgressBar::~ProgressBar() {
    if (drawn_ && !ended_) {
        // Leave the terminal line clean for what follows.
        const int width = int(label_.size()) + kBarCells + 24;
        std::fprintf(out_, "\r%*s\r", width, "");
    }
    std::fflush(out_);
}

void ProgressBar::Phase(const char* phase) {
    // Only the pointer is kept, so the text must outlive its use here.
    phase_ = phase;
    // No percentage equals -1, so the new phase is drawn even if the last one stood at 0.
    shownPercent_ = -1;
    Update(0, 100);
}

void ProgressBar::Update(int32_t done, int32_t total) {
    if (total <= 0 || ended_) return;
    const int64_t clamped = std::clamp<int64_t>(done, 0, total);
    const int percent = int(clamped * 100 / total);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    Draw();
}

void ProgressBar::Draw() {
    // Rounds down: 33 percent fills 13 of the 40 cells.
    const int filled = shownPercent_ * kBarCells / 100;
    const std::string bar = std::string(size_t(filled), '#') + std::string(size_t(kBarCells - filled), '.');
    std::fprintf(out_, "\r%s%s%-9s [%s] %3d%%", label_.c_str(), label_.empty() ? "" : " ", phase_, bar.c_str(),
                 shownPercent_);
    std::fflush(out_);
    drawn_ = true;
}

void ProgressBar::Finish(const std::string& status) {
    if (ended_) return;
    // Besides label and cells, Draw prints up to 18 characters with a phase of nine or fewer, so
    // 24 leaves six spare.
    const int width = int(label_.size()) + kBarCells + 24;
    std::fprintf(out_, "\r%*s\r%s%s%s\n", width, "", label_.c_str(), label_.empty() ? "" : " ", status.c_str());
    ended_ = true;
}

void ProgressBar::Interrupted() {
    if (drawn_ && !ended_) std::fputc('\n', out_);
    ended_ = true;
}

}  // namespace orlo::cli
