/*
 * Binds the render command's tuning options to a RenderTuning and passes the chosen values on as
 * environment variables. CLI11 runs CheckSimdPath while it parses, so UseRenderTuning gets a path
 * name that is known and runs on this processor. UseRenderTuning has to come before the render it
 * is meant for. PhaseTimes works apart from this, moving one clock mark forward at the end of each
 * phase.
 */
#include "hosts/orlo3d/render_tuning.h"

#include <cstdlib>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/simd/simd_paths.h"
#include "host/render_threads.h"

namespace orlo::cli {
namespace {

// A path this build has and this processor runs; else why not, in one line.
std::string CheckSimdPath(const std::string& name) {
    // CLI11 reads a non-empty return as the error text and an empty one as acceptance.
    engine::SimdPath path{};
    if (!engine::SimdPathNamed(name, &path)) {
        return "'" + name + "' is no vector path (the paths: " + engine::SimdPathNames() + ")";
    }
    if (!engine::ProcessorRuns(path)) return "this processor has no " + name + " instructions";
    return {};
}

void SetVariable(const char* name, const std::string& value) {
#ifdef _WIN32
    // The CRT's own copy, which the plug-in's getenv reads, and the process's.
    _putenv_s(name, value.c_str());
#else
    // The 1 replaces a value inherited from the environment, so the option wins.
    setenv(name, value.c_str(), 1);
#endif
}

}  // namespace

void AddRenderTuningOptions(CLI::App* render, RenderTuning& tuning) {
    render->add_option("--threads", tuning.threads,
                       "threads the plug-in renders with (default: the machine's hardware threads; 1 renders on the "
                       "host's thread alone)")
        ->check(CLI::Range(1, int(kMaxRenderThreads)));
    render->add_option("--simd", tuning.simd,
                       std::string("the plug-in's vector path, one of ") + engine::SimdPathNames() +
                           " (default: the widest this processor runs; every path gives the same pixels)")
        ->check(CLI::Validator(CheckSimdPath, "PATH", "vector path"));
    render->add_flag("--timings", tuning.timings,
                     "print the time taken to read, render and write on standard error (one after the other: "
                     "the output is not written while the plug-in renders)");
}

void UseRenderTuning(const RenderTuning& tuning) {
    // Zero and an empty name write nothing, so a variable already set in the environment keeps its
    // value.
    if (tuning.threads > 0) SetVariable(kRenderThreadsVariable, std::to_string(tuning.threads));
    if (!tuning.simd.empty()) SetVariable(engine::kRenderSimdVariable, tuning.simd);
}

// Measures from the previous lap, or from construction for the first. The same clock reading ends
// one phase and starts the next: marks at 0, 40 and 100 ms give 40 and 60.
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
