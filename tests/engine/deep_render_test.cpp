// Renders of 16-bit samples against the 8-bit render of the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/final_render.h"
#include "engine/region_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::Picture;

// The 16-bit twin of an 8-bit picture: every sample expanded to 0 .. max,
// rows of their own stride.
struct DeepPicture {
    DeepPicture(const Picture& bytes, int32_t max, int32_t rowPadding)
        : width(bytes.width), height(bytes.height), planes(bytes.planes), sampleMax(max) {
        rowBytes = width * planes * 2 + rowPadding;
        source.assign(static_cast<size_t>(rowBytes) * height, 0x5A);
        dest.assign(source.size(), 0xA5);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t i = 0; i < width * planes; ++i) Set(source, y, i, Expand(bytes.source[y * bytes.rowBytes + i]));
        }
        if (!bytes.mask.empty()) {
            maskRowBytes = width * 2 + 6;
            mask.assign(static_cast<size_t>(maskRowBytes) * height, 0);
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const int32_t v = Expand(bytes.mask[y * width + x]);
                    std::memcpy(mask.data() + y * maskRowBytes + x * 2, &v, 2);
                }
            }
        }
    }
    int32_t Expand(uint8_t v) const { return (v * sampleMax + 127) / 255; }
    static void Set(std::vector<uint8_t>& buffer, int32_t offset, int32_t v) {
        const auto word = static_cast<uint16_t>(v);
        std::memcpy(buffer.data() + offset, &word, 2);
    }
    void Set(std::vector<uint8_t>& buffer, int32_t y, int32_t i, int32_t v) const {
        Set(buffer, y * rowBytes + i * 2, v);
    }
    int32_t Get(int32_t y, int32_t i) const {
        uint16_t v;
        std::memcpy(&v, dest.data() + y * rowBytes + i * 2, 2);
        return v;
    }
    ImageBuffers Buffers() {
        ImageBuffers b{};
        b.source = source.data();
        b.dest = dest.data();
        b.mask = mask.empty() ? nullptr : mask.data();
        b.planes = planes;
        b.width = b.referenceWidth = width;
        b.height = b.referenceHeight = height;
        b.sourceRowBytes = b.destRowBytes = rowBytes;
        b.maskRowBytes = maskRowBytes;
        b.bitsPerSample = 16;
        b.sampleMax = sampleMax;
        return b;
    }
    int32_t width, height, planes, sampleMax, rowBytes = 0, maskRowBytes = 0;
    std::vector<uint8_t> source, dest, mask;
};

// Settings as the dialog's controls give them.
Params RandomDialogParams(std::mt19937& rng) {
    Params p{};
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldSpec& f = kSettingsFields[i];
        const auto draw = [&](int32_t low, int32_t high) {
            return low + static_cast<int32_t>(rng() % static_cast<uint32_t>(high - low + 1));
        };
        switch (f.kind) {
            case FieldKind::Number: p[i] = draw(f.low, f.high); break;
            case FieldKind::Pad: p[i] = testing::PadValue(draw(f.low, f.high), draw(f.low, f.high)); break;
            case FieldKind::Selector: p[i] = 2 * draw(0, std::max<int32_t>(f.options, 1) - 1); break;
            case FieldKind::ColorWord: {
                const int32_t source = rng() % 4 == 0 ? testing::kTransparentColour : 0;
                p[i] = source | static_cast<int32_t>(rng() & 0xFFFFFF);
                break;
            }
        }
    }
    return p;
}

// Reduced to 8 bits the 16-bit render is not the 8-bit render within ±1, and
// cannot be without copying its losses: the 8-bit render truncates after each
// of its steps (brightness, light, side, saturation, composite), losing up to
// a level each time, and a shading factor above 1 multiplies the losses
// before it. The 16-bit render keeps those fractions, as it must to keep a
// smooth picture's levels. So the bounds are those losses, as measured with
// a little room: the largest difference, the share of samples within ±1, and
// the mean signed difference (reduced 16-bit minus 8-bit), which stays well
// inside a level: the 8-bit losses push it up, the reduction's own truncation
// (a 16-bit sample a fraction below a level reduces to the level under it)
// pulls it down.
struct Agreement {
    int32_t largest = 0;
    double withinOne = 0;   // share of samples within ±1
    double meanSigned = 0;  // in levels
};

