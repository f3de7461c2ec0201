// The pixels one render reads and writes.
#pragma once

#include <cstdint>

namespace orlo::engine {

// Interleaved 8-bit pixels, red, green, blue and, with 4 planes, transparency;
// pixel (x, y) starts at y × sourceRowBytes + x × planes in the source and at
// y × destRowBytes + x × planes in dest: a host lays out each buffer with its
// own stride. The mask has one byte per pixel at y × maskRowBytes + x.
struct ImageBuffers {
    const uint8_t* source;
    uint8_t* dest;
    const uint8_t* mask;  // null: no selection
    int32_t planes;       // 3 or 4
    int32_t width, height;  // render area
    int32_t sourceRowBytes;
    int32_t destRowBytes;
    int32_t maskRowBytes;
    int32_t referenceWidth, referenceHeight;  // the whole picture in render pixels
};

// Buffers a render can work on: both pictures present, an area, 3 or 4 planes,
// and rows that hold the area's pixels without overlapping the next row.
// Anything else is left alone: nothing is read or written.
inline bool UsableBuffers(const ImageBuffers& b) {
    if (!b.source || !b.dest || b.width <= 0 || b.height <= 0 || (b.planes != 3 && b.planes != 4)) return false;
    const int64_t rowPixelBytes = static_cast<int64_t>(b.width) * b.planes;
    if (b.sourceRowBytes < rowPixelBytes || b.destRowBytes < rowPixelBytes) return false;
    return !b.mask || b.maskRowBytes >= b.width;
}

}  // namespace orlo::engine
