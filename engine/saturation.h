// Saturation change of one colour, in integer hue / saturation / value terms.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/fixed_point.h"

namespace orlo::engine {

// Amounts outside this range give the same result as its ends: at −100 or less
// the saturation becomes 0, at 25400 or more any nonzero saturation becomes
// full. The driver limits the amount to it before converting.
inline constexpr int32_t kSaturationAmountMin = -100;
inline constexpr int32_t kSaturationAmountMax = 25400;

// Changes the saturation of (r, g, b) by amount percent, in place. Divisions
// truncate toward zero. Channels may arrive outside 0..255 (shading can push
// them there); the arithmetic stays defined for every channel the shading can
// produce and for amounts within the range above.
inline void AdjustSaturation(int32_t& r, int32_t& g, int32_t& b, int32_t amount) {
    const int32_t v = std::max({r, g, b});
    const int32_t n = std::min({r, g, b});
    const int32_t delta = v - n;

    int32_t s = 0;
    int32_t hue = 0;
    if (v != 0 && delta != 0) {
        s = delta * kChannelMax / v;
        // Distance of each channel from the value, on 0..255; only the two
        // channels other than the largest are needed.
        const auto distance = [&](int32_t channel) { return (v - channel) * kChannelMax / delta; };
        if (r == v) {
            hue = distance(b) - distance(g);
        } else if (g == v) {
            hue = 2 * kHueSector + distance(r) - distance(b);
        } else {
            hue = 4 * kHueSector + distance(g) - distance(r);
        }
    }

    // A saturation from channels outside 0..255 can be large; its product with
    // the amount is formed in 64 bits.
    const int64_t scaled = static_cast<int64_t>(amount + 100) * s / 100;
    s = static_cast<int32_t>(std::clamp<int64_t>(scaled, 0, kChannelMax));

    if (hue < 0) hue += kHueCircle;
    if (hue >= kHueCircle) hue = 0;
    const int32_t sector = hue / kHueSector;
    const int32_t f = hue - kHueSector * sector;

    const int32_t p = (kChannelMax - s) * v / kChannelMax;
    const int32_t q = (kChannelMax - f * s / kChannelMax) * v / kChannelMax;
    const int32_t t = (kChannelMax - (kChannelMax - f) * s / kChannelMax) * v / kChannelMax;

    switch (sector) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
    }
}

}  // namespace orlo::engine