struct AgreementBounds {
    int32_t largest;
    double withinOne;
    double meanLow, meanHigh;
};

// At the presets' shading factors.
constexpr AgreementBounds kPresetBounds{4, 0.85, -0.4, 0.7};
// Far from the presets the factors reach several times 1 and enlarge the
// losses as much.
constexpr AgreementBounds kRandomBounds{8, 0.70, -0.75, 1.0};

void ExpectWithin(const Agreement& a, const AgreementBounds& bounds) {
    EXPECT_LE(a.largest, bounds.largest);
    EXPECT_GE(a.withinOne, bounds.withinOne);
    EXPECT_GE(a.meanSigned, bounds.meanLow);
    EXPECT_LE(a.meanSigned, bounds.meanHigh);
}

struct Shape {
    int32_t planes;
    bool mask;
    float scale;
    int32_t sampleMax;
};

// The 8-bit render against the 16-bit render reduced to 8 bits (truncated, as
// every step of the 8-bit render truncates).
Agreement CompareWithByteRender(const Params& params, const Shape& shape, int32_t threads, SimdPath simd) {
    Picture bytes(53, 41, shape.planes, 3);
    bytes.FillGradient();
    if (shape.mask) {
        bytes.FillMask(0);
        for (int y = 0; y < bytes.height; ++y) {
            for (int x = 0; x < bytes.width; ++x) bytes.mask[y * bytes.width + x] = static_cast<uint8_t>(x * 5 + y * 3);
        }
    }
    DeepPicture deep(bytes, shape.sampleMax, 10);
    const FinalRenderHost host{nullptr, nullptr, nullptr, threads, simd};
    EXPECT_EQ(RenderFinal(params, bytes.Buffers(), shape.scale, host), 0);
    EXPECT_EQ(RenderFinal(params, deep.Buffers(), shape.scale, host), 0);
    Agreement a;
    int64_t withinOne = 0, samples = 0, signedSum = 0;
    for (int32_t y = 0; y < bytes.height; ++y) {
        for (int32_t i = 0; i < bytes.width * bytes.planes; ++i) {
            const int32_t difference = deep.Get(y, i) * 255 / shape.sampleMax - bytes.dest[y * bytes.rowBytes + i];
            a.largest = std::max(a.largest, std::abs(difference));
            if (std::abs(difference) <= 1) ++withinOne;
            signedSum += difference;
            ++samples;
        }
        // The rows' padding is the host's: left alone.
        for (int32_t i = bytes.width * bytes.planes * 2; i < deep.rowBytes; ++i) {
            EXPECT_EQ(deep.dest[y * deep.rowBytes + i], 0xA5);
        }
    }
    a.withinOne = static_cast<double>(withinOne) / static_cast<double>(samples);
    a.meanSigned = static_cast<double>(signedSum) / static_cast<double>(samples);
    return a;
}

const Shape kShapes[] = {{3, false, 1.0f, 32768}, {4, true, 1.5f, 32768}, {3, true, 1.0f, 65535}, {4, false, 2.0f, 65535}};

std::vector<SimdPath> Paths() {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    return {paths, paths + count};
}

TEST(DeepRender, ReducedToBytesItIsTheByteRenderForEveryPreset) {
    for (const SimdPath path : Paths()) {
        for (const auto& preset : BuiltInPresets()) {
            for (const Shape& shape : kShapes) {
                SCOPED_TRACE(::testing::Message() << SimdPathName(path) << ", " << preset.name << ", planes "
                                                  << shape.planes << ", max " << shape.sampleMax);
                ExpectWithin(CompareWithByteRender(preset.params, shape, 1, path), kPresetBounds);
            }
        }
    }
}

TEST(DeepRender, ReducedToBytesItIsTheByteRenderForRandomSettings) {
    for (const SimdPath path : Paths()) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            std::mt19937 rng(seed);
            const Params params = RandomDialogParams(rng);
            const Shape& shape = kShapes[seed % 4];
            SCOPED_TRACE(::testing::Message() << SimdPathName(path) << ", seed " << seed);
            ExpectWithin(CompareWithByteRender(params, shape, 1, path), kRandomBounds);
        }
    }
}

