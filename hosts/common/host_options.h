// What every host of the module is told by its user: which module and store,
// and where the settings block of a run comes from.
#pragma once

#include <string>
#include <vector>

namespace orlo::hosts {

inline constexpr int kExitOk = 0;
inline constexpr int kExitPicturesDiffer = 1;
inline constexpr int kExitError = 2;

struct ModuleOptions {
    std::string plugin;    // empty: the module beside the executable
    std::string registry;  // empty: the per-user default
    bool fresh = false;    // an empty store in memory: nothing read, nothing stored
};

// One source of settings at most, then single-field edits.
struct BlockOptions {
    std::string preset;
    std::string settingsFile;
    std::string hex;
    std::string json;  // a file of settings as decode prints them
    std::vector<std::string> sets;
};

}  // namespace orlo::hosts
