// The built-in presets a plug-in module carries as resources of type 2000,
// under the names its preset list shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/orlo3d/descriptor_procs.h"
#include "tools/orlo3d/plugin_module.h"

namespace orlo::cli {

struct ModulePreset {
    std::string resourceName;  // "BEHIND_BARS"
    std::string displayName;   // "Behind Bars"
};

// In the order the module enumerates them.
std::vector<ModulePreset> ListModulePresets(const PluginModule& module);

// Found by its list name (any letter case) or its resource name; throws for an
// unknown name and for a resource that is not a valid settings block.
Block LoadModulePreset(const PluginModule& module, std::string_view name);

}  // namespace orlo::cli