TEST(DeepRender, EveryPathAndThreadCountGivesTheSameSamples) {
    const auto presets = BuiltInPresets();
    // With a selection every sample is fetched one by one; without one, the
    // samples inside the picture go through the paths' block fetch, which
    // with three planes reads a sample past each tap.
    struct Variant {
        int32_t planes;
        bool mask;
    };
    for (const auto& preset : presets) {
        for (const Variant variant : {Variant{4, true}, Variant{3, false}, Variant{4, false}}) {
            Picture bytes(300, 70, variant.planes);
            bytes.FillGradient();
            if (variant.mask) {
                bytes.FillMask(0);
                for (size_t i = 0; i < bytes.mask.size(); ++i) bytes.mask[i] = static_cast<uint8_t>(i * 7);
            }
            std::vector<uint8_t> first;
            for (SimdPath path : Paths()) {
                for (int32_t threads : {1, 3, 6}) {
                    SCOPED_TRACE(::testing::Message() << preset.name << ", path " << static_cast<int>(path) << ", threads "
                                                      << threads << ", planes " << variant.planes << ", mask "
                                                      << variant.mask);
                    DeepPicture deep(bytes, 32768, 2);
                    ASSERT_EQ(RenderFinal(preset.params, deep.Buffers(), 1.0f,
                                          FinalRenderHost{nullptr, nullptr, nullptr, threads, path}),
                              0);
                    if (first.empty()) first = deep.dest;
                    EXPECT_EQ(deep.dest, first);
                    ExpectWithin(CompareWithByteRender(preset.params, {variant.planes, variant.mask, 1.0f, 32768},
                                                       threads, path),
                                 kPresetBounds);
                }
            }
        }
    }
}

// A smooth ramp of 16-bit samples keeps its levels: the filter adds no bands.
TEST(DeepRender, ASmoothGradientKeepsItsLevels) {
    const int32_t width = 2048, height = 8;
    for (const auto& preset : BuiltInPresets()) {
        SCOPED_TRACE(preset.name);
        Picture bytes(width, height, 3);
        DeepPicture deep(bytes, 65535, 0);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const int32_t v = 20000 + x;  // 2048 levels, 8 of them at 8 bits
                for (int32_t c = 0; c < 3; ++c) {
                    deep.Set(deep.source, y, x * 3 + c, v);
                    bytes.source[y * bytes.rowBytes + x * 3 + c] = static_cast<uint8_t>(v * 255 / 65535);
                }
            }
        }
        ASSERT_EQ(testing::RenderQuietly(preset.params, bytes), 0);
        ASSERT_EQ(RenderFinal(preset.params, deep.Buffers(), 1.0f, FinalRenderHost{nullptr, nullptr, nullptr}), 0);
        std::set<int32_t> byteLevels, deepLevels;
        for (int32_t x = 0; x < width; ++x) {
            byteLevels.insert(bytes.dest[4 * bytes.rowBytes + x * 3]);
            deepLevels.insert(deep.Get(4, x * 3));
        }
        EXPECT_GE(deepLevels.size(), 8 * byteLevels.size()) << byteLevels.size() << " levels at 8 bits";
    }
}

TEST(DeepRender, BuffersItCannotUseAreLeftAlone) {
    Picture bytes(20, 10, 3);
    DeepPicture deep(bytes, 32768, 0);
    for (const auto change : {+[](ImageBuffers& b) { b.bitsPerSample = 12; }, +[](ImageBuffers& b) { b.sampleMax = 0; },
                              +[](ImageBuffers& b) { b.sampleMax = 70000; },
                              +[](ImageBuffers& b) { b.sourceRowBytes = b.width * b.planes; }}) {
        ImageBuffers b = deep.Buffers();
        change(b);
        const std::vector<uint8_t> before = deep.dest;
        EXPECT_EQ(RenderFinal(BuiltInPresets()[0].params, b, 1.0f, FinalRenderHost{nullptr, nullptr, nullptr}), 0);
        EXPECT_EQ(deep.dest, before);
    }
}

