// The built-in presets' settings, for the engine's tests and benchmarks.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_fields.h"

namespace orlo::engine::testing {

// The built-in presets by resource name, in the module's order, decoded as the
// host decodes them (older revisions get the revision rule).
struct NamedPreset {
    std::string name;
    Params params;
};
std::vector<NamedPreset> BuiltInPresets();

}  // namespace orlo::engine::testing
