// The names of presets: resource names of built-in presets in upper case with
// underscores ("BEHIND_BARS"), the texts the preset list shows ("Behind Bars",
// ">Last Used") and the registry value names of user presets ("Last Used").
#pragma once

#include <string>
#include <string_view>

#include "settings/settings_block.h"

namespace orlo {

// Resource name to list text: words in lower case with a capital, '_' becomes a
// blank, "__" joins two words with a capital, ':' is dropped.
std::string DisplayName(std::string_view resourceName);

// List text to resource name: upper case, blanks become '_' except a last one.
std::string ResourceName(std::string_view text);

// The character in front of a user preset in the list.
inline constexpr char kValidPresetPrefix = '>';
inline constexpr char kMarkedPresetPrefix = '#';  // valid, with the user-preset marker set
inline constexpr char kInvalidPresetPrefix = '?';

// List text or typed name to registry value name: a leading '>', '#' or '?'
// goes, and so do trailing blanks.
std::string StripPresetName(std::string_view text);

// The longest value name the preset list can read back: its name buffer is as
// long as a settings block, terminator included. A longer one is refused where
// a name enters the store.
inline constexpr size_t kLongestPresetName = kSettingsLength - 1;
inline bool PresetNameFits(std::string_view valueName) { return valueName.size() <= kLongestPresetName; }

// The name with the character in front, as the list shows a user preset.
std::string PrefixName(std::string_view name, char prefix);

// A typed name ending in this character saves the preset with its user-preset
// marker set; the character itself is not part of the stored name.
inline constexpr char kMarkedNameSuffix = '`';

}  // namespace orlo
