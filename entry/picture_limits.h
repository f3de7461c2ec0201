// The least picture the plug-in takes: a fact of the module that hosts state
// when they refuse a picture for it.
#pragma once

#include <cstdint>

namespace orlo {

// Start refuses a picture narrower or lower than this, in pixels.
inline constexpr int16_t kMinimumImageExtent = 25;

}  // namespace orlo
