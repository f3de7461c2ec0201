/*
 * Measures how far two images differ and cuts a rectangle out of one. The comparison walks both
 * pixel arrays with one index, a pixel at a time, and returns counts; the crop copies row by row
 * into a new image, so its source stays unchanged.
 */
#include "hosts/orlo3d/pixel_compare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/common/host_error.h"

namespace orlo::cli {

PictureDifference ComparePictures(const Image& a, const Image& b, int tolerance) {
    PictureDifference difference;
    if (a.width != b.width || a.height != b.height || a.channels != b.channels) {
        // The counts stay zero here, so a caller must look at sameSize before taking zero
        // differences for equality.
        difference.sameSize = false;
        return difference;
    }
    const size_t channels = size_t(a.channels);
    difference.pixels = int64_t(a.width) * a.height;
    for (size_t at = 0; at < a.pixels.size(); at += channels) {
        int largest = 0;
        for (size_t c = 0; c < channels; ++c) largest = std::max(largest, std::abs(a.pixels[at + c] - b.pixels[at + c]));
        // A pixel counts once, by its worst channel: differences of 0, 3 and 1 count in both
        // totals at tolerance 2, but only in differingPixels at tolerance 3.
        if (largest > 0) ++difference.differingPixels;
        if (largest > tolerance) ++difference.beyondTolerance;
        difference.largestChannelDifference = std::max(difference.largestChannelDifference, largest);
    }
    return difference;
}

Image CropPicture(const Image& image, const PictureArea& area) {
    // Must come before the copy, as memcpy checks no bounds.
    if (area.left < 0 || area.top < 0 || area.right > image.width || area.bottom > image.height ||
        area.right <= area.left || area.bottom <= area.top) {
        throw HostError("the area " + std::to_string(area.left) + "," + std::to_string(area.top) + "," +
                       std::to_string(area.right) + "," + std::to_string(area.bottom) + " is not inside a " +
                       std::to_string(image.width) + "x" + std::to_string(image.height) + " picture");
    }
    Image part = MakeImage(area.right - area.left, area.bottom - area.top, image.channels);
    for (int y = 0; y < part.height; ++y) {
        std::memcpy(part.Row(y), image.Row(area.top + y) + size_t(area.left) * size_t(image.channels), part.RowBytes());
    }
    return part;
}

}  // namespace orlo::cli
