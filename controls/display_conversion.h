// Turns the render driver's output for the preview pane into the rows of a
// 24-bit top-down bitmap, in place: blue, green, red bytes, 3 per pixel, rows
// of rowWidth pixels (rowWidth is a multiple of 4, so rows need no padding).
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics.h"

namespace orlo {

struct DisplayLayout {
    int32_t planes = 3;                // 3: red, green, blue; 4: with opacity
    int32_t rowWidth = 0, rows = 0;    // the pane
    int32_t width = 0, height = 0;     // the reduced picture in its top-left corner
    platform::Color fill = 0xCBD9E3;   // pane pixels outside the picture
};

// The light checkerboard under a transparent picture: 4-pixel squares of 255
// and 192.
inline uint8_t CheckerGrey(int32_t x, int32_t y) { return ((x ^ y) & 4) ? 255 : 192; }

// A 16-bit sample of 0 .. sampleMax as a byte, rounded to the nearest; a
// sample above sampleMax is full.
inline uint8_t SampleToByte(uint16_t sample, int32_t sampleMax) {
    const int32_t v = sample < sampleMax ? sample : sampleMax;
    return uint8_t((v * 255 + sampleMax / 2) / sampleMax);
}

// Carries the first `count` native-endian 16-bit samples of `pixels` to the
// first `count` bytes, in place, by SampleToByte. Returns false, changing
// nothing, when the buffer holds fewer samples or sampleMax is below 1.
bool SamplesToBytesInPlace(std::span<uint8_t> pixels, size_t count, int32_t sampleMax);

// Converts planes * rowWidth * rows bytes of output into 3 * rowWidth * rows
// display bytes. Three planes swap red and blue; four are composited over the
// checkerboard by their opacity. Returns false, changing nothing, when the
// buffer is too small or the plane count is neither 3 nor 4.
bool ConvertForDisplay(std::span<uint8_t> pixels, const DisplayLayout& layout);

}  // namespace orlo
