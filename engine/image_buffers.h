// The pixels one render reads and writes.
#pragma once

#include <cstdint>

namespace orlo::engine {

// Interleaved 8-bit pixels, red, green, blue and, with 4 planes, transparency;
// pixel (x, y) starts at y × rowBytes + x × planes in source and dest alike.
// The mask has one byte per pixel at y × maskRowBytes + x.
struct ImageBuffers {
    const uint8_t* source;
    uint8_t* dest;
    const uint8_t* mask;  // null: no selection
    int32_t planes;       // 3 or 4
    int32_t width, height;  // render area
    int32_t rowBytes;       // source and dest
    int32_t maskRowBytes;
    int32_t referenceWidth, referenceHeight;  // the whole picture in render pixels
};

}  // namespace orlo::engine