// Recorded from this build; every build (Linux and Windows, every path)
// must give the same samples: 120 × 90, 16-bit samples with their low bits
// in use, the filter interface's range.
TEST(DeepRender, EveryBuildGivesTheRecordedSamples) {
    const std::map<std::string, uint64_t> recorded = {
        {"BEHIND_BARS", 0x60f5bd56f35416e1ull},
        {"DANCE_FLOOR", 0x5231a7d4412989d7ull},
        {"EMBOSSED_SHEET", 0x21cc1311c2f51c0eull},
        {"HERRING_BONUS", 0x4cb5197f78f785c3ull},
        {"JALOUSIE", 0xa8ecc0e7e2c1a13bull},
        {"PINION_UNION", 0xfc965aa8762a8cd0ull},
        {"SERRATED_RAY", 0xfe2695f0aad01336ull},
        {"TESSELATION", 0xf659c567c942ee0dull}};
    for (const auto& preset : BuiltInPresets()) {
        Picture bytes(120, 90, 4);
        bytes.FillGradient();
        DeepPicture deep(bytes, 32768, 0);
        for (size_t i = 0; i < deep.source.size() / 2; ++i) {
            DeepPicture::Set(deep.source, int32_t(2 * i), (bytes.source[i] * 128 + int32_t(i % 97)) & 0x7FFF);
        }
        ASSERT_EQ(RenderFinal(preset.params, deep.Buffers(), 1.5f, FinalRenderHost{nullptr, nullptr, nullptr}), 0);
        const uint64_t hash = testing::Fnv1a(deep.dest);
        if (!recorded.count(preset.name)) {
            ADD_FAILURE() << "{\"" << preset.name << "\", 0x" << std::hex << hash << "ull},";
            continue;
        }
        EXPECT_EQ(hash, recorded.at(preset.name)) << preset.name;
    }
}

// The zoomed preview of a 16-bit picture: each region's samples are those of
// the whole 16-bit final render, two bytes each, on every path.
TEST(DeepRender, ARegionIsTheCropOfTheWholeRenderInSamplesOfTwoBytes) {
    Picture bytes(211, 157, 4);
    bytes.FillGradient();
    DeepPicture deep(bytes, 32768, 6);
    const Params params = BuiltInPresets()[1].params;
    ASSERT_EQ(RenderFinal(params, deep.Buffers(), 1.5f, FinalRenderHost{nullptr, nullptr, nullptr}), 0);
    SimdPath paths[8];
    const int32_t pathCount = AvailableSimdPaths(paths, 8);
    const ImageRegion regions[] = {{0, 0, 211, 157}, {50, 33, 120, 90}, {210, 156, 1, 1}};
    for (const ImageRegion& r : regions) {
        const int32_t pixelBytes = deep.planes * 2;
        const int32_t rowBytes = r.width * pixelBytes + 4;
        for (int32_t i = 0; i < pathCount; ++i) {
            for (const int32_t threads : {1, 3}) {
                DeepPicture input(bytes, 32768, 6);
                std::vector<uint8_t> out(size_t(rowBytes) * size_t(r.height), 0xEE);
                ASSERT_TRUE(RenderFinalRegion(params, input.Buffers(), 1.5f, r, {out.data(), rowBytes},
                                              {threads, paths[i]}));
                for (int32_t y = 0; y < r.height; ++y) {
                    const uint8_t* got = out.data() + size_t(y) * size_t(rowBytes);
                    const uint8_t* want = deep.dest.data() + size_t(r.top + y) * size_t(deep.rowBytes) +
                                          size_t(r.left) * size_t(pixelBytes);
                    ASSERT_EQ(std::memcmp(got, want, size_t(r.width) * size_t(pixelBytes)), 0)
                        << r.left << "," << r.top << " row " << y << " path " << int(paths[i]) << " threads "
                        << threads;
                    EXPECT_EQ(got[r.width * pixelBytes], 0xEE) << "wrote past the region's row";
                }
            }
        }
    }
}

}  // namespace
}  // namespace orlo::engine
