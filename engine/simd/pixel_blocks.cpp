#include "engine/simd/pixel_blocks.h"

#include <cstddef>

#include "engine/pixel_steps.h"
#include "engine/saturation.h"

namespace orlo::engine {
namespace {

static_assert(detail::kSmallChannelMax == kReciprocalDivisorMax - 1, "the kernels' unsigned saturation path");

void ColumnPointsScalar(PointBlock& points, const ColumnTerms& columns, const PatternRow& row,
                        const SegmentTerms& terms, BlockCaches& caches, int32_t x0, int32_t n) {
    for (int32_t i = 0; i < n; ++i) ColumnPointStep(points, columns, row, terms, caches, x0, i);
    for (int32_t i = n; i < PaddedCount(n); ++i) {
        points.o[i] = points.tt[i] = points.z[i] = points.i[i] = 0.0;
        points.zg[i] = points.zh[i] = 0;
    }
}

void RotatedPointsScalar(PointBlock& points, const RotatedRow& row, const SegmentTerms& terms, BandCaches& bands,
                         BlockCaches& caches, int32_t x0, int32_t n) {
    for (int32_t i = 0; i < n; ++i) RotatedPointStep(points, row, terms, bands, caches, x0, i);
    for (int32_t i = n; i < PaddedCount(n); ++i) {
        points.o[i] = points.tt[i] = points.z[i] = points.i[i] = 0.0;
        points.zg[i] = points.zh[i] = 0;
    }
}

template <bool kDeform, bool kSaturate>
void ShadePointsScalar(PointBlock& points, PixelBlock& block, const SegmentTerms& terms, const PointShading& k,
                       int32_t x0, int32_t y, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        PatternPoint point{};
        point.o = points.o[i];
        point.tt = points.tt[i];
        point.z = points.z[i];
        point.i = points.i[i];
        point.zg = points.zg[i];
        point.zh = points.zh[i];
        const PixelShade shade = ShadePointStep<kDeform, kSaturate>(point, terms, k, x0 + i, y);
        block.light[i] = shade.lf;
        block.side[i] = shade.sf;
        block.amount[i] = shade.amount;
        const SubpixelPosition position = ToSubpixel(shade.xs, shade.ys);
        points.subX[i] = position.xi;
        points.subY[i] = position.yi;
        points.beyond[i] = position.beyond ? 1 : 0;
    }
}

void ShadePointBlockScalar(PointBlock& points, PixelBlock& block, const SegmentTerms& terms, const PointShading& k,
                           int32_t x0, int32_t y, int32_t count) {
    if (k.deform) {
        k.saturate ? ShadePointsScalar<true, true>(points, block, terms, k, x0, y, count)
                   : ShadePointsScalar<true, false>(points, block, terms, k, x0, y, count);
    } else {
        k.saturate ? ShadePointsScalar<false, true>(points, block, terms, k, x0, y, count)
                   : ShadePointsScalar<false, false>(points, block, terms, k, x0, y, count);
    }
}

template <int kPlanes>
void ShadeScalar(PixelBlock& block, const BlockColours& colours, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const ShadedColour c =
            block.coverage[i] == 0
                ? ShadedColour{0, 0, 0, 0}
                : ShadeColour<kPlanes>(colours, block.light[i], block.side[i],
                                       {block.r[i], block.g[i], block.b[i], block.a[i]});
        block.r[i] = c.r;
        block.g[i] = c.g;
        block.b[i] = c.b;
        block.a[i] = c.a;
    }
}

void ShadeBlockScalar(PixelBlock& block, const BlockColours& colours, int32_t count) {
    colours.planes == 4 ? ShadeScalar<4>(block, colours, count) : ShadeScalar<3>(block, colours, count);
}

uint32_t SaturateBlockScalar(PixelBlock& block, int32_t count) {
    for (int32_t i = 0; i < count; ++i) AdjustSaturation(block.r[i], block.g[i], block.b[i], block.amount[i]);
    return 0;
}

template <int kPlanes>
void CompositeScalar(PixelBlock& block, const BlockColours& colours, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t* bg = colours.background;
        const ShadedColour c = block.coverage[i] == 0
                                   ? ShadedColour{bg[0], bg[1], bg[2], bg[3]}
                                   : CompositeColour<kPlanes>(colours, {block.r[i], block.g[i], block.b[i], block.a[i]},
                                                              block.coverage[i]);
        block.r[i] = c.r;
        block.g[i] = c.g;
        block.b[i] = c.b;
        block.a[i] = c.a;
    }
}

void CompositeBlockScalar(PixelBlock& block, const BlockColours& colours, int32_t count) {
    colours.planes == 4 ? CompositeScalar<4>(block, colours, count) : CompositeScalar<3>(block, colours, count);
}

}  // namespace

void ColumnPointStep(PointBlock& points, const ColumnTerms& columns, const PatternRow& row, const SegmentTerms& terms,
                     BlockCaches& caches, int32_t x0, int32_t i) {
    const int32_t x = x0 + i;
    PatternPoint point =
        CombinePattern(row, PatternColumn{columns.m[x], columns.zigzagShift[x], columns.syM[x]}, terms);
    FindBlock(point, terms, caches);
    StorePoint(points, i, point);
}

void RotatedPointStep(PointBlock& points, const RotatedRow& row, const SegmentTerms& terms, BandCaches& bands,
                      BlockCaches& caches, int32_t x0, int32_t i) {
    PatternPoint point = RotatedPatternPoint(row, bands, terms, x0 + i);
    FindBlock(point, terms, caches);
    StorePoint(points, i, point);
}

int32_t CachedCellIndex(CellIndexCache& cache, double v, const CellWidth& cell) { return cache.Index(v, cell); }

uint32_t FetchNoBlock(const PointBlock&, PixelBlock&, const PictureTaps&, int32_t count) {
    return count >= 32 ? ~0u : (1u << count) - 1u;
}

void StoreBytesFrom(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t first, int32_t n) {
    for (int32_t i = first; i < n; ++i) {
        uint8_t* pixel = out + static_cast<ptrdiff_t>(i) * planes;
        pixel[0] = static_cast<uint8_t>(block.r[i]);
        pixel[1] = static_cast<uint8_t>(block.g[i]);
        pixel[2] = static_cast<uint8_t>(block.b[i]);
        if (planes == 4) pixel[3] = static_cast<uint8_t>(block.a[i]);
    }
}

void StoreBytesScalar(const PixelBlock& block, int32_t planes, uint8_t* out, int32_t n) {
    StoreBytesFrom(block, planes, out, 0, n);
}

BlockKernels ScalarBlockKernels() {
    return {&ColumnPointsScalar,  &RotatedPointsScalar, &ShadePointBlockScalar, &ShadeBlockScalar, &SaturateBlockScalar,
            &CompositeBlockScalar, &FetchNoBlock,          &StoreBytesScalar};
}

}  // namespace orlo::engine
