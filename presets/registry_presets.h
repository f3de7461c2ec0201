// The user presets and the export file of the plug-in's own registry, on the
// root the plug-in chose for this process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "presets/user_presets.h"

namespace orlo {

std::vector<StoredPreset> ReadRegistryPresets(const std::string& key,
                                              uint32_t capacity = kSettingsLength);

// The export of every value of `key`; nothing when a name cannot be carried.
std::optional<std::string> ExportRegistryPresets(const std::string& key,
                                                 uint32_t length = kSettingsLength);

}  // namespace orlo
