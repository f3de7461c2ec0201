// Strip segment shading: which of the four segments of its block a point of the
// pattern plane lies in, its light and side factors, and, when the picture
// follows the strips, the picture position that belongs there.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cell_index.h"
#include "engine/render_constants.h"

namespace orlo::engine {

// A and D are the large segments, B and C the small ones. Without shear A is
// the top-left, B the bottom-left, C the top-right and D the bottom-right
// quarter of a block.
enum class Segment : uint8_t { A, B, C, D };

struct SegmentResult {
    float lightFactor = 1;
    float sideFactor = 1;
    float saturationBase = 0.75f;
    float x = 0, y = 0;  // picture position when the picture follows the strips, else the input
    float d = 0, u = 0;  // edge parameters inside the segment, 0.5 at an edge
    Segment segment = Segment::D;
};

// The strip record widened to double once per render, so that the per-pixel
// code does no conversions; widening a float is exact, so results are unchanged.
// The cell widths carry their reciprocals and the blur widths theirs, so that
// the per-pixel code multiplies instead of dividing.
struct SegmentTerms {
    double a, b, twoA, twoB;
    CellWidth cellA, cellB, cellTwoA, cellTwoB;
    double sx, sy;
    double bigY, smallY, bigX, smallX;
    double shearStepY, shearStepX, cornerStepY, cornerStepX;
    double aspect, depthY, depthX;
    double blurLarge, blurSmall;
    double inverseBlurLarge, inverseBlurSmall;
    double zoom, lightOffset, exitGain, sideOffset;
    std::array<double, 4> corner;
    double shiftX, shiftY;
};

SegmentTerms PrepareSegmentTerms(const StripRecord& strip);

// Convenience form for callers outside the per-pixel loop.
SegmentResult EvaluateSegment(float x, float y, const StripRecord& strip, bool deformOn);

// The terms of a pattern point that depend on its vertical position only...
struct PatternRow {
    double l;            // Y − shiftY
    double zigzagShift;  // g − m: the columns' zigzag at this height
    double sxL;          // sx · l
};

// ...and those that depend on its horizontal position only. Where the pattern
// is not rotated, every pixel of a row shares one PatternRow and every pixel of
// a column one PatternColumn.
struct PatternColumn {
    double m;            // X − shiftX
    double zigzagShift;  // hh − l: the rows' zigzag at this position
    double syM;          // sy · m
};

// A point of the pattern plane in the coordinates the segment tests use.
struct PatternPoint {
    double l, m;
    double g, hh;     // zigzagged positions
    double o, tt, z, i;  // sheared coordinates
    int32_t zg = 0, zh = 0;  // block column and row, once FindBlock has run
};

// The cache (see CellIndexCache) serves a run of calls along a row.
inline PatternRow MakePatternRow(float py, const SegmentTerms& t, CellIndexCache& bandCache) {
    PatternRow row;
    row.l = static_cast<double>(py) - t.shiftY;
    // Columns zigzag with the vertical position (a triangle wave of period 2a).
    const int32_t r = bandCache.Index(row.l, t.cellA);
    row.zigzagShift = (r & 1) == 0 ? t.sx * (row.l - t.a * r) : -(t.sx * (row.l - t.a * (r + 1)));
    row.sxL = t.sx * row.l;
    return row;
}

inline PatternColumn MakePatternColumn(float px, const SegmentTerms& t, CellIndexCache& bandCache) {
    PatternColumn column;
    column.m = static_cast<double>(px) - t.shiftX;
    // Rows zigzag with the horizontal position.
    const int32_t k = bandCache.Index(column.m, t.cellB);
    column.zigzagShift = (k & 1) == 0 ? -(t.sy * (column.m - t.b * k)) : t.sy * (column.m - t.b * (k + 1));
    column.syM = t.sy * column.m;
    return column;
}

inline PatternRow MakePatternRow(float py, const SegmentTerms& t) {
    CellIndexCache cache;
    return MakePatternRow(py, t, cache);
}

inline PatternColumn MakePatternColumn(float px, const SegmentTerms& t) {
    CellIndexCache cache;
    return MakePatternColumn(px, t, cache);
}

// Adding a negated term is exactly subtracting it, so the point is the same
// whether its row and column parts were prepared ahead or just now.
[[gnu::always_inline]] inline PatternPoint CombinePattern(const PatternRow& row, const PatternColumn& column,
                                                          const SegmentTerms& t) {
    PatternPoint p;
    p.l = row.l;
    p.m = column.m;
    p.g = column.m + row.zigzagShift;
    p.hh = row.l + column.zigzagShift;
    p.o = row.l - column.syM;
    p.tt = column.m + row.sxL;
    p.z = column.m - row.sxL + t.shearStepY;
    p.i = row.l + column.syM - t.shearStepX;
    return p;
}

// The block of a point. Neighbouring pixels mostly share it, hence the caches.
struct BlockCaches {
    CellIndexCache column, row;
};

[[gnu::always_inline]] inline void FindBlock(PatternPoint& p, const SegmentTerms& t, BlockCaches& caches) {
    p.zg = caches.column.Index(p.g, t.cellTwoB);
    p.zh = caches.row.Index(p.hh, t.cellTwoA);
}

namespace detail {

inline float Clamp01(float v) {
    // A NaN stays NaN; the factor conversions downstream give it a defined value.
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;
}

// An edge parameter: the first value, replaced by the second when it exceeds 1,
// then limited to 0..1.
inline float EdgeParameter(double first, double second) {
    float p = static_cast<float>(first);
    if (p > 1.0f) p = static_cast<float>(second);
    return Clamp01(p);
}

}  // namespace detail

// The per-pixel form. Sums and products are formed in double; the values the
// shading names as floats (edge distances, edge parameters, factors, the
// picture position) are rounded to float where they are stored. The point's
// block must have been found (FindBlock). Without
// deformation the picture position is left at 0; the caller knows the pixel.
template <bool kDeform>
[[gnu::always_inline]] inline SegmentResult ShadePatternPoint(const PatternPoint& p, const SegmentTerms& t) {
    using detail::EdgeParameter;

    const double zgD = p.zg;
    const double zhD = p.zh;
    const double v0 = static_cast<float>(p.o - (t.twoA * zhD + t.bigY - t.shearStepX * zgD));
    const double v1 = static_cast<float>(p.i - (t.twoA * zhD + t.smallY + t.shearStepX * zgD));
    const double v2 = static_cast<float>(p.tt - (t.twoB * zgD + t.bigX + t.shearStepY * zhD));
    const double v3 = static_cast<float>(p.z - (t.twoB * zgD + t.smallX - t.shearStepY * zhD));

    SegmentResult res;
    double light;
    // The segment's corner shades for the weights d·u, d·(1−u), (1−d)·u, (1−d)·(1−u).
    double cornerDU, cornerD, cornerU, cornerNone;
    // A point that meets none of the four rules (only where four segments
    // touch, or with NaN) is taken as part of segment D.
    if (v0 < 0.0 && v2 < 0.0) {
        res.segment = Segment::A;
        const double ib = t.inverseBlurLarge;
        res.d = EdgeParameter(0.5 - v0 * ib, (v0 + t.bigY) * ib + 0.5);
        res.u = EdgeParameter(0.5 - v2 * ib, (v2 + t.bigX) * ib + 0.5);
        cornerDU = t.corner[0];
        cornerD = t.corner[1];
        cornerU = t.corner[2];
        cornerNone = t.corner[3];
        light = 1.0 + v0 * t.depthY + v2 * t.depthX;
        if constexpr (kDeform) {
            res.y = static_cast<float>((p.o + t.cornerStepY * zhD + t.shearStepX * zgD) * t.zoom);
            res.x = static_cast<float>((p.tt + t.cornerStepX * zgD - t.shearStepY * zhD) * t.zoom);
        }
    } else if (v0 >= 0.0 && v3 < 0.0) {
        res.segment = Segment::B;
        const double ib = t.inverseBlurSmall;
        res.d = EdgeParameter(v0 * ib + 0.5, 0.5 - (v0 - t.smallY) * ib);
        res.u = EdgeParameter(0.5 - v3 * ib, (v3 + t.smallX) * ib + 0.5);
        cornerDU = t.corner[2];
        cornerD = t.corner[3];
        cornerU = t.corner[0];
        cornerNone = t.corner[1];
        light = 1.0 - t.aspect * (v0 * t.depthY - v3 * t.depthX);
        if constexpr (kDeform) {
            res.y = static_cast<float>(((p.o - t.twoA * zhD + t.shearStepX * zgD - t.bigY) * t.aspect +
                                        (2.0 * zhD + 1.0) * t.bigY) *
                                       t.zoom);
            res.x = static_cast<float>(((p.z - t.twoB * zgD + t.shearStepY * zhD) * t.aspect + 2.0 * zgD * t.bigX) *
                                       t.zoom);
        }
    } else if (v1 < 0.0 && v2 >= 0.0) {
        res.segment = Segment::C;
        const double ib = t.inverseBlurSmall;
        res.d = EdgeParameter(0.5 - v1 * ib, (v1 + t.smallY) * ib + 0.5);
        res.u = EdgeParameter(v2 * ib + 0.5, 0.5 - (v2 - t.smallX) * ib);
        cornerDU = t.corner[1];
        cornerD = t.corner[0];
        cornerU = t.corner[3];
        cornerNone = t.corner[2];
        light = 1.0 + t.aspect * (v1 * t.depthY - v2 * t.depthX);
        if constexpr (kDeform) {
            res.y = static_cast<float>(((p.i - t.twoA * zhD - t.shearStepX * zgD) * t.aspect + 2.0 * zhD * t.bigY) *
                                       t.zoom);
            res.x = static_cast<float>(((p.tt - t.twoB * zgD - t.shearStepY * zhD - t.bigX) * t.aspect +
                                        (2.0 * zgD + 1.0) * t.bigX) *
                                       t.zoom);
        }
    } else {
        res.segment = Segment::D;
        const double ib = t.inverseBlurLarge;
        res.d = EdgeParameter(v1 * ib + 0.5, 0.5 - (v1 - t.bigY) * ib);
        res.u = EdgeParameter(v3 * ib + 0.5, 0.5 - (v3 - t.bigX) * ib);
        cornerDU = t.corner[3];
        cornerD = t.corner[2];
        cornerU = t.corner[1];
        cornerNone = t.corner[0];
        light = 1.0 - v1 * t.depthY - v3 * t.depthX;
        if constexpr (kDeform) {
            res.y = static_cast<float>((t.cornerStepY * (zhD + 1.0) + p.i - t.shearStepX * zgD) * t.zoom);
            res.x = static_cast<float>((t.cornerStepX * (zgD + 1.0) + p.z + t.shearStepY * zhD) * t.zoom);
        }
    }

    const double d = res.d;
    const double u = res.u;
    const float side = static_cast<float>(d * u * cornerDU + d * (1.0 - u) * cornerD + (1.0 - d) * u * cornerU +
                                          (1.0 - d) * (1.0 - u) * cornerNone);
    const double lightStored = static_cast<float>(light);

    res.saturationBase = static_cast<float>((lightStored + t.lightOffset + t.sideOffset) * 0.75);
    res.lightFactor = static_cast<float>(lightStored + t.lightOffset + t.exitGain);
    res.sideFactor = static_cast<float>(static_cast<double>(side) + t.sideOffset);
    return res;
}

// One point (X, Y) of the pattern plane, evaluated on its own.
template <bool kDeform>
inline SegmentResult EvaluateSegmentPrepared(float px, float py, const SegmentTerms& t) {
    PatternPoint point = CombinePattern(MakePatternRow(py, t), MakePatternColumn(px, t), t);
    BlockCaches caches;
    FindBlock(point, t, caches);
    SegmentResult res = ShadePatternPoint<kDeform>(point, t);
    if constexpr (!kDeform) {
        res.x = px;
        res.y = py;
    }
    return res;
}

}  // namespace orlo::engine
