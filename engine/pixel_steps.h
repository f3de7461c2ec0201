// The steps of a pixel after its picture fetch, one pixel at a time: light
// and side shading, then (pixel_mapping.cpp) saturation, then the composite
// over the background. The block kernels (simd/pixel_blocks.h) repeat them
// four pixels at a time, operation for operation.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/fixed_point.h"
#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {

struct ShadedColour {
    int32_t r, g, b, a;
};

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
