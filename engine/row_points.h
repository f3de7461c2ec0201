// The pattern points of a row and their segment shading over a block of
// pixels: the sample-independent half of the mapping, shared by the renders
// at every sample width.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/pixel_mapping.h"

namespace orlo::engine {

// Per-row perspective and rotation terms (RotatedPatternPoint: perspective,
// then rotation about the centre of the render area), e = 1 + P × (rowFraction − 0.5).
inline RotatedRow MakeRotatedRow(const MappingSetup& m, int32_t y, double rowFraction) {
    RotatedRow row{};
    row.halfWidth = m.halfWidth;
    row.halfHeight = m.halfHeight;
    row.rotationCos = m.rotationCos;
    row.rotationSin = m.rotationSin;
    const double e = 1.0 + m.perspective * (rowFraction - 0.5);
    row.inverseE = 1.0 / e;
    const double yf = static_cast<double>(y - m.halfHeight) * m.perspectiveY / e;
    row.cosYf = m.rotationCos * yf;
    row.sinYf = m.rotationSin * yf;
    return row;
}

// The pattern points of a row. kAxisAligned: no rotation and no perspective,
// so the point of (x, y) is (x, y) itself and comes from the row's terms and
// the column table.
template <bool kAxisAligned>
class RowPoints {
public:
    RowPoints(const MappingSetup& m, int32_t y, double rowFraction) {
        if constexpr (kAxisAligned) {
            pattern_ = MakePatternRow(static_cast<float>(y), m.terms);
        } else {
            rotated_ = MakeRotatedRow(m, y, rowFraction);
        }
    }
    // The row's own terms (kAxisAligned)...
    const PatternRow& Row() const { return pattern_; }
    // ...or its rotation and band caches (otherwise).
    const RotatedRow& Rotated() const { return rotated_; }
    BandCaches& Bands() { return bands_; }

private:
    PatternRow pattern_{};
    RotatedRow rotated_{};
    BandCaches bands_;
};

// The pattern points of pixels start .. start + n − 1 into points (the
// lanes up to padded zeroed), and their segment shading through the kernel.
template <bool kAxisAligned>
[[gnu::always_inline]] inline void ShadeBlockPoints(const MappingSetup& m, RowPoints<kAxisAligned>& rowPoints,
                                                   BlockCaches& caches, PointBlock& points, PixelBlock& block,
                                                   int32_t start, int32_t n, int32_t padded, int32_t y) {
    if constexpr (kAxisAligned) {
        const ColumnTerms columns{m.columnM.data(), m.columnZigzag.data(), m.columnSyM.data()};
        m.kernels.columnPoints(points, columns, rowPoints.Row(), m.terms, caches, start, n);
    } else {
        m.kernels.rotatedPoints(points, rowPoints.Rotated(), m.terms, rowPoints.Bands(), caches, start, n);
    }
    m.kernels.shadePoints(points, block, m.terms, m.pointShading, start, y, padded);
}

// The block loop of every span, whatever its sample width: pixels x0 .. x1 − 1
// of row y go in blocks of kPixelBlock, each block's pattern points and
// segment shading formed, then handed to steps(points, block, start, n,
// padded), which fetches the picture and finishes the block's n pixels.
template <bool kAxisAligned, typename BlockSteps>
[[gnu::always_inline]] inline void ForEachPixelBlock(const MappingSetup& m, int32_t y, double rowFraction, int32_t x0,
                                                     int32_t x1, BlockSteps&& steps) {
    RowPoints<kAxisAligned> rowPoints(m, y, rowFraction);
    BlockCaches caches;
    PointBlock points;
    PixelBlock block;
    for (int32_t start = x0; start < x1; start += kPixelBlock) {
        const int32_t n = std::min(kPixelBlock, x1 - start);
        const int32_t padded = PaddedCount(n);
        ShadeBlockPoints(m, rowPoints, caches, points, block, start, n, padded, y);
        steps(points, block, start, n, padded);
    }
}

// The lanes n .. padded − 1 of a block, zeroed for the kernels that take
// them.
inline void ZeroPaddingLanes(PixelBlock& block, int32_t n, int32_t padded) {
    for (int32_t i = n; i < padded; ++i) {
        block.r[i] = block.g[i] = block.b[i] = block.a[i] = 0;
        block.light[i] = block.side[i] = block.amount[i] = block.coverage[i] = 0;
    }
}

}  // namespace orlo::engine
