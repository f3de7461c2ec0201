// The steps of a pixel around its picture fetch, one pixel at a time: the
// segment shading's factors before it; light and side shading, then
// (pixel_mapping.cpp) saturation, then the composite over the background
// after it. The block kernels (simd/pixel_blocks.h) repeat them several
// pixels at a time, operation for operation.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/fixed_point.h"
#include "engine/safe_convert.h"
#include "engine/saturation.h"
#include "engine/segment.h"
#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {

struct ShadedColour {
    int32_t r, g, b, a;
};

// A NaN factor leaves the pixel unshaded. factor × 4096 is exact in float as in double (a power of two; an overflow
// to infinity is limited like any large value), so no widening is needed.
inline int32_t FactorToWeight(float factor) {
    constexpr float kLimit = static_cast<float>(kFactorLimit);
    const float scaled = factor * static_cast<float>(kWeightOne);
    if (scaled > -kLimit && scaled < kLimit) return static_cast<int32_t>(scaled);
    if (scaled != scaled) return kWeightOne;
    return scaled <= -kLimit ? -kFactorLimit : kFactorLimit;
}

// What the segment shading leaves for the later steps.
struct PixelShade {
    int32_t lf, sf;  // light and side factors in 1/4096
    int32_t amount;  // saturation amount (when saturating)
    float xs, ys;    // picture position to sample (when deforming)
};

// The segment shading of pixel (x, y), whose pattern point's block is found.
template <bool kDeform, bool kSaturate>
[[gnu::always_inline]] inline PixelShade ShadePointStep(const PatternPoint& point, const SegmentTerms& terms,
                                                       const PointShading& k, int32_t x, int32_t y) {
    const SegmentResult seg = ShadePatternPoint<kDeform>(point, terms);
    PixelShade shade;
    shade.lf = FactorToWeight(seg.lightFactor);
    shade.sf = FactorToWeight(seg.sideFactor);
    shade.amount = 0;
    if constexpr (kSaturate) {
        // Formed in double from the widened floats, then truncated.
        const double amount = (1.0 - static_cast<double>(seg.saturationBase)) * k.saturationGain * 100.0;
        shade.amount = TruncateClamped(amount, kSaturationAmountMin, kSaturationAmountMax, 0);
    }
    shade.xs = shade.ys = 0.0f;
    if constexpr (kDeform) {
        shade.xs = static_cast<float>(k.deformKeep * x + k.deformWeight * seg.x);
        shade.ys = static_cast<float>(k.deformKeep * y + k.deformWeight * seg.y);
    }
    return shade;
}

// A sample position in 1/64 pixel, or beyond every picture.
struct SubpixelPosition {
    int32_t xi, yi;
    bool beyond;
};

inline SubpixelPosition ToSubpixel(float xs, float ys) {
    const float xs64 = xs * static_cast<float>(kSubpixelOne);
    const float ys64 = ys * static_cast<float>(kSubpixelOne);
    if (!(xs64 > -kSubpixelLimit && xs64 < kSubpixelLimit && ys64 > -kSubpixelLimit && ys64 < kSubpixelLimit)) {
        return {0, 0, true};
    }
    return {static_cast<int32_t>(xs64), static_cast<int32_t>(ys64), false};
}

inline int32_t Limit255(int32_t v) { return std::clamp(v, 0, kChannelMax); }

// The picture's colour under the light factor lf and the side factor sf
// (1/4096 each).
template <int kPlanes>
[[gnu::always_inline]] inline ShadedColour ShadeColour(const BlockColours& k, int32_t lf, int32_t sf,
                                                       ShadedColour c) {
    if (k.shadowOpaque) {
        c.r = (c.r * lf + k.shadow[0] * (kWeightOne - lf)) / kWeightOne;
        c.g = (c.g * lf + k.shadow[1] * (kWeightOne - lf)) / kWeightOne;
        c.b = (c.b * lf + k.shadow[2] * (kWeightOne - lf)) / kWeightOne;
    }
    if (k.sideOpaque) {
        c.r = (c.r * sf + k.side[0] * (kWeightOne - sf)) / kWeightOne;
        c.g = (c.g * sf + k.side[1] * (kWeightOne - sf)) / kWeightOne;
        c.b = (c.b * sf + k.side[2] * (kWeightOne - sf)) / kWeightOne;
    }
    if constexpr (kPlanes == 4) {
        // A transparent shadow colour fades the picture's transparency instead of tinting.
        if (!k.shadowOpaque) c.a = c.a * lf / kWeightOne;
        if (!k.sideOpaque) c.a = c.a * sf / kWeightOne;
    }
    return c;
}

// The rendered colour over the background by coverage s (1 .. 255): the
// output bytes.
template <int kPlanes>
[[gnu::always_inline]] inline ShadedColour CompositeColour(const BlockColours& k, const ShadedColour& c, int32_t s) {
    if (s == kChannelMax) {
        // All of the rendered colour: the composite below would give the channels unchanged.
        return {Limit255(c.r), Limit255(c.g), Limit255(c.b), kPlanes == 4 ? Limit255(c.a) : 0};
    }
    const int32_t t = kChannelMax - s;
    const int32_t* bg = k.background;
    ShadedColour out;
    out.r = Limit255((c.r * s + bg[0] * t) / kChannelMax);
    out.g = Limit255((c.g * s + bg[1] * t) / kChannelMax);
    out.b = Limit255((c.b * s + bg[2] * t) / kChannelMax);
    out.a = kPlanes == 4 ? Limit255((bg[3] * t + c.a * s) / kChannelMax) : 0;
    return out;
}

}  // namespace orlo::engine
