// The one seam between the render and its hand-written vector code: the
// saturation step over a block of pixels, four at a time. Every path gives
// the bytes of AdjustSaturation (saturation.h), pixel for pixel; the render
// picks one path per render, never per pixel.
#pragma once

#include <cstdint>

namespace orlo::engine {

enum class SimdPath : uint8_t {
    Best,    // the widest this processor runs
    Scalar,  // no vector code
    Sse2,    // the baseline of every x86 build
    Sse41,   // chosen at run time where the processor has it
};

// Pixels per block: the channel arrays hold this many, 16-byte aligned.
inline constexpr int32_t kSaturationBlock = 32;

// Channels r, g and b of count pixels (a multiple of 4, at most
// kSaturationBlock) saturated in place by their amounts, except the pixels
// of the returned bits (bit i: pixel i), which the caller saturates with
// AdjustSaturation. Amounts lie in kSaturationAmountMin .. kSaturationAmountMax.
using SaturateBlockFunction = uint32_t (*)(int32_t* r, int32_t* g, int32_t* b, const int32_t* amount,
                                           int32_t count);

// The function of a path; one this build or processor lacks falls back to the
// best below it. Best resolves to the widest the processor has.
SaturateBlockFunction SaturationBlockFunction(SimdPath path);

// The paths this processor runs, Scalar first.
int32_t AvailableSimdPaths(SimdPath* paths, int32_t capacity);

}  // namespace orlo::engine
