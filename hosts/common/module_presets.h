// The built-in presets a plug-in module carries as resources of type 2000,
// under the names its preset list shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/descriptor_procs.h"
#include "hosts/common/plugin_module.h"
#include "hosts/common/registry_presets.h"

namespace orlo::hosts {

struct ModulePreset {
    std::string resourceName;  // "BEHIND_BARS"
    std::string displayName;   // "Behind Bars"
};

// In the order the module enumerates them.
std::vector<ModulePreset> ListModulePresets(const PluginModule& module);

// The plug-in's preset list without its last entry: the user presets of the
// registry with their prefixes ('>' valid, '#' valid and marked, '?' not
// valid), then the built-in presets.
std::vector<std::string> ListPresetEntries(const PluginModule& module, const RegistryPresets& user);

// A preset by its list text (">Last Used", "Behind Bars"), by a built-in
// preset's resource name or by a user preset's name ("Last Used"), in any
// letter case; where a user preset and a built-in one share a name, the
// built-in one is meant, as a prefix tells them apart in the list. Throws for
// an unknown name and for a block that is not valid.
Block LoadPreset(const PluginModule& module, const RegistryPresets& user, std::string_view name);

// The first user preset (other than "Last Used") or built-in preset that
// renders as `block` does, by the name the list shows it under; none when the
// settings were changed from every preset.
std::optional<std::string> PresetRenderingAs(const PluginModule& module, const RegistryPresets& user,
                                             const Block& block);

}  // namespace orlo::hosts
