// The two-pixel bevel around the preview pane and the swatches.
#include <gtest/gtest.h>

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
