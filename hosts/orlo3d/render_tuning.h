// orlo3d render's --threads, --simd and --timings: how many threads the
// plug-in renders with, on which vector path, and how long reading, rendering
// and writing took.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include "hosts/orlo3d/host_library.h"

namespace CLI {
class App;
}

namespace orlo::cli {

struct RenderTuning {
    int threads = 0;  // 0: the plug-in's own choice (the machine's hardware threads)
    std::string simd;  // empty: the plug-in's own choice (the widest path the processor runs)
    bool timings = false;
};

void AddRenderTuningOptions(CLI::App* render, RenderTuning& tuning);

// Tells the plug-in, through the environment variables it reads at every
// render, how many threads and which vector path to use; what the options
// leave unset stays the plug-in's choice.
void UseRenderTuning(const RenderTuning& tuning);

// The three phases of a render, timed one after the other; Report prints
// "orlo3d: read N ms, render N ms, write N ms" on standard error.
class PhaseTimes {
public:
    void EndRead() { read_ = Lap(); }
    void EndRender() { render_ = Lap(); }
    void EndWrite() { write_ = Lap(); }
    void Report(std::FILE* out) const;

private:
    using Clock = std::chrono::steady_clock;
    double Lap();

    Clock::time_point last_ = Clock::now();
    double read_ = 0, render_ = 0, write_ = 0;
};

}  // namespace orlo::cli
