// The vector block kernels against the scalar steps, pixel for pixel, on
// every path this processor runs: channels over the byte range and beyond it
// (shading pushes them there), greys, the factors' and amounts' whole ranges,
// opaque and transparent colours, the background, 3 and 4 planes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/pixel_steps.h"
#include "engine/saturation.h"
#include "engine/simd/pixel_blocks.h"

namespace orlo::engine {
namespace {

struct Pixel {
    int32_t r, g, b, a, light, side, amount, coverage;
};

std::vector<Pixel> TestPixels(std::mt19937& rng) {
    std::vector<Pixel> pixels;
    const int32_t weights[] = {-16 * kWeightOne, -5000, -1, 0, 1, 2048, kWeightOne, 4097, 9999, 16 * kWeightOne};
    const int32_t coverages[] = {0, 1, 128, 254, 255};
    for (int32_t light : weights) {
        for (int32_t side : weights) {
            for (int32_t coverage : coverages) {
                pixels.push_back({255, 0, 17, 200, light, side, 100, coverage});
                pixels.push_back({3, 250, 251, 0, light, side, kSaturationAmountMin, coverage});
                pixels.push_back({128, 128, 128, 255, light, side, kSaturationAmountMax, coverage});
            }
        }
    }
    std::uniform_int_distribution<int32_t> byte(0, 255), weight(-16 * kWeightOne, 16 * kWeightOne),
        nearOne(2000, 6000), amount(kSaturationAmountMin, kSaturationAmountMax), small(-100, 300), coverage(0, 255);
    for (int i = 0; i < 60000; ++i) {
        const bool wide = i % 5 == 0;
        pixels.push_back({byte(rng), byte(rng), byte(rng), byte(rng), wide ? weight(rng) : nearOne(rng),
                          wide ? weight(rng) : nearOne(rng), i % 2 ? amount(rng) : small(rng),
                          i % 3 ? 255 : coverage(rng)});
    }
    return pixels;
}

std::vector<int32_t> RunBlocks(const BlockKernels& kernels, const BlockColours& colours,
                               const std::vector<Pixel>& pixels) {
    std::vector<int32_t> out;
    for (size_t start = 0; start < pixels.size(); start += kPixelBlock) {
        PixelBlock block{};
        const int32_t n = static_cast<int32_t>(std::min<size_t>(kPixelBlock, pixels.size() - start));
        for (int32_t i = 0; i < n; ++i) {
            const Pixel& p = pixels[start + i];
            block.r[i] = p.r, block.g[i] = p.g, block.b[i] = p.b, block.a[i] = p.a;
            block.light[i] = p.light, block.side[i] = p.side, block.amount[i] = p.amount;
            block.coverage[i] = p.coverage;
        }
        const int32_t padded = PaddedCount(n);
        kernels.shade(block, colours, padded);
        for (uint32_t left = kernels.saturate(block, padded); left != 0; left &= left - 1) {
            const int i = __builtin_ctz(left);
            AdjustSaturation(block.r[i], block.g[i], block.b[i], block.amount[i]);
        }
        kernels.composite(block, colours, padded);
        for (int32_t i = 0; i < n; ++i) {
            out.insert(out.end(), {block.r[i], block.g[i], block.b[i], colours.planes == 4 ? block.a[i] : 0});
        }
    }
    return out;
}

TEST(PixelBlocks, EveryPathGivesTheBytesOfTheScalarSteps) {
    std::mt19937 rng(20261224);
    const std::vector<Pixel> pixels = TestPixels(rng);
    const BlockColours colourSets[] = {
        {{0, 0, 0}, 1, {255, 255, 255}, 1, {10, 20, 30, 255}, 3},
        {{90, 10, 200}, 0, {3, 140, 77}, 1, {255, 0, 128, 40}, 4},
        {{250, 250, 1}, 1, {0, 0, 0}, 0, {0, 0, 0, 0}, 4},
        {{1, 2, 3}, 0, {4, 5, 6}, 0, {200, 100, 50, 255}, 3},
    };
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (const BlockColours& colours : colourSets) {
        // The scalar steps as FinishPixel takes them, one pixel at a time.
        std::vector<int32_t> want;
        for (const Pixel& p : pixels) {
            if (p.coverage == 0) {
                const int32_t* bg = colours.background;
                want.insert(want.end(), {bg[0], bg[1], bg[2], colours.planes == 4 ? bg[3] : 0});
                continue;
            }
            ShadedColour c = colours.planes == 4 ? ShadeColour<4>(colours, p.light, p.side, {p.r, p.g, p.b, p.a})
                                                 : ShadeColour<3>(colours, p.light, p.side, {p.r, p.g, p.b, p.a});
            AdjustSaturation(c.r, c.g, c.b, p.amount);
            const ShadedColour bytes = colours.planes == 4 ? CompositeColour<4>(colours, c, p.coverage)
                                                           : CompositeColour<3>(colours, c, p.coverage);
            want.insert(want.end(), {bytes.r, bytes.g, bytes.b, bytes.a});
        }
        for (int32_t p = 0; p < count; ++p) {
            const std::vector<int32_t> got = RunBlocks(BlockKernelsFor(paths[p]), colours, pixels);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                const Pixel& in = pixels[i / 4];
                ASSERT_EQ(got[i], want[i]) << "path " << static_cast<int>(paths[p]) << ", channel " << i % 4
                                           << " of (" << in.r << ", " << in.g << ", " << in.b << ", " << in.a
                                           << ") light " << in.light << " side " << in.side << " amount "
                                           << in.amount << " coverage " << in.coverage;
            }
        }
    }
}

TEST(PixelBlocks, VectorSaturationLeavesNoByteRangeColourToTheScalarStep) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (int32_t p = 1; p < count; ++p) {
        PixelBlock block{};
        const int32_t r[8] = {255, 0, 1, 200, 17, 254, 3, 99}, g[8] = {0, 255, 2, 100, 17, 1, 250, 98};
        const int32_t b[8] = {0, 0, 255, 50, 18, 128, 251, 97}, amount[8] = {-100, 0, 50, 25400, 7, 100, 1, 300};
        for (int i = 0; i < 8; ++i) block.r[i] = r[i], block.g[i] = g[i], block.b[i] = b[i], block.amount[i] = amount[i];
        EXPECT_EQ(BlockKernelsFor(paths[p]).saturate(block, 8), 0u) << static_cast<int>(paths[p]);
    }
}

TEST(PixelBlocks, TheWidestPathIsTheBestChoice) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    EXPECT_EQ(paths[0], SimdPath::Scalar);
    EXPECT_EQ(BlockKernelsFor(SimdPath::Best).saturate, BlockKernelsFor(paths[count - 1]).saturate);
#if defined(__SSE2__)
    EXPECT_GE(count, 2);  // every x86 build has its baseline kernels
#endif
}

}  // namespace
}  // namespace orlo::engine
