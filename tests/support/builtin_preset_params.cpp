#include "builtin_preset_params.h"

#include <stdexcept>

#include "settings/settings_block.h"
#include "platform/module_resources.h"

namespace orlo::engine::testing {

namespace {

// The built-in presets are resources of the module under this type, one
// settings block each, named by the preset.
constexpr uint16_t kPresetResourceType = 2000;

}  // namespace

std::vector<NamedPreset> BuiltInPresets() {
    using platform::ResourceId;
    std::vector<NamedPreset> presets;
    const ResourceId type = ResourceId::Number(kPresetResourceType);
    platform::EnumerateModuleResourceNames(type, [&](const std::string& name) {
        const auto block = platform::FindModuleResource(type, ResourceId::Text(name));
        if (!block || block->size() < static_cast<size_t>(kSettingsLength)) {
            throw std::runtime_error("preset resource " + name + " is missing or short");
        }
        presets.push_back({name, DecodeSettings(block->data())});
    });
    if (presets.empty()) throw std::runtime_error("the module carries no preset resources");
    return presets;
}

}  // namespace orlo::engine::testing
