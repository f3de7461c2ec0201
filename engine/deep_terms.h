// The colour terms of a render of 16-bit samples: the 8-bit render's colours
// and brightness table carried to the picture's sample range.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/simd/deep_blocks.h"

namespace orlo::engine {

struct DeepTerms {
    int32_t sampleMax = 0;  // a full sample; 0 in an 8-bit render
    // The brightness of every sample 0 .. sampleMax.
    std::vector<uint16_t> brightness;
    // Shadow, side and background colours on 0 .. sampleMax.
    BlockColours colours{};
    // The limits of the block fetch's top-left taps (DeepTaps), 0 where it
    // reads none.
    int32_t tapLimitX = 0, tapLimitY = 0;
    // The brightness table's line (DeepTaps).
    double brightnessOffset = 0, brightnessSlope = 0;
    // The steps over blocks of pixels, for the vector path chosen.
    DeepKernels kernels{};
};

}  // namespace orlo::engine
