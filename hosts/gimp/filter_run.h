// One call of the procedure: the module loaded as orlo3d loads it, its
// settings store attached, the layer filtered and handed back to GIMP.
#pragma once

#include <cstdint>
#include <string>

namespace orlo::gimp {

enum class RunMode { Interactive, NonInteractive, LastValues };

struct RunRequest {
    RunMode mode = RunMode::NonInteractive;
    int32_t image = -1;
    int32_t drawable = -1;
    std::string preset;
    std::string settings;
};

enum class RunResult { Applied, Cancelled };

// Throws HostError with the one sentence GIMP shows; the layer is then untouched.
RunResult RunFilterOnDrawable(const RunRequest& request);

}  // namespace orlo::gimp
