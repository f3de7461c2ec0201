#include "host/builtin_presets.h"

#include <cstring>

#include "settings/settings_block.h"
#include "platform/module_resources.h"

namespace orlo {

std::vector<std::string> BuiltInPresetNames() {
    std::vector<std::string> names;
    platform::EnumerateModuleResourceNames(
        platform::ResourceId::Number(kPresetResourceType),
        [&](const std::string& name) { names.push_back(name); });
    return names;
}

bool LoadBuiltInPresetBlock(const std::string& resourceName, uint8_t* block, uint8_t formatByte) {
    auto bytes = platform::FindModuleResource(platform::ResourceId::Number(kPresetResourceType),
                                              platform::ResourceId::Text(resourceName));
    if (!bytes || bytes->size() < size_t(kSettingsLength)) return false;
    std::memcpy(block, bytes->data(), kSettingsLength);
    return ComputeChecksum(block, kSettingsLength) == StoredChecksum(block) &&
           block[kFormatOffset] == formatByte;
}

bool LoadBuiltInPresetBlock(size_t position, uint8_t* block, uint8_t formatByte) {
    const std::vector<std::string> names = BuiltInPresetNames();
    return position < names.size() && LoadBuiltInPresetBlock(names[position], block, formatByte);
}

}  // namespace orlo
