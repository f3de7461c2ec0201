// The colour terms of a render of 16-bit samples: the 8-bit render's colours
// and brightness table carried to the picture's sample range.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {

struct DeepTerms {
    int32_t sampleMax = 0;  // a full sample; 0 in an 8-bit render
    // The brightness of every sample 0 .. sampleMax.
    std::vector<uint16_t> brightness;
    // Shadow, side and background colours on 0 .. sampleMax.
    BlockColours colours{};
};

}  // namespace orlo::engine
