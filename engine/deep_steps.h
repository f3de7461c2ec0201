// The steps of a 16-bit pixel after its picture fetch, one pixel at a time:
// light and side shading, saturation, then the composite over the
// background, the 8-bit render's rules on channels of 0 .. max. The 16-bit
// block kernels (simd/deep_blocks.h) repeat them several pixels at a time.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/fixed_point.h"
#include "engine/saturation.h"
#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {

// ShadeColour on 16-bit channels: the products need 64 bits.
template <int kPlanes>
[[gnu::always_inline]] inline void ShadeDeep(const BlockColours& k, int64_t lf, int64_t sf, int64_t c[4]) {
    if (k.shadowOpaque) {
        for (int j = 0; j < 3; ++j) c[j] = (c[j] * lf + k.shadow[j] * (kWeightOne - lf)) / kWeightOne;
    }
    if (k.sideOpaque) {
        for (int j = 0; j < 3; ++j) c[j] = (c[j] * sf + k.side[j] * (kWeightOne - sf)) / kWeightOne;
    }
    if constexpr (kPlanes == 4) {
        if (!k.shadowOpaque) c[3] = c[3] * lf / kWeightOne;
        if (!k.sideOpaque) c[3] = c[3] * sf / kWeightOne;
    }
}

// A quotient of non-negative integers below 2^32 and 2^16: the double
// quotient is within 2^-21 of the true one, which lies at least 2^-16 from
// the next integer when it is not one, so truncating it is exact.
[[gnu::always_inline]] inline int64_t SmallQuotient(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));
}

// AdjustSaturation with channels on 0 .. max: the same value, saturation and
// hue steps, a hue sector of max + 1 steps as the 8-bit one has 256 for
// channels of 0 .. 255.
[[gnu::always_inline]] inline void SaturateDeep(int64_t c[4], int32_t amount, int64_t max) {
    const int64_t v = std::max({c[0], c[1], c[2]});
    const int64_t n = std::min({c[0], c[1], c[2]});
    const int64_t delta = v - n;
    if (delta == 0) return;
    const int64_t sector = max + 1;
    // Channels within 0 .. max (most, even after shading) divide in double.
    const bool small = n >= 0 && v <= max;
    const auto divide = [small](int64_t a, int64_t b) { return small ? SmallQuotient(a, b) : a / b; };
    int64_t s = 0, hue = 0;
    if (v != 0) {
        s = divide(delta * max, v);
        const auto distance = [&](int64_t channel) { return divide((v - channel) * max, delta); };
        const int64_t rc = distance(c[0]), gc = distance(c[1]), bc = distance(c[2]);
        hue = c[0] == v ? bc - gc : (c[1] == v ? 2 * sector + rc - bc : 4 * sector + gc - rc);
    }
    const int64_t gain = amount + 100;
    const int64_t scaled = std::clamp<int64_t>(gain * s / 100, 0, max);
    if (hue < 0) hue += 6 * sector;
    if (hue >= 6 * sector) hue = 0;
    const int64_t part = hue / sector;
    const int64_t f = hue - sector * part;
    const int64_t rising = (part & 1) != 0 ? f : max - f;
    const int64_t p = (max - scaled) * v / max;
    const int64_t qt = (max - rising * scaled / max) * v / max;
    const int64_t candidates[4] = {v, p, qt, qt};
    const uint8_t* pick = detail::kSectorPick[part];
    c[0] = candidates[pick[0]];
    c[1] = candidates[pick[1]];
    c[2] = candidates[pick[2]];
}

// SaturateDeep of pixel i of a block.
[[gnu::always_inline]] inline void SaturateDeepPixel(PixelBlock& block, int32_t i, int64_t max) {
    int64_t c[4] = {block.r[i], block.g[i], block.b[i], 0};
    SaturateDeep(c, block.amount[i], max);
    // v, p or q: no wider than the shaded channels (below 2^27).
    block.r[i] = static_cast<int32_t>(c[0]);
    block.g[i] = static_cast<int32_t>(c[1]);
    block.b[i] = static_cast<int32_t>(c[2]);
}

// The shaded colour over the background by coverage s (1 .. max): the
// output samples, each limited to 0 .. max.
template <int kPlanes>
[[gnu::always_inline]] inline void CompositeDeep(const BlockColours& k, const int64_t c[4], int64_t s, int64_t max,
                                                 int32_t out[4]) {
    const auto limit = [&](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, max)); };
    if (s == max) {
        for (int j = 0; j < kPlanes; ++j) out[j] = limit(c[j]);
        return;
    }
    const int64_t t = max - s;
    for (int j = 0; j < kPlanes; ++j) out[j] = limit((c[j] * s + k.background[j] * t) / max);
}

}  // namespace orlo::engine
