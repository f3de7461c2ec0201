// Pixel mapping and sampling: one output pixel from the picture, the strip
// pattern and the render constants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/deep_terms.h"
#include "engine/image_buffers.h"
#include "engine/render_constants.h"
#include "engine/segment.h"
#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {

struct MappingSetup;

// Maps pixels x0 .. x1 − 1 of row y, pixel x going to rowOut + x × planes.
// The function is chosen once per render for its combination of deformation,
// antialiasing, saturation and planes.
using SpanFunction = void (*)(const MappingSetup& setup, int32_t y, double rowFraction, int32_t x0,
                              int32_t x1, uint8_t* rowOut);

// Everything the per-pixel code reads, prepared once per render.
struct MappingSetup {
    RenderConstants constants;
    SegmentTerms terms;

    const uint8_t* source = nullptr;
    uint8_t* dest = nullptr;
    const uint8_t* mask = nullptr;
    ptrdiff_t sourceRowBytes = 0;
    ptrdiff_t destRowBytes = 0;
    ptrdiff_t maskRowBytes = 0;
    int32_t planes = 3;
    int32_t pixelBytes = 3;  // planes × bytes per sample
    int32_t width = 0, height = 0;
    int32_t halfWidth = 0, halfHeight = 0;  // centre of perspective and rotation
    // Sample taps count as inside the picture below these (never negative)...
    int32_t insideWidth = 0, insideHeight = 0;
    // ...and are read clamped to these, which never leave the buffers.
    int32_t readMaxX = 0, readMaxY = 0;
    // A sample whose top-left tap lies below these on both axes has all four
    // taps inside and unclamped.
    int32_t interiorLimitX = 0, interiorLimitY = 0;

    // Widened copies of float constants (exact), for the per-row and per-pixel terms.
    double perspective = 0;     // P
    double perspectiveY = 1;    // P + 1
    double rotationCos = 1, rotationSin = 0;
    double deformWeight = 0;    // w
    double deformKeep = 1;      // 1 − w
    double saturationGain = 0;

    // The limits of the block fetch's top-left taps (PictureTaps), 0 where it
    // reads none.
    int32_t tapWordLimitX = 0, tapWordLimitY = 0;
    // Whether the brightness terms in float arithmetic give the table too.
    bool brightnessInFloat = false;

    // Per-column pattern terms (PatternColumn, one vector per term), filled
    // only for renders without rotation and perspective.
    std::vector<double> columnM, columnZigzag, columnSyM;

    SpanFunction span = nullptr;
    // The render's colours and the steps after the picture fetch over blocks
    // of pixels, for the vector path chosen.
    BlockColours colours{};
    PointShading pointShading{};
    BlockKernels kernels{};
    // The colours and brightness of a render of 16-bit samples.
    DeepTerms deep;
};

// Prepares the mapping of buffers with constants. buffers.planes must be 3 or 4.
// Every SIMD path gives the same pixels.
MappingSetup PrepareMapping(const RenderConstants& constants, const ImageBuffers& buffers,
                            SimdPath simd = SimdPath::Best);

// The picture under a sample position when the picture follows the strips.
struct PictureSample {
    bool outside = false;  // no weight inside the picture: the pixel is the background
    int32_t r = 0, g = 0, b = 0, a = 0;  // brightness-corrected blend (a: transparency, 4 planes)
    int32_t s = 0;  // coverage 0..255 (after the antialiasing switch), times the selection
};

// Bilinear sample at (xs, ys) in picture pixels, 1/64-pixel precision.
PictureSample SamplePicture(const MappingSetup& setup, float xs, float ys);

// Maps one pixel; rowFraction is the row's fraction of the render height.
void MapPixel(const MappingSetup& setup, int32_t x, int32_t y, double rowFraction);

// Into the dest row...
inline void MapSpan(const MappingSetup& setup, int32_t y, double rowFraction, int32_t x0, int32_t x1) {
    setup.span(setup, y, rowFraction, x0, x1, setup.dest + y * setup.destRowBytes);
}

// ...or into a row of the caller's, which gets the same bytes.
inline void MapSpanInto(const MappingSetup& setup, int32_t y, double rowFraction, int32_t x0, int32_t x1,
                        uint8_t* rowOut) {
    setup.span(setup, y, rowFraction, x0, x1, rowOut);
}

}  // namespace orlo::engine
