// Strip segment shading: which of the four segments of its block a point of the
// pattern plane lies in, its light and side factors, and, when the picture
// follows the strips, the picture position that belongs there.
#pragma once

#include <array>
#include <cstdint>

#include "engine/render_constants.h"
#include "engine/safe_convert.h"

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
struct SegmentTerms {
    double a, b, twoA, twoB;
    double sx, sy;
    double bigY, smallY, bigX, smallX;
    double shearStepY, shearStepX, cornerStepY, cornerStepX;
    double aspect, depthY, depthX;
    double blurLarge, blurSmall;
    double zoom, lightOffset, exitGain, sideOffset;
    std::array<double, 4> corner;
    double shiftX, shiftY;
};

SegmentTerms PrepareSegmentTerms(const StripRecord& strip);

// Convenience form for callers outside the per-pixel loop.
SegmentResult EvaluateSegment(float x, float y, const StripRecord& strip, bool deformOn);

namespace detail {

// Block and band indices beyond this are meaningless; the bound keeps the index
// arithmetic (index − 1, 2·index + 1) inside the int range.
inline constexpr int32_t kCellIndexLimit = 1 << 30;

// v / w truncated toward zero, minus 1 for a negative v: an exact negative
// multiple of w gets the lower index, unlike a plain floor. The quotient is a
// double division (not a multiplication by a reciprocal), so that exact
// multiples stay exact.
inline int32_t CellIndex(double v, double w) {
    const int32_t q = TruncateClamped(v / w, -kCellIndexLimit, kCellIndexLimit, 0);
    return v < 0.0 ? q - 1 : q;
}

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
// picture position) are rounded to float where they are stored.
template <bool kDeform>
[[gnu::always_inline]] inline SegmentResult EvaluateSegmentPrepared(float px, float py, const SegmentTerms& t) {
    using detail::CellIndex;
    using detail::EdgeParameter;

    const double l = static_cast<double>(py) - t.shiftY;
    const double m = static_cast<double>(px) - t.shiftX;

    // Columns zigzag with the vertical position (a triangle wave of period 2a).
    const int32_t r = CellIndex(l, t.a);
    const double g = (r & 1) == 0 ? m + t.sx * (l - t.a * r) : m - t.sx * (l - t.a * (r + 1));
    const int32_t zg = CellIndex(g, t.twoB);
    // Rows zigzag with the horizontal position.
    const int32_t k = CellIndex(m, t.b);
    const double hh = (k & 1) == 0 ? l - t.sy * (m - t.b * k) : l + t.sy * (m - t.b * (k + 1));
    const int32_t zh = CellIndex(hh, t.twoA);

    const double o = l - t.sy * m;
    const double tt = m + t.sx * l;
    const double z = m - t.sx * l + t.shearStepY;
    const double i = l + t.sy * m - t.shearStepX;

    const double zgD = zg;
    const double zhD = zh;
    const double v0 = static_cast<float>(o - (t.twoA * zhD + t.bigY - t.shearStepX * zgD));
    const double v1 = static_cast<float>(i - (t.twoA * zhD + t.smallY + t.shearStepX * zgD));
    const double v2 = static_cast<float>(tt - (t.twoB * zgD + t.bigX + t.shearStepY * zhD));
    const double v3 = static_cast<float>(z - (t.twoB * zgD + t.smallX - t.shearStepY * zhD));

    SegmentResult res;
    double light;
    std::array<int, 4> corners;  // corner shades for d·u, d·(1−u), (1−d)·u, (1−d)·(1−u)
    // A point that meets none of the four rules (only where four segments
    // touch, or with NaN) is taken as part of segment D.
    if (v0 < 0.0 && v2 < 0.0) {
        res.segment = Segment::A;
        const double blur = t.blurLarge;
        res.d = EdgeParameter(0.5 - v0 / blur, (v0 + t.bigY) / blur + 0.5);
        res.u = EdgeParameter(0.5 - v2 / blur, (v2 + t.bigX) / blur + 0.5);
        corners = {0, 1, 2, 3};
        light = 1.0 + v0 * t.depthY + v2 * t.depthX;
        if constexpr (kDeform) {
            res.y = static_cast<float>((o + t.cornerStepY * zhD + t.shearStepX * zgD) * t.zoom);
            res.x = static_cast<float>((tt + t.cornerStepX * zgD - t.shearStepY * zhD) * t.zoom);
        }
    } else if (v0 >= 0.0 && v3 < 0.0) {
        res.segment = Segment::B;
        const double blur = t.blurSmall;
        res.d = EdgeParameter(v0 / blur + 0.5, 0.5 - (v0 - t.smallY) / blur);
        res.u = EdgeParameter(0.5 - v3 / blur, (v3 + t.smallX) / blur + 0.5);
        corners = {2, 3, 0, 1};
        light = 1.0 - t.aspect * (v0 * t.depthY - v3 * t.depthX);
        if constexpr (kDeform) {
            res.y = static_cast<float>(((o - t.twoA * zhD + t.shearStepX * zgD - t.bigY) * t.aspect +
                                        (2.0 * zhD + 1.0) * t.bigY) *
                                       t.zoom);
            res.x = static_cast<float>(((z - t.twoB * zgD + t.shearStepY * zhD) * t.aspect + 2.0 * zgD * t.bigX) *
                                       t.zoom);
        }
    } else if (v1 < 0.0 && v2 >= 0.0) {
        res.segment = Segment::C;
        const double blur = t.blurSmall;
        res.d = EdgeParameter(0.5 - v1 / blur, (v1 + t.smallY) / blur + 0.5);
        res.u = EdgeParameter(v2 / blur + 0.5, 0.5 - (v2 - t.smallX) / blur);
        corners = {1, 0, 3, 2};
        light = 1.0 + t.aspect * (v1 * t.depthY - v2 * t.depthX);
        if constexpr (kDeform) {
            res.y = static_cast<float>(((i - t.twoA * zhD - t.shearStepX * zgD) * t.aspect + 2.0 * zhD * t.bigY) *
                                       t.zoom);
            res.x = static_cast<float>(((tt - t.twoB * zgD - t.shearStepY * zhD - t.bigX) * t.aspect +
                                        (2.0 * zgD + 1.0) * t.bigX) *
                                       t.zoom);
        }
    } else {
        res.segment = Segment::D;
        const double blur = t.blurLarge;
        res.d = EdgeParameter(v1 / blur + 0.5, 0.5 - (v1 - t.bigY) / blur);
        res.u = EdgeParameter(v3 / blur + 0.5, 0.5 - (v3 - t.bigX) / blur);
        corners = {3, 2, 1, 0};
        light = 1.0 - v1 * t.depthY - v3 * t.depthX;
        if constexpr (kDeform) {
            res.y = static_cast<float>((t.cornerStepY * (zhD + 1.0) + i - t.shearStepX * zgD) * t.zoom);
            res.x = static_cast<float>((t.cornerStepX * (zgD + 1.0) + z + t.shearStepY * zhD) * t.zoom);
        }
    }
    if constexpr (!kDeform) {
        res.x = px;
        res.y = py;
    }

    const double d = res.d;
    const double u = res.u;
    const float side = static_cast<float>(d * u * t.corner[corners[0]] + d * (1.0 - u) * t.corner[corners[1]] +
                                          (1.0 - d) * u * t.corner[corners[2]] +
                                          (1.0 - d) * (1.0 - u) * t.corner[corners[3]]);
    const double lightStored = static_cast<float>(light);

    res.saturationBase = static_cast<float>((lightStored + t.lightOffset + t.sideOffset) * 0.75);
    res.lightFactor = static_cast<float>(lightStored + t.lightOffset + t.exitGain);
    res.sideFactor = static_cast<float>(static_cast<double>(side) + t.sideOffset);
    return res;
}

}  // namespace orlo::engine
