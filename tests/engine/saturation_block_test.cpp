// The vector saturation kernels against AdjustSaturation, pixel for pixel,
// on every path this processor runs: channels over the byte range and beyond
// it (shading pushes them there), greys, and the amounts' whole range.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/saturation.h"
#include "engine/simd/saturation_block.h"

namespace orlo::engine {
namespace {

struct Pixel {
    int32_t r, g, b, amount;
};

std::vector<Pixel> TestPixels() {
    std::vector<Pixel> pixels;
    std::mt19937 rng(20261224);
    const int32_t amounts[] = {kSaturationAmountMin, -99, -37, 0, 1, 55, 100, 333, 2540, kSaturationAmountMax};
    const int32_t edges[] = {-70000, -256, -1, 0, 1, 2, 127, 128, 254, 255, 256, 511, 1022, 1023, 1024, 4095, 70000};
    for (int32_t amount : amounts) {
        for (int32_t r : edges) {
            for (int32_t g : edges) {
                for (int32_t b : {0, 1, 255, 1023, 1024, -1}) pixels.push_back({r, g, b, amount});
            }
        }
    }
    std::uniform_int_distribution<int32_t> byte(0, 255), shaded(-300, 1400);
    std::uniform_int_distribution<int32_t> amount(kSaturationAmountMin, kSaturationAmountMax), small(-100, 300);
    for (int i = 0; i < 200000; ++i) {
        const bool wide = i % 4 == 0;
        pixels.push_back({wide ? shaded(rng) : byte(rng), wide ? shaded(rng) : byte(rng),
                          wide ? shaded(rng) : byte(rng), i % 2 ? amount(rng) : small(rng)});
    }
    return pixels;
}

TEST(SaturationBlock, EveryPathGivesTheChannelsOfAdjustSaturation) {
    const std::vector<Pixel> pixels = TestPixels();
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (int32_t p = 0; p < count; ++p) {
        const SaturateBlockFunction saturate = SaturationBlockFunction(paths[p]);
        for (size_t start = 0; start < pixels.size(); start += kSaturationBlock) {
            alignas(16) int32_t r[kSaturationBlock], g[kSaturationBlock], b[kSaturationBlock], a[kSaturationBlock];
            const int32_t n = static_cast<int32_t>(std::min<size_t>(kSaturationBlock, pixels.size() - start));
            const int32_t padded = (n + 3) & ~3;
            for (int32_t i = 0; i < padded; ++i) {
                const Pixel px = i < n ? pixels[start + i] : Pixel{0, 0, 0, 0};
                r[i] = px.r;
                g[i] = px.g;
                b[i] = px.b;
                a[i] = px.amount;
            }
            for (uint32_t left = saturate(r, g, b, a, padded); left != 0; left &= left - 1) {
                const int i = __builtin_ctz(left);
                AdjustSaturation(r[i], g[i], b[i], a[i]);
            }
            for (int32_t i = 0; i < n; ++i) {
                Pixel want = pixels[start + i];
                AdjustSaturation(want.r, want.g, want.b, want.amount);
                const Pixel& in = pixels[start + i];
                ASSERT_TRUE(r[i] == want.r && g[i] == want.g && b[i] == want.b)
                    << "path " << static_cast<int>(paths[p]) << ": (" << in.r << ", " << in.g << ", " << in.b
                    << ") by " << in.amount << " gave (" << r[i] << ", " << g[i] << ", " << b[i] << "), not ("
                    << want.r << ", " << want.g << ", " << want.b << ")";
            }
        }
    }
}

TEST(SaturationBlock, VectorPathsLeaveNoByteRangeColourToTheScalarStep) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (int32_t p = 1; p < count; ++p) {
        alignas(16) int32_t r[8] = {255, 0, 1, 200, 17, 254, 3, 99}, g[8] = {0, 255, 2, 100, 17, 1, 250, 98};
        alignas(16) int32_t b[8] = {0, 0, 255, 50, 18, 128, 251, 97}, a[8] = {-100, 0, 50, 25400, 7, 100, 1, 300};
        EXPECT_EQ(SaturationBlockFunction(paths[p])(r, g, b, a, 8), 0u) << static_cast<int>(paths[p]);
    }
}

TEST(SaturationBlock, TheWidestPathIsTheBestChoice) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    EXPECT_EQ(paths[0], SimdPath::Scalar);
    EXPECT_EQ(SaturationBlockFunction(SimdPath::Best), SaturationBlockFunction(paths[count - 1]));
#if defined(__SSE2__)
    EXPECT_GE(count, 2);  // every x86 build has its baseline kernel
#endif
}

}  // namespace
}  // namespace orlo::engine
