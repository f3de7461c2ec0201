// The names of built-in presets: resource names in upper case with underscores
// ("BEHIND_BARS") and the texts the preset list shows ("Behind Bars").
#pragma once

#include <string>
#include <string_view>

namespace orlo {

// Resource name to list text: words in lower case with a capital, '_' becomes a
// blank, "__" joins two words with a capital, ':' is dropped.
std::string DisplayName(std::string_view resourceName);

// List text to resource name: upper case, blanks become '_' except a last one.
std::string ResourceName(std::string_view text);

}  // namespace orlo
