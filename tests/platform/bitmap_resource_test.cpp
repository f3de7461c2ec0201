// Bitmap resources of the test program (4-, 8-, 1- and 24-bit) as the skins
// load them, and a scene that uses every drawing call
// but text, pinned by one digest that GDI produced.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "test_bitmaps.h"
#include "tests/platform/test_module.h"

namespace orlo::platform {
namespace {

using test::ExpectedBitmap;
using test::kTestBitmaps;

// A loaded bitmap in a memory context of its own.
class LoadedBitmap {
public:
    explicit LoadedBitmap(uint16_t id)
        : dc_(CreateMemoryContext(nullptr)),
          bitmap_(LoadBitmapResource(test::TestModuleInstance(), id)),
          previous_(bitmap_ != nullptr ? SelectBitmap(dc_, bitmap_) : nullptr) {}
    ~LoadedBitmap() {
        if (previous_ != nullptr) SelectBitmap(dc_, previous_);
        DeleteMemoryContext(dc_);
        DeleteBitmap(bitmap_);
    }
    LoadedBitmap(const LoadedBitmap&) = delete;
    LoadedBitmap& operator=(const LoadedBitmap&) = delete;

    DeviceContext dc() const { return dc_; }
    Bitmap bitmap() const { return bitmap_; }

private:
    DeviceContext dc_;
    Bitmap bitmap_;
    Bitmap previous_;
};

class BitmapResources : public testing::TestWithParam<ExpectedBitmap> {};

TEST_P(BitmapResources, LoadWithTheirSizeAndExactColours) {
    const ExpectedBitmap& expected = GetParam();
    LoadedBitmap loaded(expected.id);
    ASSERT_NE(loaded.bitmap(), nullptr);
    const Size size = BitmapSize(loaded.bitmap());
    EXPECT_EQ(size.width, expected.width);
    EXPECT_EQ(size.height, expected.height);
    for (int32_t y = 0; y < expected.height; ++y)
        for (int32_t x = 0; x < expected.width; ++x)
            EXPECT_EQ(GetPixelAt(loaded.dc(), x, y), expected.pixels[size_t(y * expected.width + x)])
                << "at " << x << ", " << y;
    EXPECT_EQ(GetPixelAt(loaded.dc(), expected.width, 0), kInvalidColor);
}

INSTANTIATE_TEST_SUITE_P(
    LoadBitmapResource, BitmapResources, testing::ValuesIn(kTestBitmaps),
    [](const testing::TestParamInfo<ExpectedBitmap>& info) {
        return "Bitmap" + std::to_string(info.param.id) + "With" +
               std::to_string(info.param.bitsPerPixel) + "Bits";
    });

TEST(LoadBitmapResource, GivesNullForAnIdTheModuleLacks) {
    EXPECT_EQ(LoadBitmapResource(test::TestModuleInstance(), 399), nullptr);
}

// FNV-1a over every pixel, row by row.
uint64_t Digest(DeviceContext dc, int32_t width, int32_t height) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const Color c = GetPixelAt(dc, x, y);
            for (int shift = 0; shift < 32; shift += 8) {
                hash ^= (c >> shift) & 0xFF;
                hash *= 0x100000001B3ull;
            }
        }
    }
    return hash;
}

// Every call the controls draw with, but text, on one 37 x 29 bitmap: a
// gradient through SetBitmapPixels24 (37 pixels make padded rows), rectangles
// of every shape, single pixels in and out of the surface, every test bitmap
// copied in, partly outside, and overlapping copies within the scene.
TEST(DrawingScene, PutsOutThePixelsGdiPutsOut) {
    constexpr int32_t kWidth = 37, kHeight = 29;
    DeviceContext dc = CreateMemoryContext(nullptr);
    Bitmap scene = CreateBitmap24(dc, kWidth, kHeight);
    Bitmap original = SelectBitmap(dc, scene);

    const size_t rowBytes = (kWidth * 3 + 3) & ~3;
    std::vector<uint8_t> gradient(rowBytes * kHeight, 0x5A);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t* p = &gradient[size_t(y) * rowBytes + size_t(x) * 3];
            p[0] = uint8_t(x * 6);
            p[1] = uint8_t(y * 8);
            p[2] = uint8_t(((x ^ y) * 5) & 0xFF);
        }
    }
    SetBitmapPixels24(dc, scene, kHeight, gradient.data());

    for (const Rect& r : {Rect{2, 2, 12, 9}, Rect{14, 2, 15, 8}, Rect{16, 2, 16, 8},
                          Rect{25, 9, 18, 2}, Rect{-3, -3, 4, 4}, Rect{33, 25, 40, 33}})
        DrawRectangle(dc, r);

    SetPixelAt(dc, 5, 5, Rgb(10, 20, 30));
    SetPixelAt(dc, 6, 5, 0x02ABCDEF);
    SetPixelAt(dc, 36, 28, 0xFF00FF00);
    SetPixelAt(dc, -1, 5, kWhite);
    SetPixelAt(dc, 37, 0, kWhite);
    SetPixelAt(dc, 0, 29, kWhite);

    int32_t x = 1;
    for (const ExpectedBitmap& expected : kTestBitmaps) {
        LoadedBitmap loaded(expected.id);
        CopyBlock(dc, x, 12, expected.width, expected.height, loaded.dc(), 0, 0);
        x += expected.width + 1;
    }
    {
        LoadedBitmap four(kTestBitmaps[0].id);
        CopyBlock(dc, 30, 20, 10, 10, four.dc(), -2, 1);  // both clipped
        CopyBlock(dc, -3, 22, 6, 5, four.dc(), 0, 0);
    }
    CopyBlock(dc, 3, 20, 12, 6, dc, 2, 19);   // overlapping, one pixel right and down
    CopyBlock(dc, 20, 18, 10, 8, dc, 22, 20);  // overlapping, two up and two left

    const uint64_t digest = Digest(dc, kWidth, kHeight);
    SelectBitmap(dc, original);
    DeleteMemoryContext(dc);
    DeleteBitmap(scene);
    EXPECT_EQ(digest, 0x70A8044B0AE70E36ull) << std::hex << "digest 0x" << digest;
}

}  // namespace
}  // namespace orlo::platform
