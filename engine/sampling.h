// Bilinear sampling of the picture with 1/64-pixel precision and an edge
// coverage, for renders where the picture follows the strips.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/fixed_point.h"
#include "engine/pixel_mapping.h"
#include "engine/pixel_steps.h"

namespace orlo::engine {
namespace detail {

inline int32_t ClampTap(int32_t v, int32_t maxValue) { return std::max(0, std::min(v, maxValue)); }

}  // namespace detail

// The four taps of a bilinear sample at (xi, yi) in 1/64 pixel: the first
// tap, the weights (kWeightOne in all), and whether all four lie wholly
// inside the picture; when they do not, the weight of the taps that do.
struct BilinearTaps {
    int32_t x0, y0;
    int32_t w00, w10, w01, w11;
    bool interior;
    int32_t coverage;  // of kWeightOne; kWeightOne when interior
};

[[gnu::always_inline]] inline BilinearTaps BilinearTapsAt(const MappingSetup& m, int32_t xi, int32_t yi) {
    BilinearTaps t;
    t.x0 = xi >> kSubpixelShift;  // rounds down
    t.y0 = yi >> kSubpixelShift;
    const int32_t fx = xi & kSubpixelMask;
    const int32_t fy = yi & kSubpixelMask;
    t.w00 = (kSubpixelOne - fx) * (kSubpixelOne - fy);
    t.w10 = fx * (kSubpixelOne - fy);
    t.w01 = (kSubpixelOne - fx) * fy;
    t.w11 = fx * fy;
    t.interior = static_cast<uint32_t>(t.x0) < static_cast<uint32_t>(m.interiorLimitX) &&
                 static_cast<uint32_t>(t.y0) < static_cast<uint32_t>(m.interiorLimitY);
    t.coverage = kWeightOne;
    if (!t.interior) {
        // A tap that needs no clamping is inside; only inside taps count as coverage.
        const bool inX0 = static_cast<uint32_t>(t.x0) < static_cast<uint32_t>(m.insideWidth);
        const bool inX1 = static_cast<uint32_t>(t.x0 + 1) < static_cast<uint32_t>(m.insideWidth);
        const bool inY0 = static_cast<uint32_t>(t.y0) < static_cast<uint32_t>(m.insideHeight);
        const bool inY1 = static_cast<uint32_t>(t.y0 + 1) < static_cast<uint32_t>(m.insideHeight);
        t.coverage = (inX0 && inY0 ? t.w00 : 0) + (inX1 && inY0 ? t.w10 : 0) + (inX0 && inY1 ? t.w01 : 0) +
                     (inX1 && inY1 ? t.w11 : 0);
    }
    return t;
}

// The sample at (xi, yi) in 1/64 pixel.
template <bool kAntialias, int kPlanes>
inline PictureSample SampleAtSubpixel(const MappingSetup& m, int32_t xi, int32_t yi) {
    using detail::ClampTap;
    PictureSample out;
    const BilinearTaps taps = BilinearTapsAt(m, xi, yi);
    const int32_t x0 = taps.x0, y0 = taps.y0;
    const int32_t w00 = taps.w00, w10 = taps.w10, w01 = taps.w01, w11 = taps.w11;

    // Most samples lie wholly inside the picture: full coverage and no tap to
    // clamp, which is what the general branch below gives for them too.
    int32_t c = kChannelMax;
    int32_t cx0 = x0, cx1 = x0 + 1;
    ptrdiff_t row0 = y0, row1 = y0 + 1;
    ptrdiff_t columnStep = kPlanes, rowStep = m.sourceRowBytes;  // from the first tap to its neighbours
    if (!taps.interior) {
        c = taps.coverage * kChannelMax / kWeightOne;
        if (c == 0) {
            out.outside = true;
            return out;
        }
        if constexpr (!kAntialias) c = c >= 128 ? kChannelMax : 0;
        cx0 = ClampTap(x0, m.readMaxX);
        cx1 = ClampTap(x0 + 1, m.readMaxX);
        row0 = ClampTap(y0, m.readMaxY);
        row1 = ClampTap(y0 + 1, m.readMaxY);
        columnStep = static_cast<ptrdiff_t>(cx1 - cx0) * kPlanes;
        rowStep = (row1 - row0) * m.sourceRowBytes;
    }

    const uint8_t* p00 = m.source + row0 * m.sourceRowBytes + static_cast<ptrdiff_t>(cx0) * kPlanes;
    const uint8_t* p10 = p00 + columnStep;
    const uint8_t* p01 = p00 + rowStep;
    const uint8_t* p11 = p01 + columnStep;
    const uint8_t* lut = m.constants.brightnessLut.data();
    // Every term is non-negative, so the shift is the truncating division by 4096.
    out.r = (lut[p00[0]] * w00 + lut[p10[0]] * w10 + lut[p01[0]] * w01 + lut[p11[0]] * w11) >> kWeightShift;
    out.g = (lut[p00[1]] * w00 + lut[p10[1]] * w10 + lut[p01[1]] * w01 + lut[p11[1]] * w11) >> kWeightShift;
    out.b = (lut[p00[2]] * w00 + lut[p10[2]] * w10 + lut[p01[2]] * w01 + lut[p11[2]] * w11) >> kWeightShift;
    if constexpr (kPlanes == 4) {
        out.a = (p00[3] * w00 + p10[3] * w10 + p01[3] * w01 + p11[3] * w11) >> kWeightShift;
    }
    if (m.mask) {
        const uint8_t* m0 = m.mask + row0 * m.maskRowBytes;
        const uint8_t* m1 = m.mask + row1 * m.maskRowBytes;
        const int32_t sum = m0[cx0] * w00 + m0[cx1] * w10 + m1[cx0] * w01 + m1[cx1] * w11;
        out.s = (sum * c / kWeightOne) / kChannelMax;
    } else {
        out.s = c;
    }
    return out;
}

template <bool kAntialias, int kPlanes>
inline PictureSample SampleAt(const MappingSetup& m, float xs, float ys) {
    const SubpixelPosition position = ToSubpixel(xs, ys);
    if (position.beyond) {
        PictureSample out;
        out.outside = true;
        return out;
    }
    return SampleAtSubpixel<kAntialias, kPlanes>(m, position.xi, position.yi);
}

}  // namespace orlo::engine
