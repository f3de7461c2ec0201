// The box filter that reduces the host's picture for the preview pane, one
// plane at a time, in two passes: along the rows into a scratch buffer (the
// host's output buffer, which the final render overwrites anyway), then down
// the columns of that scratch into the pane's buffer.
//
// Output cell k covers the source interval [k * s, (k + 1) * s); a source
// pixel adds the part of its unit width that lies inside the cell. Each pass
// truncates its cell averages to bytes, and a last incomplete cell of a row or
// column is dropped. The weights come from the 32-bit float factor s; sums are
// kept in double precision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/display_scale.h"

namespace orlo {

// The reduction factor for a context's scale: the scale itself, or 1 when it
// is below 1 or not a number, so that no picture is ever enlarged.
float ReductionFactor(float scale);
// The reduction for a pane drawn at a display scale, whose side is 500 times
// that scale trimmed as the pane trims it: the context's scale divided by
// that side over 500, at least 1 (a picture that fits is shown at 1:1). At
// 100 % the context's scale itself, at 200 % half of it.
float ReductionFactor(float scale, platform::DisplayScale display);
// The factor the preview render enlarges the spacings by for a picture
// reduced by `reduction`: what is left of the context's scale, so that the
// pane shows what a final render of the reduced picture gives. 1 at 100 %.
float PreviewRenderScale(float scale, float reduction);
// The reduced length of a side: the number of cells of width `factor` that
// the side completes, which is what DownsamplePlane gives; 0 for a length
// below 1. A float quotient length / factor can round up to one cell more
// (800 / 1.6f gives 500, but cell 499 ends past pixel 800): the pane would
// show that cell black.
int32_t ReducedLength(int32_t length, float factor);

// One plane of an interleaved picture of bytes or of native-endian 16-bit
// words: sample (x, y) is sample number x * pixelStep + planeOffset of the
// row at byte pixels + y * rowStep (a host's stride, in bytes). The
// destination and the scratch hold samples of the same width, and a cell's
// average is truncated to that width.
struct PlaneSource {
    const uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    int32_t pixelStep = 1;
    int32_t planeOffset = 0;
    int32_t rowStep = 0;
    int32_t sampleBytes = 1;  // 1 or 2
};

// Where the reduced plane goes: cell (j, k) is written to sample
// (k * rowWidth + j) * pixelStep + offset of pixels for j < width, k < height.
struct PlaneDestination {
    std::span<uint8_t> pixels;
    int32_t width = 0, height = 0;
    int32_t rowWidth = 0;
    int32_t pixelStep = 1;
    int32_t offset = 0;
};

// Where the horizontal pass leaves its rows: intermediate row r at
// bytes[r * rowStep], at most one sample per source column. The host's output
// buffer serves, with the host's own output stride.
struct ScratchRows {
    std::span<uint8_t> bytes;
    int32_t rowStep = 0;
};

// Reduces the plane by `factor` (see ReductionFactor). Cells beyond what the
// source yields are written as 0. Returns false, writing nothing, when the
// scratch or the destination is too small for the picture or a step does not
// make sense.
bool DownsamplePlane(const PlaneSource& source, float factor, const ScratchRows& scratch,
                     const PlaneDestination& destination);

}  // namespace orlo
