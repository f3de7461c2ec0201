#include <gtest/gtest.h>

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

TEST(AdjustSaturation, ChannelsOutsideTheByteRangeStayDefined) {
    const Rgb extremes[] = {{-140000, 3, 139000}, {139000, 139000, -5}, {-7, -7, -9}, {1, -139000, 0}};
    for (const Rgb& c : extremes) {
        for (int32_t amount : {-100, 0, 25400}) Adjusted(c, amount);
    }
}

}  // namespace
}  // namespace orlo::engine
