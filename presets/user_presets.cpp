#include "presets/user_presets.h"

#include <algorithm>

#include "platform/registry.h"
#include "presets/preset_names.h"

namespace orlo {

std::vector<StoredPreset> ReadUserPresets(const UserPresetReader& read, uint32_t capacity) {
    capacity = std::min<uint32_t>(capacity, kSettingsLength);
    std::vector<StoredPreset> presets;
    std::array<char, kSettingsLength + 1> name{};
    for (int position = 1; position <= kMostUserPresets; ++position) {
        StoredPreset preset;
        name.fill('\0');
        const long result = read(name.data(), preset.block.data(), position, capacity);
        // A name or value too long for the buffer is left out, not the presets after it.
        if (result == platform::kRegistryMoreData) continue;
        if (result != 0) break;
        preset.name.assign(name.data(), std::find(name.begin(), name.begin() + capacity, '\0'));
        presets.push_back(std::move(preset));
    }
    return presets;
}

char UserPresetPrefix(const StoredPreset& preset, uint8_t formatByte) {
    // Validation edits the block it checks; the stored bytes stay as read.
    std::array<uint8_t, kSettingsLength> copy = preset.block;
    if (!ValidateBlock(copy.data(), formatByte)) return kInvalidPresetPrefix;
    return (copy[kSettingsLength - 1] & kUserPresetMarker) ? kMarkedPresetPrefix : kValidPresetPrefix;
}

std::string UserPresetListText(const StoredPreset& preset, uint8_t formatByte) {
    return PrefixName(preset.name, UserPresetPrefix(preset, formatByte));
}

}  // namespace orlo
