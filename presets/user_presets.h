// The user presets of the settings key as the preset list sees them: every
// value in the registry's enumeration order ("Last Used" among them) but those
// that cannot be read into a settings-sized buffer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_block.h"

namespace orlo {

// Enumeration stops here at the latest, as it does at the first failure.
inline constexpr int kMostUserPresets = 1000;

struct StoredPreset {
    std::string name;
    // The value's bytes; zero past a value shorter than the capacity.
    std::array<uint8_t, kSettingsLength> block{};
};

// Reads value number `position` (1 is the first) of the settings key into
// `name` and `block`, both `capacity` large, as ReadRegistryValue does with a
// positive index; 0 on success. A name or value longer than the capacity fails
// with kRegistryMoreData and is skipped; any other failure ends the list.
using UserPresetReader =
    std::function<long(char* name, uint8_t* block, int position, uint32_t capacity)>;

// capacity is the settings length: the most bytes of a block and the most
// characters of a name, terminator included.
std::vector<StoredPreset> ReadUserPresets(const UserPresetReader& read,
                                          uint32_t capacity = kSettingsLength);

// '>' for a valid block, '#' for a valid one carrying the user-preset marker,
// '?' for one that fails validation.
char UserPresetPrefix(const StoredPreset& preset, uint8_t formatByte = kFormatByte);
// The preset's entry in the list: its prefix, then its name.
std::string UserPresetListText(const StoredPreset& preset, uint8_t formatByte = kFormatByte);

}  // namespace orlo
