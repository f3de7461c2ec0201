#include <gtest/gtest.h>

#include <random>

#include "engine/saturation.h"

namespace orlo::engine {
namespace {

struct Rgb {
    int32_t r, g, b;
};

Rgb Adjusted(Rgb c, int32_t amount) {
    AdjustSaturation(c.r, c.g, c.b, amount);
    return c;
}

TEST(AdjustSaturation, GreyStaysGrey) {
    for (int32_t v : {0, 1, 77, 128, 255}) {
        for (int32_t amount : {-100, -30, 0, 50, 400, 25400}) {
            const Rgb out = Adjusted({v, v, v}, amount);
            EXPECT_EQ(out.r, v);
            EXPECT_EQ(out.g, v);
            EXPECT_EQ(out.b, v);
        }
    }
}

TEST(AdjustSaturation, MinusOneHundredRemovesAllColour) {
    const Rgb out = Adjusted({200, 100, 50}, -100);
    EXPECT_EQ(out.r, 200);
    EXPECT_EQ(out.g, 200);
    EXPECT_EQ(out.b, 200);
}

TEST(AdjustSaturation, LargeAmountsSaturateFully) {
    const Rgb out = Adjusted({200, 100, 50}, 1000);
    EXPECT_EQ(out.r, 200);  // value kept
    EXPECT_EQ(out.b, 0);    // the smallest channel goes to 0
    EXPECT_GT(out.g, 0);
    EXPECT_LT(out.g, 200);
}

TEST(AdjustSaturation, HueSectorsKeepTheDominantChannel) {
    const Rgb cases[] = {{200, 60, 20}, {60, 200, 20}, {20, 200, 60}, {20, 60, 200}, {60, 20, 200}, {200, 20, 60}};
    for (const Rgb& c : cases) {
        const Rgb out = Adjusted(c, 50);
        const int32_t v = std::max({c.r, c.g, c.b});
        EXPECT_EQ(std::max({out.r, out.g, out.b}), v);
        // More saturation: the spread grows.
        EXPECT_GE(v - std::min({out.r, out.g, out.b}), v - std::min({c.r, c.g, c.b}) - 1);
    }
}

// The conversion written with plain divisions and branches, as the oracle for
// the table-driven, branch-free form the pixel loop uses.
Rgb ReferenceAdjusted(Rgb c, int32_t amount) {
    const int32_t v = std::max({c.r, c.g, c.b});
    const int32_t n = std::min({c.r, c.g, c.b});
    const int32_t delta = v - n;
    int32_t s = 0, hue = 0;
    if (v != 0 && delta != 0) {
        s = delta * 255 / v;
        const int32_t rc = (v - c.r) * 255 / delta, gc = (v - c.g) * 255 / delta, bc = (v - c.b) * 255 / delta;
        hue = c.r == v ? bc - gc : (c.g == v ? 512 + rc - bc : 1024 + gc - rc);
    }
    s = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(amount + 100) * s / 100, 0, 255));
    if (hue < 0) hue += 1536;
    if (hue >= 1536) hue = 0;
    const int32_t sector = hue / 256, f = hue - 256 * sector;
    const int32_t p = (255 - s) * v / 255;
    const int32_t q = (255 - f * s / 255) * v / 255;
    const int32_t t = (255 - (255 - f) * s / 255) * v / 255;
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void ExpectSameAsReference(Rgb c, int32_t amount) {
    const Rgb got = Adjusted(c, amount);
    const Rgb want = ReferenceAdjusted(c, amount);
    ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
        << "(" << c.r << ", " << c.g << ", " << c.b << ") by " << amount << ": got (" << got.r << ", " << got.g
        << ", " << got.b << "), want (" << want.r << ", " << want.g << ", " << want.b << ")";
}

constexpr int32_t kAmounts[] = {-100, -99, -37, 0, 1, 50, 233, 1000, 25400};

TEST(AdjustSaturation, MatchesThePlainDivisionsOverTheByteRange) {
    for (int32_t r = 0; r < 256; r += 3) {
        for (int32_t g = 0; g < 256; g += 5) {
            for (int32_t b = 0; b < 256; b += 7) {
                for (int32_t amount : kAmounts) ExpectSameAsReference({r, g, b}, amount);
            }
        }
    }
}

// Shading pushes channels beyond 0..255 and below 0; both the table's range
// (up to 1023) and what lies past it must give the plain divisions' result.
TEST(AdjustSaturation, MatchesThePlainDivisionsForShadedChannels) {
    std::mt19937 rng(3);
    const int32_t spans[] = {1024, 1100, 4000, 140000};
    for (int32_t span : spans) {
        for (int i = 0; i < 20000; ++i) {
            const auto channel = [&] { return static_cast<int32_t>(rng() % (2 * span + 1)) - span / 8; };
            ExpectSameAsReference({channel(), channel(), channel()}, kAmounts[rng() % std::size(kAmounts)]);
        }
    }
    for (int32_t v : {1021, 1022, 1023, 1024, 1025}) {
        for (int32_t amount : kAmounts) {
            ExpectSameAsReference({v, 0, v / 2}, amount);
            ExpectSameAsReference({v, v - 1, 1}, amount);
            ExpectSameAsReference({-1, v, 3}, amount);
        }
    }
}

TEST(AdjustSaturation, ChannelsOutsideTheByteRangeStayDefined) {
    const Rgb extremes[] = {{-140000, 3, 139000}, {139000, 139000, -5}, {-7, -7, -9}, {1, -139000, 0}};
    for (const Rgb& c : extremes) {
        for (int32_t amount : {-100, 0, 25400}) Adjusted(c, amount);
    }
}

}  // namespace
}  // namespace orlo::engine
