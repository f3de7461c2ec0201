// The fixed-point units of the render engine, named once.
#pragma once

#include <cstdint>

namespace orlo::engine {

// Sample positions: 1/64 pixel. A position p in pixels is p * kSubpixelOne,
// truncated; the whole pixel is the arithmetic shift by kSubpixelShift and the
// fraction the low bits under kSubpixelMask.
inline constexpr int32_t kSubpixelShift = 6;
inline constexpr int32_t kSubpixelOne = 1 << kSubpixelShift;
inline constexpr int32_t kSubpixelMask = kSubpixelOne - 1;
// A sample position beyond ±2^31 / 64 pixels (or not finite) lies outside
// every picture; it is not converted.
inline constexpr float kSubpixelLimit = 2147483648.0f;

// Weights and factors: 1/4096. The four bilinear weights of a sample add up to
// kWeightOne, and the light and side factors are carried in the same unit.
inline constexpr int32_t kWeightShift = 12;
inline constexpr int32_t kWeightOne = 1 << kWeightShift;
// Light and side factors beyond ±16 (which only settings far outside the
// dialog's ranges reach) are limited, so that the two shading steps cannot
// overflow 32-bit channel arithmetic.
inline constexpr int32_t kFactorLimit = 16 * kWeightOne;

// Colour channels and coverage: 0 to 255, 255 being all of the rendered colour.
inline constexpr int32_t kChannelMax = 255;

// Hue circle of the saturation step: six sectors of 256 steps.
inline constexpr int32_t kHueSector = 256;
inline constexpr int32_t kHueCircle = 6 * kHueSector;

}  // namespace orlo::engine
