// Saturation change of one colour, in integer hue / saturation / value terms.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/exact_division.h"
#include "engine/fixed_point.h"

namespace orlo::engine {

// Amounts outside this range give the same result as its ends: at −100 or less
// the saturation becomes 0, at 25400 or more any nonzero saturation becomes
// full. The driver limits the amount to it before converting.
inline constexpr int32_t kSaturationAmountMin = -100;
inline constexpr int32_t kSaturationAmountMax = 25400;

namespace detail {

// Which of v, p, q and t (in that order) red, green and blue take in each sector.
inline constexpr uint8_t kSectorPick[6][3] = {{0, 3, 1}, {2, 0, 1}, {1, 0, 3}, {1, 2, 0}, {3, 1, 0}, {0, 1, 2}};

// Below this a saturation times (amount + 100) stays inside 32 bits.
inline constexpr int32_t kNarrowSaturationLimit = 65535;

// Colours whose channels all lie in 0..kSmallChannelMax (most colours, even
// after shading) take the unsigned path: every divisor is in the reciprocal
// table and every numerator below its limit (1023 × 255 < 2^18).
inline constexpr int32_t kSmallChannelMax = kReciprocalDivisorMax - 1;
static_assert(kSmallChannelMax * kChannelMax < kReciprocalNumeratorLimit);

[[gnu::always_inline]] inline int32_t ScaleSaturation(int32_t s, int32_t amount) {
    // A saturation from channels outside 0..255 can be large; only then is its
    // product with the amount formed in 64 bits, whose division is a library
    // call on 32-bit targets.
    const int32_t gain = amount + 100;
    if (s >= -kNarrowSaturationLimit && s <= kNarrowSaturationLimit) return std::clamp(gain * s / 100, 0, kChannelMax);
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(gain) * s / 100, 0, kChannelMax));
}

// Steps 4 and 5 of the conversion back: hue to sector and fraction, then the
// channels. Int is int32_t in general and uint32_t where v is known to be
// non-negative; the divisions by 255 then need no sign correction.
template <typename Int>
[[gnu::always_inline]] inline void HsvToChannels(int32_t v, int32_t s, int32_t hue, int32_t& r, int32_t& g,
                                                int32_t& b) {
    if (hue < 0) hue += kHueCircle;
    if (hue >= kHueCircle) hue = 0;
    // Each distance is 0..255, so the hue is now 0..1535 and the sector 0..5.
    const int32_t sector = hue / kHueSector;
    const Int f = static_cast<Int>(hue - kHueSector * sector);
    const Int max = kChannelMax;
    const Int vi = static_cast<Int>(v);
    const Int si = static_cast<Int>(s);  // 0..255

    // Odd sectors use q = (255 − f·S / 255)·V / 255 and even ones
    // t = (255 − (255 − f)·S / 255)·V / 255, never both: one formula serves.
    const Int rising = (sector & 1) != 0 ? f : max - f;
    const int32_t p = static_cast<int32_t>((max - si) * vi / max);
    const int32_t qt = static_cast<int32_t>((max - rising * si / max) * vi / max);

    const int32_t candidates[4] = {v, p, qt, qt};
    const uint8_t* pick = kSectorPick[sector];
    r = candidates[pick[0]];
    g = candidates[pick[1]];
    b = candidates[pick[2]];
}

[[gnu::always_inline]] inline int32_t HueFromDistances(bool redIsValue, bool greenIsValue, int32_t rc, int32_t gc,
                                                       int32_t bc) {
    const int32_t hueRed = bc - gc;
    const int32_t hueGreen = 2 * kHueSector + rc - bc;
    const int32_t hueBlue = 4 * kHueSector + gc - rc;
    return redIsValue ? hueRed : (greenIsValue ? hueGreen : hueBlue);
}

}  // namespace detail

// Changes the saturation of (r, g, b) by amount percent, in place. Divisions
// truncate toward zero. Channels may arrive outside 0..255 (shading can push
// them there); the arithmetic stays defined for every channel the shading can
// produce and for amounts within the range above.
//
// The hue and the sector are chosen by selection rather than by branches: on
// a busy picture they change from one pixel to the next.
[[gnu::always_inline]] inline void AdjustSaturation(int32_t& r, int32_t& g, int32_t& b, int32_t amount) {
    const int32_t v = std::max({r, g, b});
    const int32_t n = std::min({r, g, b});
    const int32_t delta = v - n;
    // A grey (delta 0) has saturation 0 and comes back as v, v, v: unchanged.
    if (delta == 0) return;

    if (n >= 0 && v <= detail::kSmallChannelMax) {
        // Here 1 <= delta <= v <= 1023.
        const uint32_t perDelta = kReciprocals[delta];
        const auto distance = [&](int32_t channel) {
            return DivideByReciprocal(static_cast<uint32_t>(v - channel) * kChannelMax, perDelta);
        };
        const int32_t s = DivideByReciprocal(static_cast<uint32_t>(delta) * kChannelMax, kReciprocals[v]);
        const int32_t hue = detail::HueFromDistances(r == v, g == v, distance(r), distance(g), distance(b));
        detail::HsvToChannels<uint32_t>(v, detail::ScaleSaturation(s, amount), hue, r, g, b);
        return;
    }

    int32_t s = 0;
    int32_t hue = 0;
    if (v != 0) {
        s = DivideTruncating(delta * kChannelMax, v);
        // Distance of each channel from the value, on 0..255.
        const auto distance = [&](int32_t channel) { return DivideTruncating((v - channel) * kChannelMax, delta); };
        hue = detail::HueFromDistances(r == v, g == v, distance(r), distance(g), distance(b));
    }
    detail::HsvToChannels<int32_t>(v, detail::ScaleSaturation(s, amount), hue, r, g, b);
}

}  // namespace orlo::engine
