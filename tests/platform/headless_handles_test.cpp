// Headless handles follow GDI's ownership rules: a bitmap lives in one
// context at a time, a selected bitmap is deleted only when it leaves its
// context (as Wine does; Windows refuses), and stale handles are ignored
// rather than followed.
#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace orlo::platform {
namespace {

TEST(HeadlessHandles, ABitmapIsSelectedIntoOneContextAtATime) {
    DeviceContext first = CreateMemoryContext(nullptr);
    DeviceContext second = CreateMemoryContext(nullptr);
    Bitmap bitmap = CreateBitmap24(first, 2, 2);
    Bitmap original = SelectBitmap(first, bitmap);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SelectBitmap(second, bitmap), nullptr);
    EXPECT_EQ(GetPixelAt(second, 1, 1), kInvalidColor);  // still its own 1 x 1 bitmap
    EXPECT_EQ(SelectBitmap(first, original), bitmap);
    EXPECT_NE(SelectBitmap(second, bitmap), nullptr);  // free to move now
    DeleteMemoryContext(first);
    DeleteMemoryContext(second);
    DeleteBitmap(bitmap);
}

TEST(HeadlessHandles, ASelectedBitmapIsDeletedWhenItsContextGoes) {
    DeviceContext dc = CreateMemoryContext(nullptr);
    Bitmap bitmap = CreateBitmap24(dc, 3, 3);
    SelectBitmap(dc, bitmap);
    DeleteBitmap(bitmap);                      // put off while selected...
    EXPECT_EQ(GetPixelAt(dc, 2, 2), kBlack);   // ...so the context still draws
    EXPECT_EQ(BitmapSize(bitmap).width, 3);
    DeleteMemoryContext(dc);                   // ...and done with the context
    EXPECT_EQ(BitmapSize(bitmap).width, 0);
}

TEST(HeadlessHandles, StaleHandlesAreIgnored) {
    DeviceContext dc = CreateMemoryContext(nullptr);
    DeleteMemoryContext(dc);
    DeleteMemoryContext(dc);
    EXPECT_EQ(GetPixelAt(dc, 0, 0), kInvalidColor);
    SetPixelAt(dc, 0, 0, kWhite);
    Bitmap bitmap = CreateBitmap24(nullptr, 1, 1);
    DeleteBitmap(bitmap);
    DeleteBitmap(bitmap);
    EXPECT_EQ(BitmapSize(bitmap).width, 0);
}

}  // namespace
}  // namespace orlo::platform
