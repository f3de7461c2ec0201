// The two-pixel bevel around the preview pane and the swatches.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/bevel.h"
#include "tests/controls/control_fixture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

bool OnRing(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const bool within = x >= left && x <= right && y >= top && y <= bottom;
    return within && (x == left || x == right || y == top || y == bottom);
}

TEST(DrawBevelFrame, BlackOutsideCreamInsideOnAllFourSides) {
    Canvas canvas(40, 30);
    canvas.Fill(kMarker);
    const pf::Rect framed{10, 8, 25, 19};
    DrawBevelFrame(canvas.dc, framed);
    EXPECT_TRUE(AllPixels(canvas, {0, 0, 40, 30}, [&](int32_t x, int32_t y) {
        if (OnRing(x, y, framed.left - 2, framed.top - 2, framed.right + 1, framed.bottom + 1))
            return kBevelDark;
        if (OnRing(x, y, framed.left - 1, framed.top - 1, framed.right, framed.bottom))
            return kBevelLight;
        return kMarker;  // the framed rectangle itself stays as it was
    }));
}

// At a scale each ring is as thick as a 100 % pixel becomes, and the frame is
// the 100 % frame enlarged: every pixel the colour of the 100 % pixel it
// stands for around the 100 % rectangle.
TEST(DrawBevelFrame, AtAScaleEachRingIsAsThickAsAPixelBecomes) {
    const pf::Rect at100{6, 5, 14, 11};
    Canvas small(30, 25);
    small.Fill(kMarker);
    DrawBevelFrame(small.dc, at100);
    for (const int32_t dpi : {144, 192, 288}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        const pf::DisplayScale scale(dpi);
        const int32_t t = scale.Scaled(1);
        const pf::Rect framed{20, 18, 20 + scale.Scaled(8), 18 + scale.Scaled(6)};
        Canvas large(120, 100);
        large.Fill(kMarker);
        DrawBevelFrame(large.dc, framed, scale);
        // The pixel of the 100 % frame a pixel stands for, along one axis.
        const auto at = [t](int32_t v, int32_t low, int32_t high, int32_t low100, int32_t high100) {
            if (v < low) return low100 - 1 - (low - 1 - v) / t;
            if (v >= high) return high100 + (v - high) / t;
            return low100 + std::min(v - low, high100 - 1 - low100);
        };
        // Three rings' width around: the frame and a ring of what it leaves alone.
        const pf::Rect around{framed.left - 3 * t, framed.top - 3 * t, framed.right + 3 * t, framed.bottom + 3 * t};
        EXPECT_TRUE(AllPixels(large, around, [&](int32_t x, int32_t y) {
            return small.At(at(x, framed.left, framed.right, at100.left, at100.right),
                            at(y, framed.top, framed.bottom, at100.top, at100.bottom));
        }));
    }
    Canvas same(30, 25);
    same.Fill(kMarker);
    DrawBevelFrame(same.dc, at100, pf::DisplayScale());
    EXPECT_TRUE(AllPixels(same, {0, 0, 30, 25}, [&](int32_t x, int32_t y) { return small.At(x, y); }));
}

TEST(BevelLine, StepsAlongTheLongerAxisInPairsAndExcludesTheEnd) {
    Canvas canvas(20, 20);
    canvas.Fill(kMarker);
    // Shallow: x from 2 to 9, y = 3 + (2 * 4 * (x - 2) / 8) / 2.
    BevelLine(canvas.dc, 2, 3, 10, 7, BevelStyle::DarkOutside);
    for (int32_t x = 2; x < 10; ++x) {
        const int32_t y = 3 + (x - 2) / 2;
        EXPECT_EQ(canvas.At(x, y), kBevelDark) << x;
        EXPECT_EQ(canvas.At(x, y + 1), kBevelLight) << x;
    }
    EXPECT_EQ(canvas.At(10, 7), kMarker);

    // Steep, light outside: the pair lies across, light first.
    BevelLine(canvas.dc, 15, 2, 15, 6, BevelStyle::LightOutside);
    for (int32_t y = 2; y < 6; ++y) {
        EXPECT_EQ(canvas.At(15, y), kBevelLight) << y;
        EXPECT_EQ(canvas.At(16, y), kBevelDark) << y;
    }
    EXPECT_EQ(canvas.At(15, 6), kMarker);
}

TEST(BevelLine, BackwardsOrEmptyLinesDrawNothing) {
    Canvas canvas(20, 20);
    canvas.Fill(kMarker);
    BevelLine(canvas.dc, 10, 5, 2, 5, BevelStyle::DarkOutside);
    BevelLine(canvas.dc, 5, 10, 5, 2, BevelStyle::DarkOutside);
    BevelLine(canvas.dc, 5, 5, 5, 5, BevelStyle::DarkOutside);
    EXPECT_TRUE(AllPixels(canvas, {0, 0, 20, 20}, [](int32_t, int32_t) { return kMarker; }));
}

}  // namespace
}  // namespace orlo::test
