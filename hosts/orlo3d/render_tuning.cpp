#include "hosts/orlo3d/render_tuning.h"

#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "host/render_threads.h"

namespace orlo::cli {

void AddRenderTuningOptions(CLI::App* render, RenderTuning& tuning) {
    render->add_option("--threads", tuning.threads,
                       "threads the plug-in renders with (default: the machine's hardware threads; 1 renders on the "
                       "host's thread alone)")
        ->check(CLI::Range(1, int(kMaxRenderThreads)));
    render->add_flag("--timings", tuning.timings,
                     "print the time taken to read, render and write on standard error");
}

void UseRenderThreads(int threads) {
    if (threads <= 0) return;
    const std::string value = std::to_string(threads);
#ifdef _WIN32
    // The CRT's own copy, which the plug-in's getenv reads, and the process's.
    _putenv_s(kRenderThreadsVariable, value.c_str());
#else
    setenv(kRenderThreadsVariable, value.c_str(), 1);
#endif
}

double PhaseTimes::Lap() {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
    return ms;
}

void PhaseTimes::Report(std::FILE* out) const {
    std::fprintf(out, "orlo3d: read %.0f ms, render %.0f ms, write %.0f ms\n", read_, render_, write_);
}

}  // namespace orlo::cli
