// The headless dialog font: a fixed 13-pixel line, widths that add up,
// the underline under the whole text, and text clipped at the surface's edge.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/headless/headless_windows.h"

namespace orlo::platform {
namespace {

class HeadlessText : public testing::Test {
protected:
    void SetUp() override {
        headless::ResetHeadlessWindows();
        window = headless::CreateTestWindow(Size{80, 20});
        dc = GetWindowContext(window);
    }
    void TearDown() override {
        ReleaseWindowContext(window, dc);
        headless::ResetHeadlessWindows();
    }
    int CountInRow(int32_t y, Color color) {
        int count = 0;
        for (int32_t x = 0; x < 80; ++x) count += headless::ClientPixel(window, x, y) == color;
        return count;
    }
    WindowHandle window = 0;
    DeviceContext dc = nullptr;
};

TEST_F(HeadlessText, LinesAreThirteenPixelsAndWidthsAddUp) {
    EXPECT_EQ(MeasureText(dc, "").width, 0);
    EXPECT_EQ(MeasureText(dc, "").height, 13);
    EXPECT_EQ(MeasureText(dc, "Apply").height, 13);
    EXPECT_EQ(MeasureText(dc, "Apply").width,
              MeasureText(dc, "App").width + MeasureText(dc, "ly").width);
    EXPECT_GT(MeasureText(dc, "W").width, MeasureText(dc, "i").width);
}

TEST_F(HeadlessText, GlyphsSitBetweenTheLinesTopAndItsLastRow) {
    SetTextColor(dc, kWhite);
    DrawText(dc, 0, 2, "Hg");
    for (int32_t y = 0; y < 20; ++y) {
        const bool inLine = y >= 2 && y < 2 + 13;
        if (!inLine) {
            EXPECT_EQ(CountInRow(y, kWhite), 0) << "row " << y;
        }
    }
    EXPECT_GT(CountInRow(2 + 3, kWhite), 0);   // the capital's top
    EXPECT_GT(CountInRow(2 + 11, kWhite), 0);  // the descender
}

TEST_F(HeadlessText, TheUnderlinedFontUnderlinesTheWholeText) {
    SetTextColor(dc, kWhite);
    const Size size = MeasureText(dc, "Visit us");
    DrawText(dc, 1, 0, "Visit us");
    EXPECT_LT(CountInRow(11, kWhite), size.width);
    SelectFont(dc, DialogFont(true));
    DrawText(dc, 1, 0, "Visit us");
    EXPECT_EQ(CountInRow(11, kWhite), size.width);
    EXPECT_EQ(headless::ClientPixel(window, 0, 11), kBlack);
    EXPECT_EQ(headless::ClientPixel(window, 1 + size.width, 11), kBlack);
}

TEST_F(HeadlessText, CharactersOutsidePrintableAsciiShowAsQuestionMarks) {
    SetTextColor(dc, kWhite);
    DrawText(dc, 0, 0, "a\tb\xE9");
    const std::vector<Color> withControls = headless::ClientPixels(window);
    headless::DestroyTestWindow(window);
    window = headless::CreateTestWindow(Size{80, 20});
    ReleaseWindowContext(0, dc);
    dc = GetWindowContext(window);
    SetTextColor(dc, kWhite);
    DrawText(dc, 0, 0, "a?b?");
    EXPECT_EQ(headless::ClientPixels(window), withControls);
    EXPECT_EQ(MeasureText(dc, "a\tb\xE9").width, MeasureText(dc, "a?b?").width);
}

TEST_F(HeadlessText, TextBeyondTheSurfacesEdgesIsClipped) {
    SetTextColor(dc, kWhite);
    DrawText(dc, -7, -5, "Clipped text");
    DrawText(dc, 75, 15, "Clipped text");
    DrawText(dc, INT32_MAX - 3, INT32_MAX - 3, "far");
    DrawText(dc, INT32_MIN, INT32_MIN, "far");
    EXPECT_GT(CountInRow(0, kWhite) + CountInRow(19, kWhite), 0);
}

}  // namespace
}  // namespace orlo::platform
