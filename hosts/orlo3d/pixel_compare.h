// How far two pictures are apart, channel by channel.
#pragma once

#include <cstdint>

#include "hosts/common/image_io.h"
#include "hosts/orlo3d/host_library.h"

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

// Left and top inside, right and bottom outside, in pixels.
struct PictureArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The part of the picture in the area; throws HostError unless the area is a
// non-empty part of the picture.
Image CropPicture(const Image& image, const PictureArea& area);

}  // namespace orlo::cli
