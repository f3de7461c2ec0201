#include "presets/registry_presets.h"

#include "host/registry_access.h"
#include "presets/preset_export.h"

namespace orlo {

std::vector<StoredPreset> ReadRegistryPresets(const std::string& key, uint32_t capacity) {
    return ReadUserPresets(
        [&key](char* name, uint8_t* block, int position, uint32_t size) {
            return ReadRegistryValue(key.c_str(), name, block, position, size);
        },
        capacity);
}

std::optional<std::string> ExportRegistryPresets(const std::string& key, uint32_t length) {
    const std::vector<StoredPreset> presets = ReadRegistryPresets(key, length);
    return FormatPresetExport(platform::RegistryRootName(SettingsRegistryRoot()), key, presets,
                              length);
}

}  // namespace orlo
