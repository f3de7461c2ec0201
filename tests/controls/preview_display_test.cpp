// What the pane puts on the screen: the render's output converted once into
// 24-bit display rows, the fill colour around the reduced picture, the pane's
// size and the meter's text.
#include <gtest/gtest.h>

#include <vector>

#include "controls/display_conversion.h"
#include "controls/preview_control.h"

namespace orlo {
namespace {

constexpr int32_t kRowWidth = 8, kRows = 8;

struct Bgr {
    uint8_t b, g, r;
    bool operator==(const Bgr&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Bgr& p) {
    return out << "(b " << int(p.b) << ", g " << int(p.g) << ", r " << int(p.r) << ")";
}

Bgr DisplayPixel(const std::vector<uint8_t>& pixels, int32_t x, int32_t y) {
    const size_t at = (size_t(y) * kRowWidth + size_t(x)) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

constexpr Bgr kFill{0xCB, 0xD9, 0xE3};

TEST(ConvertForDisplay, ThreePlanesSwapRedAndBlueInsideAndFillOutside) {
    std::vector<uint8_t> pixels(size_t(3) * kRowWidth * kRows);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i);
    const std::vector<uint8_t> output = pixels;
    ASSERT_TRUE(ConvertForDisplay(pixels, {3, kRowWidth, kRows, 5, 3, kPaneFillColor}));
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kRowWidth; ++x) {
            const size_t at = (size_t(y) * kRowWidth + size_t(x)) * 3;
            const Bgr expected = x < 5 && y < 3 ? Bgr{output[at + 2], output[at + 1], output[at]} : kFill;
            EXPECT_EQ(DisplayPixel(pixels, x, y), expected) << x << ", " << y;
        }
    }
}

TEST(ConvertForDisplay, FourPlanesCompositeOverTheCheckerboard) {
    struct Case {
        int32_t x, y;
        uint8_t r, g, b, opacity;
        Bgr expected;
    };
    const Case cases[] = {
        // Transparent: the checker grey, 192 or 255 by bit 2 of x ^ y.
        {0, 0, 10, 20, 30, 0, {192, 192, 192}},
        {4, 0, 10, 20, 30, 0, {255, 255, 255}},
        {4, 4, 10, 20, 30, 0, {192, 192, 192}},
        {3, 5, 10, 20, 30, 0, {255, 255, 255}},
        // Opaque: the pixel's own colour, red and blue swapped for display.
        {1, 1, 10, 20, 30, 255, {30, 20, 10}},
        {5, 2, 200, 0, 255, 255, {255, 0, 200}},
        // Half way, truncated: (200 * 128 + 127 * 255) / 255 = 227.
        {6, 0, 200, 200, 200, 128, {227, 227, 227}},
    };
    std::vector<uint8_t> pixels(size_t(4) * kRowWidth * kRows, 0);
    for (const Case& c : cases) {
        uint8_t* p = &pixels[(size_t(c.y) * kRowWidth + size_t(c.x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.opacity;
    }
    ASSERT_TRUE(ConvertForDisplay(pixels, {4, kRowWidth, kRows, 7, 6, kPaneFillColor}));
    for (const Case& c : cases) EXPECT_EQ(DisplayPixel(pixels, c.x, c.y), c.expected) << c.x << ", " << c.y;
    // Outside the reduced picture (x 7, rows 6 and 7) the fill colour.
    EXPECT_EQ(DisplayPixel(pixels, 7, 0), kFill);
    EXPECT_EQ(DisplayPixel(pixels, 0, 6), kFill);
    EXPECT_EQ(DisplayPixel(pixels, 7, 7), kFill);
}

TEST(ConvertForDisplay, RefusesWhatItCannotConvert) {
    std::vector<uint8_t> pixels(size_t(3) * kRowWidth * kRows, 7);
    const std::vector<uint8_t> before = pixels;
    EXPECT_FALSE(ConvertForDisplay(pixels, {4, kRowWidth, kRows, 1, 1, kPaneFillColor}));  // too small
    EXPECT_FALSE(ConvertForDisplay(pixels, {2, kRowWidth, kRows, 1, 1, kPaneFillColor}));
    EXPECT_FALSE(ConvertForDisplay(pixels, {3, -8, kRows, 1, 1, kPaneFillColor}));
    EXPECT_EQ(pixels, before);
    // A picture said to be larger than the pane only fills the pane.
    EXPECT_TRUE(ConvertForDisplay(pixels, {3, kRowWidth, kRows, 1000, 1000, kPaneFillColor}));
    EXPECT_EQ(DisplayPixel(pixels, 7, 7), (Bgr{7, 7, 7}));
}

TEST(PaneLength, IsAMultipleOfFourBelow4096) {
    EXPECT_EQ(PaneLength(502), 500);
    EXPECT_EQ(PaneLength(500), 500);
    EXPECT_EQ(PaneLength(503), 500);
    EXPECT_EQ(PaneLength(3), 0);
    EXPECT_EQ(PaneLength(4100), 4);  // only the low twelve bits count
}

TEST(MeterText, FourDigitsAndABlankModulo16384) {
    EXPECT_EQ(MeterText(56), "0056 ");
    EXPECT_EQ(MeterText(0), "0000 ");
    EXPECT_EQ(MeterText(12345), "12345 ");
    EXPECT_EQ(MeterText(16384 + 56), "0056 ");
    EXPECT_EQ(MeterText(0xFFFFFFFF), "16383 ");
}

}  // namespace
}  // namespace orlo
