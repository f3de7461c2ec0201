// The pattern points of a row and their segment shading over a block of
// pixels: the sample-independent half of the mapping, shared by the renders
// at every sample width.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/pixel_mapping.h"

namespace orlo::engine {

// Per-row perspective and rotation terms.
struct RowTerms {
    double inverseE;  // 1 / e, e = 1 + P × (rowFraction − 0.5)
    double cosYf, sinYf;
    CellIndexCache bandRows, bandColumns;  // the rotated row crosses bands gradually
};

inline RowTerms MakeRowTerms(const MappingSetup& m, int32_t y, double rowFraction) {
    RowTerms row{};
    const double e = 1.0 + m.perspective * (rowFraction - 0.5);
    row.inverseE = 1.0 / e;
    const double yf = static_cast<double>(y - m.halfHeight) * m.perspectiveY / e;
    row.cosYf = m.rotationCos * yf;
    row.sinYf = m.rotationSin * yf;
    return row;
}

// The pattern point of pixel (x, y): perspective, then rotation about the
// centre of the render area.
[[gnu::always_inline]] inline PatternPoint RotatedPatternPoint(const MappingSetup& m, RowTerms& row, int32_t x) {
    const double xc = static_cast<double>(x - m.halfWidth);
    const double xf = xc * row.inverseE;
    const float px = static_cast<float>(m.halfWidth + (m.rotationCos * xf + row.sinYf));
    const float py = static_cast<float>(m.halfHeight + (row.cosYf - m.rotationSin * xf));
    return CombinePattern(MakePatternRow(py, m.terms, row.bandRows), MakePatternColumn(px, m.terms, row.bandColumns),
                          m.terms);
}

// The pattern points of a row. kAxisAligned: no rotation and no perspective,
// so the point of (x, y) is (x, y) itself and comes from the row's terms and
// the column table.
template <bool kAxisAligned>
class RowPoints {
public:
    RowPoints(const MappingSetup& m, int32_t y, double rowFraction) : m_(m) {
        if constexpr (kAxisAligned) {
            pattern_ = MakePatternRow(static_cast<float>(y), m.terms);
        } else {
            terms_ = MakeRowTerms(m, y, rowFraction);
        }
    }
    // The row's own terms (kAxisAligned)...
    const PatternRow& Row() const { return pattern_; }
    // ...or the point of pixel x (otherwise).
    [[gnu::always_inline]] PatternPoint At(int32_t x) { return RotatedPatternPoint(m_, terms_, x); }

private:
    const MappingSetup& m_;
    PatternRow pattern_{};
    RowTerms terms_{};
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
        for (int32_t i = 0; i < n; ++i) {
            PatternPoint point = rowPoints.At(start + i);
            FindBlock(point, m.terms, caches);
            StorePoint(points, i, point);
        }
        for (int32_t i = n; i < padded; ++i) {
            points.o[i] = points.tt[i] = points.z[i] = points.i[i] = 0.0;
            points.zg[i] = points.zh[i] = 0;
        }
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
