#include "controls/display_conversion.h"

#include <algorithm>
#include <cstring>

namespace orlo {
namespace {

struct FillBytes {
    uint8_t blue, green, red;
};

FillBytes DisplayBytesOf(platform::Color c) {
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
}

uint8_t OverChecker(uint32_t value, uint32_t opacity, uint32_t grey) {
    return uint8_t((value * opacity + (255 - opacity) * grey) / 255);
}

// One loop per plane count, so that the choice is made once per conversion.
template <int32_t Planes>
void ConvertPixels(uint8_t* base, const DisplayLayout& layout) {
    const FillBytes fill = DisplayBytesOf(layout.fill);
    const int32_t insideRows = std::clamp(layout.height, 0, layout.rows);
    const int32_t insideColumns = std::clamp(layout.width, 0, layout.rowWidth);
    // Reading Planes bytes and writing 3 per pixel in increasing order never
    // overwrites a pixel before it is read.
    for (int32_t y = 0; y < layout.rows; ++y) {
        const size_t rowStart = size_t(y) * size_t(layout.rowWidth);
        const int32_t inside = y < insideRows ? insideColumns : 0;
        for (int32_t x = 0; x < inside; ++x) {
            const uint8_t* in = base + (rowStart + size_t(x)) * Planes;
            uint8_t* out = base + (rowStart + size_t(x)) * 3;
            const uint8_t red = in[0], green = in[1], blue = in[2];
            if constexpr (Planes == 3) {
                out[0] = blue;
                out[1] = green;
                out[2] = red;
            } else {
                const uint32_t opacity = in[3];
                const uint32_t grey = CheckerGrey(x, y);
                out[0] = OverChecker(blue, opacity, grey);
                out[1] = OverChecker(green, opacity, grey);
                out[2] = OverChecker(red, opacity, grey);
            }
        }
        for (int32_t x = inside; x < layout.rowWidth; ++x) {
            uint8_t* out = base + (rowStart + size_t(x)) * 3;
            out[0] = fill.blue;
            out[1] = fill.green;
            out[2] = fill.red;
        }
    }
}

}  // namespace

bool ConvertForDisplay(std::span<uint8_t> pixels, const DisplayLayout& layout) {
    if (layout.planes != 3 && layout.planes != 4) return false;
    if (layout.rowWidth < 0 || layout.rows < 0) return false;
    const uint64_t count = uint64_t(layout.rowWidth) * uint64_t(layout.rows);
    if (count * uint64_t(layout.planes) > pixels.size()) return false;
    if (layout.planes == 3) {
        ConvertPixels<3>(pixels.data(), layout);
    } else {
        ConvertPixels<4>(pixels.data(), layout);
    }
    return true;
}

bool SamplesToBytesInPlace(std::span<uint8_t> pixels, size_t count, int32_t sampleMax) {
    if (sampleMax < 1 || count > pixels.size() / 2) return false;
    // Byte i is written after sample i, at 2i, is read, and before any later one.
    for (size_t i = 0; i < count; ++i) {
        uint16_t v;
        std::memcpy(&v, pixels.data() + 2 * i, sizeof v);
        pixels[i] = SampleToByte(v, sampleMax);
    }
    return true;
}

}  // namespace orlo
