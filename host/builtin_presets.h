// The built-in presets that ship as resources of the module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orlo {

inline constexpr uint16_t kPresetResourceType = 2000;

// Resource names in the order the module enumerates them.
std::vector<std::string> BuiltInPresetNames();

// Copies the preset's block; true when its checksum and format byte hold.
// Nothing else of the block is changed.
bool LoadBuiltInPresetBlock(const std::string& resourceName, uint8_t* block, uint8_t formatByte);
bool LoadBuiltInPresetBlock(size_t position, uint8_t* block, uint8_t formatByte);

}  // namespace orlo
