#include "tools/orlo3d/module_presets.h"

#include <algorithm>
#include <cstring>

#include "presets/preset_names.h"
#include "tools/orlo3d/block_options.h"
#include "tools/orlo3d/cli_error.h"

namespace orlo::cli {
namespace {

const std::string kPresetResourceType = "#2000";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The preset list matches texts without regard to letter case.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace

std::vector<ModulePreset> ListModulePresets(const PluginModule& module) {
    std::vector<ModulePreset> presets;
    for (std::string& name : module.ResourceNames(kPresetResourceType)) {
        std::string display = DisplayName(name);
        presets.push_back({std::move(name), std::move(display)});
    }
    return presets;
}

Block LoadModulePreset(const PluginModule& module, std::string_view name) {
    const std::vector<ModulePreset> presets = ListModulePresets(module);
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const ModulePreset& preset) {
        return SameText(preset.displayName, name) || preset.resourceName == ResourceName(name);
    });
    if (found == presets.end()) {
        std::string known;
        for (const ModulePreset& preset : presets) known += (known.empty() ? "" : ", ") + preset.displayName;
        throw CliError("unknown preset '" + std::string(name) + "' (built-in presets: " +
                       (known.empty() ? "none" : known) + ")");
    }
    const auto bytes = module.ResourceBytes(kPresetResourceType, found->resourceName);
    if (!bytes || bytes->size() < size_t(kSettingsLength)) {
        throw CliError("preset '" + found->displayName + "': the module's resource is not a settings block");
    }
    Block block{};
    std::memcpy(block.data(), bytes->data(), block.size());
    RequireValidBlock(block, "preset '" + found->displayName + "'");
    return block;
}

}  // namespace orlo::cli
