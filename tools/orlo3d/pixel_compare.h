// How far two pictures are apart, channel by channel.
#pragma once

#include <cstdint>

#include "tools/orlo3d/image_io.h"

namespace orlo::cli {

struct PictureDifference {
    bool sameSize = true;
    int64_t pixels = 0;            // pixels compared
    int64_t differingPixels = 0;   // with any channel not equal
    int64_t beyondTolerance = 0;   // with a channel further apart than the tolerance
    int largestChannelDifference = 0;
};

// Both pictures must have the same channel count (LoadAsRgba gives four).
PictureDifference ComparePictures(const Image& a, const Image& b, int tolerance);

}  // namespace orlo::cli
