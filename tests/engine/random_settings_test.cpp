#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/final_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

// Fields at their full stored width, with the extremes and the dialog's centre
// values drawn often, since that is where degenerate geometry lives.
Params RandomParams(std::mt19937& rng) {
    Params p{};
    for (int i = 0; i < kFieldCount; ++i) {
        const uint32_t max = (1u << kSettingsFields[i].width) - 1u;
        const uint32_t pick = rng() % 8;
        uint32_t v = rng() & max;
        if (pick == 0) v = 0;
        if (pick == 1) v = max;
        if (pick == 2 && kSettingsFields[i].kind == FieldKind::Pad) {
            v = (rng() % 2 ? 25u : (rng() % 2 ? 0u : 127u)) * 128u + (rng() % 2 ? 50u : (rng() % 2 ? 0u : 127u));
        }
        p[i] = static_cast<int32_t>(v);
    }
    return p;
}

constexpr size_t kGuard = 64;
constexpr uint8_t kGuardByte = 0xC3;

struct Case {
    int32_t planes;
    bool mask;
    int32_t rowPadding;
    float scale;
};

TEST(RandomSettings, AnyBlockRendersWithinItsBuffers) {
    const Case cases[] = {{3, false, 0, 1.0f}, {4, true, 3, 1.0f}, {3, true, 1, 12.0f}, {4, false, 0, 2.5f}};
    const int32_t width = 23, height = 35;  // one checkpoint row
    for (uint32_t seed = 1; seed <= 250; ++seed) {
        std::mt19937 rng(seed);
        const Params params = RandomParams(rng);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", planes " << c.planes << ", mask " << c.mask
                                              << ", scale " << c.scale);
            const int32_t rowBytes = width * c.planes + c.rowPadding;
            const size_t size = static_cast<size_t>(rowBytes) * height;
            std::vector<uint8_t> source(size);
            for (auto& byte : source) byte = static_cast<uint8_t>(rng());
            std::vector<uint8_t> mask;
            if (c.mask) {
                mask.resize(static_cast<size_t>(width) * height);
                for (auto& byte : mask) byte = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
            }
            std::vector<uint8_t> dest(size + 2 * kGuard, kGuardByte);

            ImageBuffers b{};
            b.source = source.data();
            b.dest = dest.data() + kGuard;
            b.mask = c.mask ? mask.data() : nullptr;
            b.planes = c.planes;
            b.width = width;
            b.height = height;
            b.sourceRowBytes = b.destRowBytes = rowBytes;
            b.maskRowBytes = width;
            b.referenceWidth = width;
            b.referenceHeight = height;
            ASSERT_EQ(RenderFinal(params, b, c.scale, FinalRenderHost{nullptr, nullptr, nullptr}), 0);

            for (size_t i = 0; i < kGuard; ++i) {
                ASSERT_EQ(dest[i], kGuardByte) << "before dest, byte " << i;
                ASSERT_EQ(dest[kGuard + size + i], kGuardByte) << "after dest, byte " << i;
            }
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t i = width * c.planes; i < rowBytes; ++i) {
                    ASSERT_EQ(dest[kGuard + y * rowBytes + i], kGuardByte) << "row padding " << y;
                }
            }
        }
    }
}

// A description of the picture larger than the buffers must not lead the
// sampler out of them.
TEST(RandomSettings, PictureDescribedLargerThanTheBuffersIsNotReadBeyondThem) {
    std::mt19937 rng(77);
    for (int round = 0; round < 40; ++round) {
        Params params = RandomParams(rng);
        params[field::kBackgroundDeformation] = 100;
        const int32_t width = 11, height = 9;
        std::vector<uint8_t> source(width * height * 3, 90);
        std::vector<uint8_t> dest(width * height * 3, 0);
        const ImageBuffers b{.source = source.data(), .dest = dest.data(), .mask = nullptr, .planes = 3,
                             .width = width, .height = height, .sourceRowBytes = width * 3,
                             .destRowBytes = width * 3, .maskRowBytes = width, .referenceWidth = 4000,
                             .referenceHeight = 3000};
        ASSERT_EQ(RenderFinal(params, b, 1.0f, FinalRenderHost{nullptr, nullptr, nullptr}), 0) << round;
    }
}

}  // namespace
}  // namespace orlo::engine
