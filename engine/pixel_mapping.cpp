#include "engine/pixel_mapping.h"

#include <algorithm>
#include <array>

#include "engine/deep_mapping.h"
#include "engine/fixed_point.h"
#include "engine/safe_convert.h"
#include "engine/sampling.h"
#include "engine/saturation.h"
#include "engine/pixel_steps.h"
#include "engine/row_points.h"

namespace orlo::engine {
namespace {

template <int kPlanes>
void WriteColour(uint8_t* out, const EngineColour& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    if constexpr (kPlanes == 4) out[3] = c.a;
}

// A pixel is mapped in three steps: segment shading, picture fetch, then
// shading, saturation and composite.

// The picture under the pixel; s = 0 means the pixel is the background.
struct PixelInput {
    int32_t r, g, b, a, s;
};

template <bool kDeform, bool kAntialias, int kPlanes>
[[gnu::always_inline]] inline PixelInput FetchPixel(const MappingSetup& m, const PointBlock& points, int32_t i,
                                                   int32_t x, int32_t y) {
    PixelInput in{};
    if constexpr (!kDeform) {
        const uint8_t* lut = m.constants.brightnessLut.data();
        const uint8_t* px = m.source + y * m.sourceRowBytes + static_cast<ptrdiff_t>(x) * kPlanes;
        in.r = lut[px[0]];
        in.g = lut[px[1]];
        in.b = lut[px[2]];
        if constexpr (kPlanes == 4) in.a = px[3];
        in.s = m.mask ? m.mask[y * m.maskRowBytes + x] : kChannelMax;
    } else {
        // Wholly outside the picture: the background, unshaded and unsaturated.
        if (points.beyond[i]) return in;
        const PictureSample sample = SampleAtSubpixel<kAntialias, kPlanes>(m, points.subX[i], points.subY[i]);
        if (sample.outside) return in;
        in.r = sample.r;
        in.g = sample.g;
        in.b = sample.b;
        in.a = sample.a;
        in.s = sample.s;
    }
    return in;
}

inline PictureTaps TapsOf(const MappingSetup& m) {
    return {m.source,
            m.constants.brightnessLut.data(),
            m.constants.brightnessBase,
            m.constants.brightnessStep,
            static_cast<int32_t>(m.sourceRowBytes),
            m.planes,
            m.tapWordLimitX,
            m.tapWordLimitY,
            m.brightnessInFloat ? 1 : 0};
}

// The picture under pixels start .. start + n − 1 into block's r, g, b, a and
// coverage: through the block kernel where it can, the rest one by one.
template <bool kDeform, bool kAntialias, int kPlanes>
[[gnu::always_inline]] inline void FetchBlock(const MappingSetup& m, const PictureTaps& taps, const PointBlock& points,
                                              PixelBlock& block, int32_t start, int32_t n, int32_t padded,
                                              int32_t y) {
    const auto fetchOne = [&](int32_t i) {
        const PixelInput input = FetchPixel<kDeform, kAntialias, kPlanes>(m, points, i, start + i, y);
        block.r[i] = input.r;
        block.g[i] = input.g;
        block.b[i] = input.b;
        block.a[i] = input.a;
        block.coverage[i] = input.s;
    };
    if constexpr (kDeform) {
        for (uint32_t left = m.kernels.fetch(points, block, taps, padded); left != 0; left &= left - 1) {
            const int32_t i = __builtin_ctz(left);
            if (i >= n) break;
            fetchOne(i);
        }
    } else {
        (void)taps, (void)padded;
        for (int32_t i = 0; i < n; ++i) fetchOne(i);
    }
}

template <bool kSaturate, int kPlanes>
[[gnu::always_inline]] inline void FinishPixel(const MappingSetup& m, const PixelShade& shade, PixelInput in,
                                              uint8_t* out) {
    if (in.s == 0) {
        // Nothing of the rendered colour survives the composite (ch × 0), so
        // shading and saturation cannot change the background it leaves.
        WriteColour<kPlanes>(out, m.constants.backgroundColor);
        return;
    }
    ShadedColour c = ShadeColour<kPlanes>(m.colours, shade.lf, shade.sf, {in.r, in.g, in.b, in.a});
    if constexpr (kSaturate) AdjustSaturation(c.r, c.g, c.b, shade.amount);
    const ShadedColour bytes = CompositeColour<kPlanes>(m.colours, c, in.s);
    out[0] = static_cast<uint8_t>(bytes.r);
    out[1] = static_cast<uint8_t>(bytes.g);
    out[2] = static_cast<uint8_t>(bytes.b);
    if constexpr (kPlanes == 4) out[3] = static_cast<uint8_t>(bytes.a);
}

// The pixels go in blocks: the pattern points one by one, their segment
// shading through the vector kernel, then the picture fetch and the steps
// after it one by one.
template <bool kAxisAligned, bool kDeform, bool kAntialias, bool kSaturate, int kPlanes>
void MapSpanT(const MappingSetup& m, int32_t y, double rowFraction, int32_t x0, int32_t x1, uint8_t* rowOut) {
    const PictureTaps taps = TapsOf(m);
    ForEachPixelBlock<kAxisAligned>(m, y, rowFraction, x0, x1,
                                    [&](const PointBlock& points, PixelBlock& block, int32_t start, int32_t n,
                                        int32_t padded) {
        FetchBlock<kDeform, kAntialias, kPlanes>(m, taps, points, block, start, n, padded, y);
        for (int32_t i = 0; i < n; ++i) {
            const int32_t x = start + i;
            const PixelShade shade{block.light[i], block.side[i], block.amount[i], 0.0f, 0.0f};
            const PixelInput input{block.r[i], block.g[i], block.b[i], block.a[i], block.coverage[i]};
            FinishPixel<kSaturate, kPlanes>(m, shade, input, rowOut + static_cast<ptrdiff_t>(x) * kPlanes);
        }
    });
}

// With saturation the steps after the picture fetch also go through the
// vector kernels, for the whole block. Each pixel sees the operations of
// FinishPixel in their order.
template <bool kAxisAligned, bool kDeform, bool kAntialias, int kPlanes>
void MapSaturatingSpanT(const MappingSetup& m, int32_t y, double rowFraction, int32_t x0, int32_t x1,
                        uint8_t* rowOut) {
    const PictureTaps taps = TapsOf(m);
    ForEachPixelBlock<kAxisAligned>(m, y, rowFraction, x0, x1,
                                    [&](const PointBlock& points, PixelBlock& block, int32_t start, int32_t n,
                                        int32_t padded) {
        FetchBlock<kDeform, kAntialias, kPlanes>(m, taps, points, block, start, n, padded, y);
        ZeroPaddingLanes(block, n, padded);
        m.kernels.shade(block, m.colours, padded);
        for (uint32_t left = m.kernels.saturate(block, padded); left != 0; left &= left - 1) {
            const int32_t i = __builtin_ctz(left);
            AdjustSaturation(block.r[i], block.g[i], block.b[i], block.amount[i]);
        }
        m.kernels.composite(block, m.colours, padded);
        m.kernels.store(block, kPlanes, rowOut + static_cast<ptrdiff_t>(start) * kPlanes, n);
    });
}

template <bool kAxisAligned, bool kDeform, bool kAntialias, bool kSaturate>
SpanFunction PickPlanes(int32_t planes) {
    if constexpr (kSaturate) {
        return planes == 4 ? &MapSaturatingSpanT<kAxisAligned, kDeform, kAntialias, 4>
                           : &MapSaturatingSpanT<kAxisAligned, kDeform, kAntialias, 3>;
    }
    return planes == 4 ? &MapSpanT<kAxisAligned, kDeform, kAntialias, kSaturate, 4>
                       : &MapSpanT<kAxisAligned, kDeform, kAntialias, kSaturate, 3>;
}

template <bool kAxisAligned, bool kDeform, bool kAntialias>
SpanFunction PickSaturation(bool saturate, int32_t planes) {
    return saturate ? PickPlanes<kAxisAligned, kDeform, kAntialias, true>(planes)
                    : PickPlanes<kAxisAligned, kDeform, kAntialias, false>(planes);
}

template <bool kAxisAligned>
SpanFunction PickDeformation(const RenderConstants& c, int32_t planes) {
    const bool saturate = c.saturationGain != 0.0f;
    // Antialiasing only changes sampled coverage, so without deformation one path serves both.
    if (!c.deformOn) return PickSaturation<kAxisAligned, false, true>(saturate, planes);
    return c.antialiasOn ? PickSaturation<kAxisAligned, true, true>(saturate, planes)
                         : PickSaturation<kAxisAligned, true, false>(saturate, planes);
}

// Rotate at its centre and perspective 0 make e exactly 1, cos 1 and sin 0, so
// the rotated point is (x, y) exactly, as long as the coordinates are exact as
// floats. Wider areas than the column table allows take the rotated path,
// which gives the same pixels.
constexpr int32_t kMaxTableColumns = 1 << 18;
constexpr int32_t kMaxExactFloatCoordinate = 1 << 24;

// The block fetch's brightness, min(base + i × step, 255) truncated as a
// word, against the table.
bool BrightnessTermsGiveTheTable(const RenderConstants& c) {
    for (int i = 0; i < 256; ++i) {
        const double v = c.brightnessBase + static_cast<double>(i) * c.brightnessStep;
        if (!(v > -1.0 && v < 2147483647.0)) return false;
        if (std::min(static_cast<int32_t>(v), kChannelMax) != c.brightnessLut[i]) return false;
    }
    return true;
}

// The same in float: base + i × step, each step rounded to float.
bool BrightnessTermsInFloatGiveTheTable(const RenderConstants& c) {
    const float base = static_cast<float>(c.brightnessBase), step = static_cast<float>(c.brightnessStep);
    for (int i = 0; i < 256; ++i) {
        const float v = base + static_cast<float>(i) * step;
        if (!(v > -1.0f && v < 2147483520.0f)) return false;
        if (std::min(static_cast<int32_t>(v), kChannelMax) != c.brightnessLut[i]) return false;
    }
    return true;
}

bool IsAxisAligned(const RenderConstants& c, const ImageBuffers& b) {
    return c.rotationCos == 1.0f && c.rotationSin == 0.0f && c.perspective == 0.0f && b.width <= kMaxTableColumns &&
           b.height <= kMaxExactFloatCoordinate;
}

}  // namespace

PictureSample SamplePicture(const MappingSetup& setup, float xs, float ys) {
    const bool four = setup.planes == 4;
    if (setup.constants.antialiasOn) return four ? SampleAt<true, 4>(setup, xs, ys) : SampleAt<true, 3>(setup, xs, ys);
    return four ? SampleAt<false, 4>(setup, xs, ys) : SampleAt<false, 3>(setup, xs, ys);
}

MappingSetup PrepareMapping(const RenderConstants& constants, const ImageBuffers& buffers, SimdPath simd) {
    MappingSetup m;
    m.kernels = BlockKernelsFor(simd);
    const auto colour = [](const EngineColour& c) { return std::array<int32_t, 3>{c.r, c.g, c.b}; };
    const std::array<int32_t, 3> shadow = colour(constants.shadowColor), side = colour(constants.sideColor);
    const EngineColour& bg = constants.backgroundColor;
    m.colours = BlockColours{{shadow[0], shadow[1], shadow[2]}, constants.shadowColor.opaque ? 1 : 0,
                             {side[0], side[1], side[2]},       constants.sideColor.opaque ? 1 : 0,
                             {bg.r, bg.g, bg.b, bg.a},          buffers.planes};
    m.constants = constants;
    m.terms = PrepareSegmentTerms(constants.strip);
    m.source = buffers.source;
    m.dest = buffers.dest;
    m.mask = buffers.mask;
    m.planes = buffers.planes;
    m.pixelBytes = buffers.planes * SampleBytes(buffers);
    m.sourceRowBytes = buffers.sourceRowBytes;
    m.destRowBytes = buffers.destRowBytes;
    m.maskRowBytes = buffers.maskRowBytes;
    m.width = buffers.width;
    m.height = buffers.height;
    m.halfWidth = buffers.width / 2;
    m.halfHeight = buffers.height / 2;
    m.insideWidth = std::max(buffers.referenceWidth, 0);
    m.insideHeight = std::max(buffers.referenceHeight, 0);
    // Taps are clamped into the picture; should the picture be described larger
    // than the buffers, they stay inside the buffers as well.
    m.readMaxX = std::max(std::min(buffers.referenceWidth, buffers.width) - 1, 0);
    m.readMaxY = std::max(std::min(buffers.referenceHeight, buffers.height) - 1, 0);
    // Both taps x0 and x0 + 1 inside (x0 + 1 < insideWidth) and readable (x0 + 1 <= readMaxX).
    m.interiorLimitX = std::max(std::min(m.insideWidth - 1, m.readMaxX), 0);
    m.interiorLimitY = std::max(std::min(m.insideHeight - 1, m.readMaxY), 0);

    // The block fetch reads each tap as a word at a 32-bit offset: the
    // buffer's offsets must fit, and with three planes the word of the
    // bottom-right tap reaches the next pixel, so its row may not be the
    // last. It forms the brightness from the table's terms, so they must give
    // the table. A selection is left to the per-pixel fetch.
    const bool wordsFit = buffers.mask == nullptr && buffers.bitsPerSample == 8 && buffers.sourceRowBytes > 0 &&
                          static_cast<int64_t>(buffers.sourceRowBytes) * buffers.height <= INT32_MAX;
    if (wordsFit && BrightnessTermsGiveTheTable(constants)) {
        m.tapWordLimitX = m.interiorLimitX;
        m.tapWordLimitY = buffers.planes == 4 ? m.interiorLimitY : std::max(std::min(m.interiorLimitY, m.readMaxY - 1), 0);
        m.brightnessInFloat = BrightnessTermsInFloatGiveTheTable(constants);
    }

    m.perspective = constants.perspective;
    m.perspectiveY = static_cast<double>(constants.perspective) + 1.0;
    m.rotationCos = constants.rotationCos;
    m.rotationSin = constants.rotationSin;
    m.deformWeight = constants.deformWeight;
    m.deformKeep = 1.0 - static_cast<double>(constants.deformWeight);
    m.saturationGain = constants.saturationGain;
    m.pointShading = PointShading{m.deformKeep, m.deformWeight, m.saturationGain, constants.deformOn ? 1 : 0,
                                  constants.saturationGain != 0.0f ? 1 : 0};
    if (IsAxisAligned(constants, buffers)) {
        const auto width = static_cast<size_t>(buffers.width);
        m.columnM.resize(width);
        m.columnZigzag.resize(width);
        m.columnSyM.resize(width);
        for (int32_t x = 0; x < buffers.width; ++x) {
            const PatternColumn column = MakePatternColumn(static_cast<float>(x), m.terms);
            m.columnM[x] = column.m;
            m.columnZigzag[x] = column.zigzagShift;
            m.columnSyM[x] = column.syM;
        }
        m.span = PickDeformation<true>(constants, buffers.planes);
    } else {
        m.span = PickDeformation<false>(constants, buffers.planes);
    }
    if (buffers.bitsPerSample == 16) PrepareDeepMapping(m, buffers, simd);
    return m;
}

void MapPixel(const MappingSetup& setup, int32_t x, int32_t y, double rowFraction) {
    MapSpan(setup, y, rowFraction, x, x + 1);
}

}  // namespace orlo::engine
