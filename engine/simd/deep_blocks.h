// The seam between the render of 16-bit samples and its vector code: the
// picture fetch, light and side shading, saturation and composite of a block
// of pixels whose channels run 0 .. sampleMax. Every path gives the samples
// of the scalar steps (engine/deep_steps.h), pixel for pixel. The block's
// lanes hold the same quantities as in the 8-bit render, on 0 .. sampleMax.
#pragma once

#include <cstdint>

#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {

// The picture as the 16-bit block fetch reads it: bilinear samples whose
// four taps lie inside the picture, unclamped, each tap read as 8 bytes (with
// three planes they reach one sample into the next pixel, which the limits
// keep inside the buffer).
struct DeepTaps {
    const uint8_t* source;
    int32_t rowBytes;
    int32_t planes;
    // Top-left taps below these on both axes are read by the block fetch; 0
    // leaves every pixel to the caller (a selection, a buffer whose offsets do
    // not fit 32 bits, a brightness table its line does not give).
    int32_t limitX, limitY;
    int32_t sampleMax;
    // The brightness table's line: entry j is min(max(offset + j × slope, 0),
    // sampleMax), truncated, wherever the block fetch reads.
    double brightnessOffset, brightnessSlope;
};

struct DeepKernels {
    // The picture fetch (SampleDeep's interior branch without a selection) at
    // the positions of points into r, g, b, a and coverage, except the pixels
    // of the returned bits (bit i: pixel i), which the caller fetches itself.
    uint32_t (*fetch)(const PointBlock& points, PixelBlock& block, const DeepTaps& taps, int32_t count);
    // Light and side shading (ShadeDeep); a pixel of coverage 0 becomes
    // 0, 0, 0, 0, which saturation leaves alone.
    void (*shade)(PixelBlock& block, const BlockColours& colours, int32_t count);
    // SaturateDeep of r, g and b by amount, except the pixels of the returned
    // bits, which the caller saturates with SaturateDeep itself.
    uint32_t (*saturate)(PixelBlock& block, int32_t sampleMax, int32_t count);
    // The composite over the background (CompositeDeep), or the background
    // where the coverage is 0: r, g, b and a become the output samples.
    void (*composite)(PixelBlock& block, const BlockColours& colours, int32_t sampleMax, int32_t count);
    // The output samples of pixels 0 .. n − 1, pixel i at out + i × planes × 2.
    void (*store)(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t n);
};

// The fetch of the paths without a 16-bit block fetch: every pixel of count
// is left to the caller.
uint32_t DeepFetchNoBlock(const PointBlock& points, PixelBlock& block, const DeepTaps& taps, int32_t count);

// The store of pixels first .. n − 1 without vector code (out is where pixel 0 goes).
void StoreDeepFrom(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t first, int32_t n);

// The kernels without vector code: the reference.
DeepKernels ScalarDeepKernels();

// The kernels of a path, as BlockKernelsFor picks them.
DeepKernels DeepKernelsFor(SimdPath path);

}  // namespace orlo::engine
