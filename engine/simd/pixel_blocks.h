// The one seam between the render and its hand-written vector code: the
// segment shading of a block of pattern points, and the steps of a pixel
// after its picture fetch (light and side shading, saturation, composite),
// over a block of pixels, as many lanes at a time as the path has. Every path
// gives the bytes of the scalar steps, pixel for pixel; the render picks one
// path per render, never per pixel. Nothing here allocates or is virtual.
#pragma once

#include <cstdint>

#include "engine/segment.h"
#include "engine/simd/simd_paths.h"

namespace orlo::engine {

// Pixels per block.
inline constexpr int32_t kPixelBlock = 32;

// Kernels work on counts that are a multiple of the widest path's lanes;
// PaddedCount gives the count to pass for a block of n pixels.
inline constexpr int32_t kBlockLanes = 8;
inline constexpr int32_t PaddedCount(int32_t n) { return (n + kBlockLanes - 1) & ~(kBlockLanes - 1); }

// The values of a block's pixels between the steps. Lanes past the block's
// pixels hold zeros.
struct PixelBlock {
    alignas(16) int32_t r[kPixelBlock];
    alignas(16) int32_t g[kPixelBlock];
    alignas(16) int32_t b[kPixelBlock];
    alignas(16) int32_t a[kPixelBlock];          // transparency (4 planes)
    alignas(16) int32_t light[kPixelBlock];      // light factor in 1/4096
    alignas(16) int32_t side[kPixelBlock];       // side factor in 1/4096
    alignas(16) int32_t amount[kPixelBlock];     // saturation amount, −100 .. 25400
    alignas(16) int32_t coverage[kPixelBlock];   // 0 (the background) .. 255
};

// The pattern points of a block's pixels as the segment shading reads them
// (see PatternPoint, FindBlock), and the picture positions it leaves. Lanes
// past the block's pixels hold zeros.
struct PointBlock {
    alignas(32) double o[kPixelBlock];
    alignas(32) double tt[kPixelBlock];
    alignas(32) double z[kPixelBlock];
    alignas(32) double i[kPixelBlock];
    alignas(32) int32_t zg[kPixelBlock];
    alignas(32) int32_t zh[kPixelBlock];
    // When deforming: the picture positions to sample in 1/64 pixel
    // (ToSubpixel), or nonzero in beyond where they lie beyond every picture.
    alignas(32) int32_t subX[kPixelBlock];
    alignas(32) int32_t subY[kPixelBlock];
    alignas(32) int32_t beyond[kPixelBlock];
};

// Lane `lane` of the block gets the point's segment terms.
inline void StorePoint(PointBlock& points, int32_t lane, const PatternPoint& point) {
    points.o[lane] = point.o;
    points.tt[lane] = point.tt;
    points.z[lane] = point.z;
    points.i[lane] = point.i;
    points.zg[lane] = point.zg;
    points.zh[lane] = point.zh;
}

// The per-column pattern terms of a render without rotation and perspective
// (PatternColumn), one array per term, indexed by x.
struct ColumnTerms {
    const double* m;
    const double* zigzagShift;
    const double* syM;
};

// The terms of a row with rotation or perspective: the pattern point of
// pixel x lies at halfWidth + (cos·xf + sinYf), halfHeight + (cosYf − sin·xf)
// in float, xf = (x − halfWidth)·inverseE.
struct RotatedRow {
    int32_t halfWidth, halfHeight;
    double rotationCos, rotationSin;
    double inverseE, cosYf, sinYf;
};

// The band caches of a rotated row, which crosses the bands gradually.
struct BandCaches {
    CellIndexCache rows, columns;
};

[[gnu::always_inline]] inline PatternPoint RotatedPatternPoint(const RotatedRow& row, BandCaches& bands,
                                                               const SegmentTerms& t, int32_t x) {
    const double xc = static_cast<double>(x - row.halfWidth);
    const double xf = xc * row.inverseE;
    const float px = static_cast<float>(row.halfWidth + (row.rotationCos * xf + row.sinYf));
    const float py = static_cast<float>(row.halfHeight + (row.cosYf - row.rotationSin * xf));
    return CombinePattern(MakePatternRow(py, t, bands.rows), MakePatternColumn(px, t, bands.columns), t);
}

// What the segment shading of a render needs beside the strip's terms.
struct PointShading {
    double deformKeep;      // 1 − w
    double deformWeight;    // w
    double saturationGain;
    int32_t deform;         // the picture follows the strips: xs and ys are wanted
    int32_t saturate;       // the amounts are wanted
};

// The render's colours as the kernels read them.
struct BlockColours {
    int32_t shadow[3];
    int32_t shadowOpaque;  // tints; otherwise fades the transparency
    int32_t side[3];
    int32_t sideOpaque;
    int32_t background[4];
    int32_t planes;  // 3 or 4
};

// The picture as the block fetch reads it: bilinear samples whose four taps
// lie inside the picture, unclamped, and can be read as whole 32-bit words.
struct PictureTaps {
    const uint8_t* source;
    const uint8_t* brightness;              // the brightness table...
    double brightnessBase, brightnessStep;  // ...and its terms (RenderConstants)
    int32_t rowBytes;
    int32_t planes;
    // Top-left taps below these on both axes are read by the block fetch; 0
    // leaves every pixel to the caller (a selection mask, a buffer whose
    // offsets do not fit 32 bits, a table its terms do not give).
    int32_t limitX, limitY;
    // Nonzero where the brightness terms in float give the table too, as the
    // block fetch may then form them.
    int32_t brightnessInFloat;
};

struct BlockKernels {
    // The pattern points of pixels x0 .. x0 + n − 1 of a row without rotation
    // and perspective, with their blocks (CombinePattern, FindBlock through
    // caches); the lanes from n to PaddedCount(n) get zeros.
    void (*columnPoints)(PointBlock& points, const ColumnTerms& columns, const PatternRow& row,
                         const SegmentTerms& terms, BlockCaches& caches, int32_t x0, int32_t n);
    // The same for a row with rotation or perspective (RotatedPatternPoint).
    void (*rotatedPoints)(PointBlock& points, const RotatedRow& row, const SegmentTerms& terms, BandCaches& bands,
                          BlockCaches& caches, int32_t x0, int32_t n);
    // The segment shading of the points of pixels x0 .. x0 + count − 1 of row
    // y (ShadePointStep): the light and side factors and the saturation
    // amount into block, the picture positions (ToSubpixel) into points.
    void (*shadePoints)(PointBlock& points, PixelBlock& block, const SegmentTerms& terms,
                        const PointShading& shading, int32_t x0, int32_t y, int32_t count);
    // Light and side shading of r, g, b and a (ShadeColour); a pixel of
    // coverage 0 becomes 0, 0, 0, 0, which saturation leaves alone.
    void (*shade)(PixelBlock& block, const BlockColours& colours, int32_t count);
    // AdjustSaturation of r, g and b by amount, except the pixels of the
    // returned bits (bit i: pixel i), which the caller saturates with
    // AdjustSaturation itself.
    uint32_t (*saturate)(PixelBlock& block, int32_t count);
    // The composite over the background (Composite), or the background where
    // the coverage is 0: r, g, b and a become the output bytes.
    void (*composite)(PixelBlock& block, const BlockColours& colours, int32_t count);
    // The picture fetch (SampleAtSubpixel) at the positions of points into r,
    // g, b, a and coverage, for the samples wholly inside the picture, except
    // the pixels of the returned bits (bit i: pixel i), which the caller
    // fetches itself.
    uint32_t (*fetch)(const PointBlock& points, PixelBlock& block, const PictureTaps& taps, int32_t count);
    // The output bytes of pixels 0 .. n − 1 after the composite: r, g, b
    // and, with 4 planes, a, each cut to its low byte, pixel i at
    // out + i × planes. Writes nothing past those n pixels.
    void (*store)(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t n);
};

// The scalar steps the vector kernels leave to the baseline code (they are
// compiled here, never for a wider instruction set): the point of pixel
// x0 + i as columnPoints gives it, and a cell index through its cache.
void ColumnPointStep(PointBlock& points, const ColumnTerms& columns, const PatternRow& row, const SegmentTerms& terms,
                     BlockCaches& caches, int32_t x0, int32_t i);
void RotatedPointStep(PointBlock& points, const RotatedRow& row, const SegmentTerms& terms, BandCaches& bands,
                      BlockCaches& caches, int32_t x0, int32_t i);
int32_t CachedCellIndex(CellIndexCache& cache, double v, const CellWidth& cell);

// The fetch of the paths without a block fetch: every pixel of count is left
// to the caller.
uint32_t FetchNoBlock(const PointBlock& points, PixelBlock& block, const PictureTaps& taps, int32_t count);

// The byte store of pixels first .. n − 1 without vector code (out is where
// pixel 0 goes), and of all n.
void StoreBytesFrom(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t first, int32_t n);
void StoreBytesScalar(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t n);

// The kernels without vector code.
BlockKernels ScalarBlockKernels();

// The kernels of a path; one this build or processor lacks falls back to the
// widest below it. Best resolves to the widest the processor has.
BlockKernels BlockKernelsFor(SimdPath path);

}  // namespace orlo::engine
