// The host's progress display: one line on standard error, naming the phase of
// the run (reading, rendering, writing) and redrawn only when it moves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

class ProgressBar {
public:
    // `label` heads the line (a batch names its file there); may be empty.
    explicit ProgressBar(std::FILE* out, std::string label = {}) : out_(out), label_(std::move(label)) {}
    // Clears the line, unless Finish or Interrupted ended it.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Phase(const char* phase);
    void Update(int32_t done, int32_t total);
    void Percent(int percent) { Update(percent, 100); }
    // Leaves the line standing with a last word, for a batch's record.
    void Finish(const std::string& status);
    // Ctrl-C: the line is ended where it stands, so the shell's prompt starts clean.
    void Interrupted();

private:
    void Draw();

    std::FILE* out_;
    std::string label_;
    const char* phase_ = "rendering";
    int shownPercent_ = -1;
    bool drawn_ = false;
    bool ended_ = false;
};

}  // namespace orlo::cli
