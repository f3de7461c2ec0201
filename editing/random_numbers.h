// The random helpers of the one-click editing commands. Every formula takes
// draws of 15 bits, whatever the range of the C library's generator, so that
// both builds make the same choices from the same draws.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/fixed_point.h"

namespace orlo {

inline constexpr int32_t kRandomDrawMax = 0x7FFF;

// One draw r in [0, kRandomDrawMax]: the C library's rand (seeded by the
// dialog with srand) reduced to 15 bits, or the substitute set below.
int32_t RandomDraw();
// Replaces the C library's rand as the source of draws (its answers are
// reduced to 15 bits as well); an empty function restores rand.
void SetRandomSource(std::function<int32_t()> source);

// A value in [a, b] for b >= a; each end about half as likely as an inner
// value. r = 0 gives a, r = kRandomDrawMax gives b.
int32_t RandomInt(int32_t a, int32_t b);
// RandomInt(a, b), with replacement in place of any value above limit.
int32_t RandomCapped(int32_t a, int32_t b, int32_t limit, int32_t replacement);

// The hue circle: six sectors of 256 steps, as the render has it.
using engine::kHueCircle;
using engine::kHueSector;

struct HsvComponents {
    int32_t c1 = 0, c2 = 0, c3 = 0;
    bool operator==(const HsvComponents&) const = default;
};
// Integer HSV to (c1, c2, c3); hue on the 1536-step circle (any hue is
// brought onto it), saturation and value clamped to [0, 255].
HsvComponents HsvToRgb(int32_t hue, int32_t saturation, int32_t value);

// Whether the white canvas mode is on: it asks for brighter colours.
enum class CanvasMode { Plain, White };
// A 24-bit colour c1 * 65536 + c2 * 256 + c3, read by a swatch with c3 as red.
uint32_t RandomColor(CanvasMode canvas);

}  // namespace orlo
