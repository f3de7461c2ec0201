// The 16-bit block kernels against the scalar steps, pixel for pixel, on
// every path this processor runs: the filter interface's range, a file's and
// an odd one; channels at the range's ends, greys and near-greys, colours
// whose saturation quotients come out whole, the factors' and amounts' whole
// ranges (shading pushes channels far past the range), the background, 3 and
// 4 planes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/deep_steps.h"
#include "engine/simd/deep_blocks.h"

namespace orlo::engine {
namespace {

struct DeepPixel {
    int32_t r, g, b, a, light, side, amount, coverage;
};

std::vector<DeepPixel> TestPixels(int32_t max, std::mt19937& rng) {
    std::vector<DeepPixel> pixels;
    const int32_t weights[] = {-16 * kWeightOne, -5000, -1, 0, 1, 2048, kWeightOne, 4097, 16 * kWeightOne};
    const int32_t coverages[] = {0, 1, max / 2, max - 1, max};
    const int32_t half = max / 2, third = max / 3;
    for (int32_t light : weights) {
        for (int32_t side : weights) {
            for (int32_t coverage : coverages) {
                pixels.push_back({max, 0, 17, max - 5, light, side, 100, coverage});
                pixels.push_back({3, max - 5, max - 4, 0, light, side, kSaturationAmountMin, coverage});
                pixels.push_back({half, half, half, max, light, side, kSaturationAmountMax, coverage});
            }
        }
    }
    std::uniform_int_distribution<int32_t> sample(0, max), weight(-16 * kWeightOne, 16 * kWeightOne),
        nearOne(kWeightOne - 100, kWeightOne), amount(kSaturationAmountMin, kSaturationAmountMax),
        smallAmount(-100, 300), coverage(0, max), step(0, 3);
    for (int i = 0; i < 40000; ++i) {
        DeepPixel p{sample(rng), sample(rng), sample(rng), sample(rng), kWeightOne, kWeightOne, 0, max};
        if (i % 4 == 1) p.g = p.r, p.b = p.r - step(rng);                      // near-greys
        if (i % 4 == 2) p.r = max, p.g = third * step(rng), p.b = 0;            // whole quotients
        if (i % 4 == 3) p.r = 2 * third, p.g = third, p.b = third * step(rng);
        if (i % 3 != 0) p.light = i % 5 ? nearOne(rng) : weight(rng), p.side = i % 7 ? nearOne(rng) : weight(rng);
        p.amount = i % 2 ? amount(rng) : smallAmount(rng);
        if (i % 6 == 0) p.coverage = coverage(rng);
        pixels.push_back(p);
    }
    return pixels;
}

// The block steps as the 16-bit render takes them.
std::vector<int32_t> RunBlocks(const DeepKernels& kernels, const BlockColours& colours, int32_t max,
                               const std::vector<DeepPixel>& pixels) {
    std::vector<int32_t> out;
    for (size_t start = 0; start < pixels.size(); start += kPixelBlock) {
        PixelBlock block{};
        const int32_t n = static_cast<int32_t>(std::min<size_t>(kPixelBlock, pixels.size() - start));
        for (int32_t i = 0; i < n; ++i) {
            const DeepPixel& p = pixels[start + i];
            block.r[i] = p.r, block.g[i] = p.g, block.b[i] = p.b, block.a[i] = p.a;
            block.light[i] = p.light, block.side[i] = p.side, block.amount[i] = p.amount;
            block.coverage[i] = p.coverage;
        }
        const int32_t padded = PaddedCount(n);
        kernels.shade(block, colours, padded);
        for (uint32_t left = kernels.saturate(block, max, padded); left != 0; left &= left - 1) {
            SaturateDeepPixel(block, __builtin_ctz(left), max);
        }
        kernels.composite(block, colours, max, padded);
        for (int32_t i = 0; i < n; ++i) {
            out.insert(out.end(), {block.r[i], block.g[i], block.b[i], colours.planes == 4 ? block.a[i] : 0});
        }
    }
    return out;
}

// The scalar steps one pixel at a time.
std::vector<int32_t> ScalarSteps(const BlockColours& colours, int32_t max, const std::vector<DeepPixel>& pixels) {
    std::vector<int32_t> want;
    for (const DeepPixel& p : pixels) {
        int32_t out[4] = {colours.background[0], colours.background[1], colours.background[2],
                          colours.background[3]};
        if (p.coverage != 0) {
            int64_t c[4] = {p.r, p.g, p.b, p.a};
            colours.planes == 4 ? ShadeDeep<4>(colours, p.light, p.side, c) : ShadeDeep<3>(colours, p.light, p.side, c);
            SaturateDeep(c, p.amount, max);
            colours.planes == 4 ? CompositeDeep<4>(colours, c, p.coverage, max, out)
                                : CompositeDeep<3>(colours, c, p.coverage, max, out);
        }
        want.insert(want.end(), {out[0], out[1], out[2], colours.planes == 4 ? out[3] : 0});
    }
    return want;
}

TEST(DeepBlocks, EveryPathGivesTheSamplesOfTheScalarSteps) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (const int32_t max : {32768, 65535, 1001}) {
        std::mt19937 rng(static_cast<uint32_t>(max));
        const std::vector<DeepPixel> pixels = TestPixels(max, rng);
        const auto at = [max](int32_t byte) { return byte * max / 255; };
        const BlockColours colourSets[] = {
            {{0, 0, 0}, 1, {max, max, max}, 1, {at(10), at(20), at(30), max}, 3},
            {{at(90), at(10), at(200)}, 0, {at(3), at(140), at(77)}, 1, {max, 0, at(128), at(40)}, 4},
            {{at(250), at(250), 1}, 1, {0, 0, 0}, 0, {0, 0, 0, 0}, 4},
            {{1, 2, 3}, 0, {4, 5, 6}, 0, {at(200), at(100), at(50), max}, 3},
        };
        for (const BlockColours& colours : colourSets) {
            const std::vector<int32_t> want = ScalarSteps(colours, max, pixels);
            for (int32_t p = 0; p < count; ++p) {
                const std::vector<int32_t> got = RunBlocks(DeepKernelsFor(paths[p]), colours, max, pixels);
                ASSERT_EQ(got.size(), want.size());
                for (size_t i = 0; i < got.size(); ++i) {
                    const DeepPixel& in = pixels[i / 4];
                    ASSERT_EQ(got[i], want[i]) << SimdPathName(paths[p]) << ", range " << max << ", channel " << i % 4
                                               << " of (" << in.r << ", " << in.g << ", " << in.b << ", " << in.a
                                               << ") light " << in.light << " side " << in.side << " amount "
                                               << in.amount << " coverage " << in.coverage;
                }
            }
        }
    }
}

// The vector saturation keeps what it can: colours within the range are left
// to the scalar step by no path.
TEST(DeepBlocks, VectorSaturationLeavesNoColourWithinTheRangeToTheScalarStep) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (int32_t p = 1; p < count; ++p) {
        PixelBlock block{};
        const int32_t r[8] = {32768, 0, 1, 20000, 17, 32767, 3, 9999}, g[8] = {0, 32768, 2, 10000, 17, 1, 32000, 9998};
        const int32_t b[8] = {0, 0, 32768, 5000, 18, 12800, 32001, 9997}, amount[8] = {-100, 0, 50, 25400, 7, 100, 1, 300};
        for (int i = 0; i < 8; ++i) block.r[i] = r[i], block.g[i] = g[i], block.b[i] = b[i], block.amount[i] = amount[i];
        EXPECT_EQ(DeepKernelsFor(paths[p]).saturate(block, 32768, 8), 0u) << SimdPathName(paths[p]);
    }
}

// Every count of a block, both plane counts, and the bytes past the block's
// pixels left alone: they belong to a span another thread may be writing.
TEST(DeepBlocks, EveryPathStoresTheScalarSamplesAndNothingPastThem) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    PixelBlock block{};
    for (int32_t i = 0; i < kPixelBlock; ++i) {
        block.r[i] = i * 2011, block.g[i] = 65535 - i, block.b[i] = i * 7 + 3, block.a[i] = i == 5 ? 65535 : i * 800;
    }
    constexpr uint8_t kGuard = 0xA5;
    for (int32_t p = 0; p < count; ++p) {
        for (int32_t planes : {3, 4}) {
            for (int32_t n = 0; n <= kPixelBlock; ++n) {
                std::vector<uint8_t> expected(kPixelBlock * 8 + 16, kGuard), got = expected;
                StoreDeepFrom(block, planes, expected.data(), 0, n);
                DeepKernelsFor(paths[p]).store(block, planes, got.data(), n);
                EXPECT_EQ(got, expected) << SimdPathName(paths[p]) << ", " << planes << " planes, " << n;
            }
        }
    }
}

}  // namespace
}  // namespace orlo::engine
