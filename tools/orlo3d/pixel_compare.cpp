#include "tools/orlo3d/pixel_compare.h"

#include <algorithm>
#include <cstdlib>

namespace orlo::cli {

PictureDifference ComparePictures(const Image& a, const Image& b, int tolerance) {
    PictureDifference difference;
    if (a.width != b.width || a.height != b.height || a.channels != b.channels) {
        difference.sameSize = false;
        return difference;
    }
    const size_t channels = size_t(a.channels);
    difference.pixels = int64_t(a.width) * a.height;
    for (size_t at = 0; at < a.pixels.size(); at += channels) {
        int largest = 0;
        for (size_t c = 0; c < channels; ++c) largest = std::max(largest, std::abs(a.pixels[at + c] - b.pixels[at + c]));
        if (largest > 0) ++difference.differingPixels;
        if (largest > tolerance) ++difference.beyondTolerance;
        difference.largestChannelDifference = std::max(difference.largestChannelDifference, largest);
    }
    return difference;
}

}  // namespace orlo::cli
