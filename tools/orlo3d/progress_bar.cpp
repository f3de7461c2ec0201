#include "tools/orlo3d/progress_bar.h"

#include <algorithm>
#include <string>

namespace orlo::cli {
namespace {
constexpr int kBarCells = 40;
}

ProgressBar::~ProgressBar() {
    // Leave the terminal line clean for what follows.
    if (shownPercent_ >= 0) std::fprintf(out_, "\r%*s\r", kBarCells + 16, "");
    std::fflush(out_);
}

void ProgressBar::Update(int32_t done, int32_t total) {
    if (total <= 0) return;
    const int64_t clamped = std::clamp<int64_t>(done, 0, total);
    const int percent = int(clamped * 100 / total);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    const int filled = percent * kBarCells / 100;
    const std::string bar = std::string(size_t(filled), '#') + std::string(size_t(kBarCells - filled), '.');
    std::fprintf(out_, "\rrendering [%s] %3d%%", bar.c_str(), percent);
    std::fflush(out_);
}

}  // namespace orlo::cli
