// The host's progress display: a bar on standard error, redrawn only when it moves.
#pragma once

#include <cstdint>
#include <cstdio>

namespace orlo::cli {

class ProgressBar {
public:
    explicit ProgressBar(std::FILE* out) : out_(out) {}
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Update(int32_t done, int32_t total);

private:
    std::FILE* out_;
    int shownPercent_ = -1;
};

}  // namespace orlo::cli
