// Headless windows: window contexts draw into the client surface that tests
// read, paints cover the whole client area, and placement keeps the frame.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"

namespace orlo::platform {
namespace {

class HeadlessWindow : public testing::Test {
protected:
    void SetUp() override { headless::ResetHeadlessWindows(); }
    void TearDown() override { headless::ResetHeadlessWindows(); }
};

TEST_F(HeadlessWindow, WindowContextDrawsIntoTheClientSurface) {
    const WindowHandle window = headless::CreateTestWindow(Size{6, 4}, Point{100, 50});
    EXPECT_EQ(ClientSize(window).width, 6);
    EXPECT_EQ(ClientSize(window).height, 4);
    EXPECT_EQ(ClientOriginOnScreen(window).x, 100);
    EXPECT_EQ(ClientOriginOnScreen(window).y, 50);

    DeviceContext dc = GetWindowContext(window);
    ASSERT_NE(dc, nullptr);
    DrawRectangle(dc, Rect{0, 0, 3, 3});
    SetPixelAt(dc, 5, 3, Rgb(1, 2, 3));
    ReleaseWindowContext(window, dc);

    EXPECT_EQ(headless::ClientPixel(window, 0, 0), kBlack);
    EXPECT_EQ(headless::ClientPixel(window, 1, 1), kWhite);
    EXPECT_EQ(headless::ClientPixel(window, 5, 3), Rgb(1, 2, 3));
    EXPECT_EQ(headless::ClientPixel(window, 6, 0), kInvalidColor);
    EXPECT_EQ(headless::ClientPixels(window).size(), 24u);
    // A released context draws nowhere.
    SetPixelAt(dc, 4, 0, kWhite);
    EXPECT_EQ(headless::ClientPixel(window, 4, 0), kBlack);
}

TEST_F(HeadlessWindow, CopiesBetweenAWindowAndAMemoryBitmap) {
    const WindowHandle window = headless::CreateTestWindow(Size{4, 4});
    DeviceContext screen = GetWindowContext(window);
    DeviceContext memory = CreateMemoryContext(screen);
    Bitmap buffer = CreateBitmap24(screen, 4, 4);
    Bitmap original = SelectBitmap(memory, buffer);
    DrawRectangle(memory, Rect{0, 0, 4, 4});
    CopyBlock(screen, 1, 1, 2, 2, memory, 0, 0);
    EXPECT_EQ(headless::ClientPixel(window, 1, 1), kBlack);
    EXPECT_EQ(headless::ClientPixel(window, 2, 2), kWhite);
    EXPECT_EQ(headless::ClientPixel(window, 0, 0), kBlack);  // untouched, the window starts black
    SelectBitmap(memory, original);
    DeleteMemoryContext(memory);
    DeleteBitmap(buffer);
    ReleaseWindowContext(window, screen);
}

TEST_F(HeadlessWindow, PaintCoversTheWholeClientArea) {
    const WindowHandle window = headless::CreateTestWindow(Size{30, 20});
    PaintSession paint = BeginWindowPaint(window);
    ASSERT_NE(paint.dc, nullptr);
    EXPECT_EQ(paint.update.left, 0);
    EXPECT_EQ(paint.update.top, 0);
    EXPECT_EQ(paint.update.right, 30);
    EXPECT_EQ(paint.update.bottom, 20);
    SetPixelAt(paint.dc, 29, 19, kWhite);
    EndWindowPaint(window, paint);
    EXPECT_EQ(paint.dc, nullptr);
    EXPECT_EQ(headless::ClientPixel(window, 29, 19), kWhite);
}

TEST_F(HeadlessWindow, PlacingResizesTheClientAreaAndKeepsItsPixels) {
    const WindowHandle window = headless::CreateTestWindow(Size{4, 4});
    DeviceContext dc = GetWindowContext(window);
    SetPixelAt(dc, 1, 1, kWhite);
    PlaceWindow(window, 10, 20, 8, 2);
    EXPECT_EQ(ClientSize(window).width, 8);
    EXPECT_EQ(ClientSize(window).height, 2);
    EXPECT_EQ(ClientOriginOnScreen(window).x, 10);
    EXPECT_EQ(headless::ClientPixel(window, 1, 1), kWhite);
    EXPECT_EQ(headless::ClientPixel(window, 7, 1), kBlack);
    EXPECT_EQ(GetPixelAt(dc, 7, 1), kBlack);  // the held context follows the new size
    ReleaseWindowContext(window, dc);
}

TEST_F(HeadlessWindow, AWindowThatDoesNotExistHasNoContextAndNoSize) {
    EXPECT_EQ(GetWindowContext(12345), nullptr);
    EXPECT_EQ(ClientSize(12345).width, 0);
    EXPECT_EQ(BeginWindowPaint(12345).dc, nullptr);
    EXPECT_EQ(headless::ClientPixel(12345, 0, 0), kInvalidColor);
    const WindowHandle window = headless::CreateTestWindow(Size{2, 2});
    DeviceContext dc = GetWindowContext(window);
    headless::DestroyTestWindow(window);
    EXPECT_FALSE(headless::WindowExists(window));
    EXPECT_EQ(GetPixelAt(dc, 0, 0), kInvalidColor);
    SetPixelAt(dc, 0, 0, kWhite);  // draws nowhere, harmlessly
    ReleaseWindowContext(window, dc);
}

}  // namespace
}  // namespace orlo::platform
