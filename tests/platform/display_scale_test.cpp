// The one rounding of every scaled layout: half up, the same for a
// coordinate wherever it occurs, so that rectangles that touch at 100 % touch
// at every scale and a rectangle's pixels are the same for paint and hit test.
#include <gtest/gtest.h>

#include "platform/display_scale.h"

namespace orlo::platform {
namespace {

TEST(DisplayScale, LengthsAreRoundedHalfUpAtEveryDensity) {
    struct Case {
        int32_t dpi, value, scaled;
    } cases[] = {
        {96, 0, 0},     {96, 13, 13},    {96, -7, -7},    {96, 652, 652},
        {144, 1, 2},    {144, 3, 5},     {144, 9, 14},    {144, 652, 978},  {144, 544, 816},
        {144, -1, -1},  {144, -3, -4},   // −1.5 rounds up to −1, −4.5 to −4
        {120, 13, 16},  {120, 2, 3},     // 16.25, 2.5
        {192, 9, 18},   {192, 652, 1304}, {192, -5, -10},
        {288, 13, 39},  {168, 500, 875},
        {72, 40, 40},   {400, 40, 120},  // kept within 100 % .. 300 %
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayScale(c.dpi).Scaled(c.value), c.scaled) << c.dpi << " dpi, " << c.value;
    }
    EXPECT_TRUE(DisplayScale().IsUnity());
    EXPECT_EQ(DisplayScale(40).Dpi(), 96);
    EXPECT_DOUBLE_EQ(DisplayScale(144).Factor(), 1.5);
}

// A pointer's travel in pixels read back as 100 % units: what a drag of a
// scaled length comes back as, so that a value set at one scale is the same
// number at every other.
TEST(DisplayScale, UnscaledTakesEveryScaledLengthBackToItself) {
    for (int32_t dpi = 96; dpi <= 288; dpi += 12) {
        const DisplayScale scale(dpi);
        for (int32_t value = -300; value <= 300; ++value)
            ASSERT_EQ(scale.Unscaled(scale.Scaled(value)), value) << dpi << " dpi, " << value;
    }
    EXPECT_EQ(DisplayScale(192).Unscaled(3), 2);   // 1.5 rounds up
    EXPECT_EQ(DisplayScale(192).Unscaled(-3), -1);  // -1.5 rounds up too
    EXPECT_EQ(DisplayScale(144).Unscaled(10), 7);   // 6.67
}

TEST(DisplayScale, RectanglesThatTouchKeepTouchingAndNeverOverlap) {
    for (int32_t dpi = 96; dpi <= 288; dpi += 4) {
        const DisplayScale scale(dpi);
        for (int32_t x = -20; x < 60; ++x) {
            const Rect left = scale.Scaled(Rect{x - 7, 0, x, 5});
            const Rect right = scale.Scaled(Rect{x, 0, x + 3, 5});
            ASSERT_EQ(left.right, right.left) << dpi << " dpi at " << x;
            ASSERT_GE(right.Width(), 3) << "never smaller than at 100 %";
        }
    }
}

}  // namespace
}  // namespace orlo::platform
