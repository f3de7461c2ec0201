// The pixels one render reads and writes.
#pragma once

#include <cstdint>

namespace orlo::engine {

// Interleaved pixels, red, green, blue and, with 4 planes, transparency, of
// 8 or 16 bits per sample (16: native-endian words of 0 .. sampleMax); pixel
// (x, y) starts at y × sourceRowBytes + x × planes × sample bytes in the
// source and likewise in dest: a host lays out each buffer with its own
// stride. The mask has one sample of the same width per pixel, at
// y × maskRowBytes + x × sample bytes.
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
    int32_t bitsPerSample = 8;  // 8 or 16
    // The value of a full 16-bit sample: hosts differ (0 .. 32768 in the
    // filter interface, 0 .. 65535 in PNG and TIFF); samples above it count
    // as full. 8-bit samples always run 0 .. 255.
    int32_t sampleMax = 255;
};

inline constexpr int32_t kDeepSampleMaxLimit = 65535;

inline int32_t SampleBytes(const ImageBuffers& b) { return b.bitsPerSample == 16 ? 2 : 1; }

// Buffers a render can work on: both pictures present, an area, 3 or 4 planes,
// and rows that hold the area's pixels without overlapping the next row.
// Anything else is left alone: nothing is read or written.
inline bool UsableBuffers(const ImageBuffers& b) {
    if (!b.source || !b.dest || b.width <= 0 || b.height <= 0 || (b.planes != 3 && b.planes != 4)) return false;
    if (b.bitsPerSample != 8 && b.bitsPerSample != 16) return false;
    if (b.bitsPerSample == 16 && (b.sampleMax < 1 || b.sampleMax > kDeepSampleMaxLimit)) return false;
    const int64_t rowPixelBytes = static_cast<int64_t>(b.width) * b.planes * SampleBytes(b);
    if (b.sourceRowBytes < rowPixelBytes || b.destRowBytes < rowPixelBytes) return false;
    return !b.mask || b.maskRowBytes >= static_cast<int64_t>(b.width) * SampleBytes(b);
}

}  // namespace orlo::engine
