#include "engine/deep_mapping.h"

#include <algorithm>
#include <cstring>

#include "engine/deep_steps.h"
#include "engine/fixed_point.h"
#include "engine/pixel_mapping.h"
#include "engine/pixel_steps.h"
#include "engine/row_points.h"
#include "engine/sampling.h"
#include "engine/saturation.h"

namespace orlo::engine {
namespace {

constexpr int32_t kSampleBytes = 2;

// A 16-bit sample, limited to the full value: a host's samples above it
// (a PNG's 65535 read into a range of 32768 cannot happen, but a buffer of
// another host may hold anything) count as full.
[[gnu::always_inline]] inline int32_t ReadSample(const uint8_t* p, int32_t index, int32_t sampleMax) {
    uint16_t v;
    std::memcpy(&v, p + static_cast<ptrdiff_t>(index) * kSampleBytes, sizeof v);
    return std::min<int32_t>(v, sampleMax);
}

[[gnu::always_inline]] inline void WriteSample(uint8_t* p, int32_t index, int32_t v) {
    const auto word = static_cast<uint16_t>(v);
    std::memcpy(p + static_cast<ptrdiff_t>(index) * kSampleBytes, &word, sizeof word);
}

// The full sample value: a constant for the two ranges hosts use (the
// divisions by it become multiplications), else the render's own.
template <int32_t kMax>
[[gnu::always_inline]] inline int32_t FullSample(const MappingSetup& m) {
    if constexpr (kMax != 0) {
        (void)m;
        return kMax;
    } else {
        return m.deep.sampleMax;
    }
}

struct DeepInput {
    int32_t r = 0, g = 0, b = 0, a = 0, s = 0;  // s = 0: the background
};

// The bilinear sample of SampleAtSubpixel on 16-bit samples; the weights
// and the inside test are the 8-bit render's, the coverage is on 0 .. max.
template <bool kAntialias, int kPlanes, int32_t kMax>
[[gnu::always_inline]] inline DeepInput SampleDeep(const MappingSetup& m, int32_t xi, int32_t yi) {
    const int32_t max = FullSample<kMax>(m);
    DeepInput out;
    const BilinearTaps taps = BilinearTapsAt(m, xi, yi);
    const int32_t x0 = taps.x0, y0 = taps.y0;
    const int32_t w00 = taps.w00, w10 = taps.w10, w01 = taps.w01, w11 = taps.w11;

    int32_t c = max;
    int32_t cx0 = x0, cx1 = x0 + 1;
    ptrdiff_t row0 = y0, row1 = y0 + 1;
    if (!taps.interior) {
        const int32_t coverage = taps.coverage;
        if constexpr (kAntialias) {
            c = coverage * max / kWeightOne;
            if (c == 0) return out;
        } else {
            // Without antialiasing an edge pixel is in or out by the 8-bit render's rule.
            const int32_t byteCoverage = coverage * kChannelMax / kWeightOne;
            if (byteCoverage == 0) return out;
            c = byteCoverage >= 128 ? max : 0;
        }
        cx0 = std::clamp(x0, 0, m.readMaxX);
        cx1 = std::clamp(x0 + 1, 0, m.readMaxX);
        row0 = std::clamp(y0, 0, m.readMaxY);
        row1 = std::clamp(y0 + 1, 0, m.readMaxY);
    }

    const auto pixel = [&](ptrdiff_t row, int32_t column) {
        return m.source + row * m.sourceRowBytes + static_cast<ptrdiff_t>(column) * kPlanes * kSampleBytes;
    };
    const uint8_t* p00 = pixel(row0, cx0);
    const uint8_t* p10 = pixel(row0, cx1);
    const uint8_t* p01 = pixel(row1, cx0);
    const uint8_t* p11 = pixel(row1, cx1);
    const uint16_t* lut = m.deep.brightness.data();
    // At most 65535 × 4096 per sum: inside 32 bits. The brightness is a
    // straight line over the samples, so the blend of the taps' brightness
    // is the brightness of their blend; one table look-up serves the four.
    const auto blend = [&](int32_t plane) {
        return (ReadSample(p00, plane, max) * w00 + ReadSample(p10, plane, max) * w10 +
                ReadSample(p01, plane, max) * w01 + ReadSample(p11, plane, max) * w11) >>
               kWeightShift;
    };
    out.r = lut[blend(0)];
    out.g = lut[blend(1)];
    out.b = lut[blend(2)];
    if constexpr (kPlanes == 4) {
        out.a = (ReadSample(p00, 3, max) * w00 + ReadSample(p10, 3, max) * w10 + ReadSample(p01, 3, max) * w01 +
                 ReadSample(p11, 3, max) * w11) >>
                kWeightShift;
    }
    if (m.mask) {
        const uint8_t* m0 = m.mask + row0 * m.maskRowBytes;
        const uint8_t* m1 = m.mask + row1 * m.maskRowBytes;
        const int64_t sum = static_cast<int64_t>(ReadSample(m0, cx0, max)) * w00 + ReadSample(m0, cx1, max) * w10 +
                            ReadSample(m1, cx0, max) * w01 + ReadSample(m1, cx1, max) * w11;
        out.s = static_cast<int32_t>((sum * c / kWeightOne) / max);
    } else {
        out.s = c;
    }
    return out;
}

template <bool kDeform, bool kAntialias, int kPlanes, int32_t kMax>
[[gnu::always_inline]] inline DeepInput FetchDeep(const MappingSetup& m, const PointBlock& points, int32_t i,
                                                 int32_t x, int32_t y) {
    const int32_t max = FullSample<kMax>(m);
    if constexpr (!kDeform) {
        DeepInput in;
        const uint16_t* lut = m.deep.brightness.data();
        const uint8_t* px = m.source + y * m.sourceRowBytes + static_cast<ptrdiff_t>(x) * kPlanes * kSampleBytes;
        in.r = lut[ReadSample(px, 0, max)];
        in.g = lut[ReadSample(px, 1, max)];
        in.b = lut[ReadSample(px, 2, max)];
        if constexpr (kPlanes == 4) in.a = ReadSample(px, 3, max);
        in.s = m.mask ? ReadSample(m.mask + y * m.maskRowBytes, x, max) : max;
        return in;
    } else {
        if (points.beyond[i]) return {};
        return SampleDeep<kAntialias, kPlanes, kMax>(m, points.subX[i], points.subY[i]);
    }
}

inline DeepTaps TapsOf(const MappingSetup& m) {
    return {m.source,
            static_cast<int32_t>(m.sourceRowBytes),
            m.planes,
            m.deep.tapLimitX,
            m.deep.tapLimitY,
            m.deep.sampleMax,
            m.deep.brightnessOffset,
            m.deep.brightnessSlope};
}

// The 8-bit render's block loop on 16-bit samples: the picture fetch through
// the block kernel where it can (the rest one by one), then shading,
// saturation, composite and store through the kernels, for the whole block.
// Each pixel sees the operations of the scalar steps in their order; a pixel
// of coverage 0 is the background, unshaded and unsaturated.
template <bool kAxisAligned, bool kDeform, bool kAntialias, bool kSaturate, int kPlanes, int32_t kMax>
void MapDeepSpanT(const MappingSetup& m, int32_t y, double rowFraction, int32_t x0, int32_t x1, uint8_t* rowOut) {
    const DeepTaps taps = TapsOf(m);
    const DeepKernels& kernels = m.deep.kernels;
    const int32_t max = FullSample<kMax>(m);
    ForEachPixelBlock<kAxisAligned>(m, y, rowFraction, x0, x1,
                                    [&](const PointBlock& points, PixelBlock& block, int32_t start, int32_t n,
                                        int32_t padded) {
        const auto fetchOne = [&](int32_t i) {
            const DeepInput in = FetchDeep<kDeform, kAntialias, kPlanes, kMax>(m, points, i, start + i, y);
            block.r[i] = in.r;
            block.g[i] = in.g;
            block.b[i] = in.b;
            block.a[i] = in.a;
            block.coverage[i] = in.s;
        };
        if constexpr (kDeform) {
            for (uint32_t left = kernels.fetch(points, block, taps, padded); left != 0; left &= left - 1) {
                const int32_t i = __builtin_ctz(left);
                if (i >= n) break;
                fetchOne(i);
            }
        } else {
            for (int32_t i = 0; i < n; ++i) fetchOne(i);
        }
        ZeroPaddingLanes(block, n, padded);
        kernels.shade(block, m.deep.colours, padded);
        if constexpr (kSaturate) {
            for (uint32_t left = kernels.saturate(block, max, padded); left != 0; left &= left - 1) {
                SaturateDeepPixel(block, __builtin_ctz(left), max);
            }
        }
        kernels.composite(block, m.deep.colours, max, padded);
        kernels.store(block, kPlanes, rowOut + static_cast<ptrdiff_t>(start) * kPlanes * kSampleBytes, n);
    });
}

template <bool kAxisAligned, bool kDeform, bool kAntialias, bool kSaturate, int32_t kMax>
SpanFunction PickDeepPlanesFor(int32_t planes) {
    return planes == 4 ? &MapDeepSpanT<kAxisAligned, kDeform, kAntialias, kSaturate, 4, kMax>
                       : &MapDeepSpanT<kAxisAligned, kDeform, kAntialias, kSaturate, 3, kMax>;
}

// The filter interface's range, a file's, or any other.
template <bool kAxisAligned, bool kDeform, bool kAntialias, bool kSaturate>
SpanFunction PickDeepPlanes(int32_t planes, int32_t sampleMax) {
    if (sampleMax == 32768) return PickDeepPlanesFor<kAxisAligned, kDeform, kAntialias, kSaturate, 32768>(planes);
    if (sampleMax == 65535) return PickDeepPlanesFor<kAxisAligned, kDeform, kAntialias, kSaturate, 65535>(planes);
    return PickDeepPlanesFor<kAxisAligned, kDeform, kAntialias, kSaturate, 0>(planes);
}

template <bool kAxisAligned, bool kDeform, bool kAntialias>
SpanFunction PickDeepSaturation(bool saturate, int32_t planes, int32_t sampleMax) {
    return saturate ? PickDeepPlanes<kAxisAligned, kDeform, kAntialias, true>(planes, sampleMax)
                    : PickDeepPlanes<kAxisAligned, kDeform, kAntialias, false>(planes, sampleMax);
}

template <bool kAxisAligned>
SpanFunction PickDeepSpan(const RenderConstants& c, int32_t planes, int32_t sampleMax) {
    const bool saturate = c.saturationGain != 0.0f;
    if (!c.deformOn) return PickDeepSaturation<kAxisAligned, false, true>(saturate, planes, sampleMax);
    return c.antialiasOn ? PickDeepSaturation<kAxisAligned, true, true>(saturate, planes, sampleMax)
                         : PickDeepSaturation<kAxisAligned, true, false>(saturate, planes, sampleMax);
}

// The 8-bit table's rule, min(base + i × step, 255) for a byte i, at the
// sample resolution: the sample j stands for the byte j × 255 / max, and the
// result is carried to 0 .. max, rounded rather than truncated, since the
// fraction the 8-bit table drops is a level of its own here.
void BuildDeepBrightness(const RenderConstants& c, int32_t max, std::vector<uint16_t>& table) {
    table.resize(static_cast<size_t>(max) + 1);
    const double toSamples = static_cast<double>(max) / kChannelMax;
    for (int32_t j = 0; j <= max; ++j) {
        const double byteValue = c.brightnessBase + static_cast<double>(j) / toSamples * c.brightnessStep;
        const double v = byteValue * toSamples + 0.5;
        table[static_cast<size_t>(j)] = static_cast<uint16_t>(std::clamp(v, 0.0, static_cast<double>(max)));
    }
}

// Whether the table's line in the block fetch's form, base × (max / 255) +
// 0.5 + j × step, limited and truncated, gives every entry: it differs from
// the table's own evaluation only in the last bits of the doubles, which
// matters only for an entry whose value lies that close to an integer.
bool BrightnessTermsGiveTheDeepTable(const std::vector<uint16_t>& table, int32_t max, double offset, double slope) {
    for (int32_t j = 0; j <= max; ++j) {
        const double v = offset + static_cast<double>(j) * slope;
        if (!(v > -1.0 && v < 1e9)) return false;
        const double limited = std::min(std::max(v, 0.0), static_cast<double>(max));
        if (static_cast<uint16_t>(limited) != table[static_cast<size_t>(j)]) return false;
    }
    return true;
}

}  // namespace

void PrepareDeepMapping(MappingSetup& m, const ImageBuffers& buffers, SimdPath simd) {
    const int32_t max = buffers.sampleMax;
    const RenderConstants& c = m.constants;
    m.deep.sampleMax = max;
    BuildDeepBrightness(c, max, m.deep.brightness);
    m.deep.brightnessOffset = c.brightnessBase * (static_cast<double>(max) / kChannelMax) + 0.5;
    m.deep.brightnessSlope = c.brightnessStep;
    const auto expand = [max](uint8_t byte) { return ExpandSample(byte, max); };
    const EngineColour &shadow = c.shadowColor, &side = c.sideColor, &bg = c.backgroundColor;
    m.deep.colours = BlockColours{{expand(shadow.r), expand(shadow.g), expand(shadow.b)}, shadow.opaque ? 1 : 0,
                                  {expand(side.r), expand(side.g), expand(side.b)},       side.opaque ? 1 : 0,
                                  {expand(bg.r), expand(bg.g), expand(bg.b), expand(bg.a)}, buffers.planes};
    m.deep.kernels = DeepKernelsFor(simd);
    // The 8-bit block fetch reads bytes; the 16-bit one reads each tap as 8
    // bytes at a 32-bit offset, which must fit, and with three planes those
    // of the bottom-right tap reach the next pixel, so its row may not be the
    // last. It forms the brightness from the table's line, which must give
    // the table. A selection is left to the per-pixel fetch.
    m.tapWordLimitX = m.tapWordLimitY = 0;
    m.deep.tapLimitX = m.deep.tapLimitY = 0;
    const bool wordsFit = buffers.mask == nullptr && buffers.sourceRowBytes > 0 &&
                          static_cast<int64_t>(buffers.sourceRowBytes) * buffers.height <= INT32_MAX;
    if (wordsFit &&
        BrightnessTermsGiveTheDeepTable(m.deep.brightness, max, m.deep.brightnessOffset, m.deep.brightnessSlope)) {
        m.deep.tapLimitX = m.interiorLimitX;
        m.deep.tapLimitY =
            buffers.planes == 4 ? m.interiorLimitY : std::max(std::min(m.interiorLimitY, m.readMaxY - 1), 0);
    }
    m.span = m.columnM.empty() ? PickDeepSpan<false>(c, buffers.planes, max) : PickDeepSpan<true>(c, buffers.planes, max);
}

}  // namespace orlo::engine
