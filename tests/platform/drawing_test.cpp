// Drawing calls on a memory bitmap. The same source runs on both builds: on
// Windows the pixels come from GDI (under Wine), so every expectation here is
// what GDI does, and the headless surfaces pass only by doing the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace orlo::platform {
namespace {

// A memory context with its own 24-bit bitmap, released in the right order.
class Canvas {
public:
    Canvas(int32_t width, int32_t height)
        : dc_(CreateMemoryContext(nullptr)), bitmap_(CreateBitmap24(dc_, width, height)),
          previous_(SelectBitmap(dc_, bitmap_)), width_(width), height_(height) {}
    ~Canvas() {
        SelectBitmap(dc_, previous_);
        DeleteMemoryContext(dc_);
        DeleteBitmap(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    DeviceContext dc() const { return dc_; }
    Bitmap bitmap() const { return bitmap_; }

    void Fill(Color color) {
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x) SetPixelAt(dc_, x, y, color);
    }
    // One character per pixel through the legend; '?' for any other colour.
    std::vector<std::string> Picture(const std::string& legend, const std::vector<Color>& colors) {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < height_; ++y) {
            std::string row;
            for (int32_t x = 0; x < width_; ++x) {
                const Color c = GetPixelAt(dc_, x, y);
                char shown = '?';
                for (size_t i = 0; i < colors.size(); ++i)
                    if (colors[i] == c) shown = legend[i];
                row += shown;
            }
            rows.push_back(row);
        }
        return rows;
    }
    // FNV-1a over every pixel, row by row.
    uint64_t Digest() const {
        uint64_t hash = 0xCBF29CE484222325ull;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x) {
                const Color c = GetPixelAt(dc_, x, y);
                for (int shift = 0; shift < 32; shift += 8) {
                    hash ^= (c >> shift) & 0xFF;
                    hash *= 0x100000001B3ull;
                }
            }
        }
        return hash;
    }

private:
    DeviceContext dc_;
    Bitmap bitmap_;
    Bitmap previous_;
    int32_t width_, height_;
};

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
const std::string kLegend = ".#rg";
const std::vector<Color> kLegendColors = {kWhite, kBlack, kRed, kGreen};

TEST(MemoryBitmap, StartsBlackAndReportsItsSize) {
    Canvas canvas(5, 3);
    const Size size = BitmapSize(canvas.bitmap());
    EXPECT_EQ(size.width, 5);
    EXPECT_EQ(size.height, 3);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 0, 0), kBlack);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 4, 2), kBlack);
}

TEST(MemoryBitmap, RefusesSizesThatAreNotPositive) {
    EXPECT_EQ(CreateBitmap24(nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateBitmap24(nullptr, 5, 0), nullptr);
    EXPECT_EQ(CreateBitmap24(nullptr, -3, 5), nullptr);
}

TEST(MemoryBitmap, NewContextHoldsOneBlackPixel) {
    DeviceContext dc = CreateMemoryContext(nullptr);
    EXPECT_EQ(GetPixelAt(dc, 0, 0), kBlack);
    EXPECT_EQ(GetPixelAt(dc, 1, 0), kInvalidColor);
    DeleteMemoryContext(dc);
}

TEST(MemoryBitmap, SelectingGivesBackTheBitmapItReplaces) {
    Canvas canvas(4, 4);
    Bitmap other = CreateBitmap24(canvas.dc(), 2, 2);
    EXPECT_EQ(SelectBitmap(canvas.dc(), other), canvas.bitmap());
    EXPECT_EQ(GetPixelAt(canvas.dc(), 3, 3), kInvalidColor);  // now the 2 x 2 one
    EXPECT_EQ(SelectBitmap(canvas.dc(), canvas.bitmap()), other);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 3, 3), kBlack);
    DeleteBitmap(other);
}

TEST(Pixels, OutsideTheSurfaceReadInvalidAndAreNotWritten) {
    Canvas canvas(3, 2);
    canvas.Fill(kWhite);
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
             {-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, 0}, {0, INT32_MAX}}) {
        SetPixelAt(canvas.dc(), x, y, kBlack);
        EXPECT_EQ(GetPixelAt(canvas.dc(), x, y), kInvalidColor) << x << ", " << y;
    }
    EXPECT_EQ(canvas.Picture(kLegend, kLegendColors), (std::vector<std::string>{"...", "..."}));
}

TEST(Pixels, TheColoursTopByteIsIgnored) {
    Canvas canvas(3, 1);
    SetPixelAt(canvas.dc(), 0, 0, 0x02123456);  // would be a palette-relative colour
    SetPixelAt(canvas.dc(), 1, 0, 0x01000003);  // would be a palette index
    SetPixelAt(canvas.dc(), 2, 0, 0xFF654321);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 0, 0), 0x123456u);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 1, 0), 0x000003u);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 2, 0), 0x654321u);
}

TEST(Pixels, RowsOfBlueGreenRedBytesFillTheBitmapFromTheTop) {
    Canvas canvas(3, 3);
    canvas.Fill(kWhite);
    // Three pixels make 9 bytes, padded to 12.
    const uint8_t rows[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0xEE, 0xEE, 0xEE,
                            1, 2, 3,   4, 5,   6, 7,   8, 9, 0xEE, 0xEE, 0xEE};
    SetBitmapPixels24(canvas.dc(), canvas.bitmap(), 2, rows);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 0, 0), kRed);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 1, 0), kGreen);
    EXPECT_EQ(GetPixelAt(canvas.dc(), 2, 0), Rgb(0, 0, 255));
    EXPECT_EQ(GetPixelAt(canvas.dc(), 0, 1), Rgb(3, 2, 1));
    EXPECT_EQ(GetPixelAt(canvas.dc(), 2, 1), Rgb(9, 8, 7));
    EXPECT_EQ(GetPixelAt(canvas.dc(), 1, 2), kWhite);  // beyond the rows given
}

struct RectangleCase {
    const char* name;
    Rect rect;
    std::vector<std::string> picture;
};

class Rectangles : public testing::TestWithParam<RectangleCase> {};

TEST_P(Rectangles, OutlineBlackInsideWhite) {
    Canvas canvas(8, 5);
    canvas.Fill(kRed);
    DrawRectangle(canvas.dc(), GetParam().rect);
    EXPECT_EQ(canvas.Picture(kLegend, kLegendColors), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    DrawRectangle, Rectangles,
    testing::Values(
        RectangleCase{"Plain", {1, 1, 6, 5}, {"rrrrrrrr", "r#####rr", "r#...#rr", "r#...#rr", "r#####rr"}},
        RectangleCase{"OnePixelWide", {2, 0, 3, 3}, {"rr#rrrrr", "rr#rrrrr", "rr#rrrrr", "rrrrrrrr", "rrrrrrrr"}},
        RectangleCase{"Empty", {3, 1, 3, 4}, {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}},
        RectangleCase{"SwappedCorners", {7, 4, 4, 0}, {"rrrr###r", "rrrr#.#r", "rrrr#.#r", "rrrr###r", "rrrrrrrr"}},
        RectangleCase{"PartlyOutside", {-2, -2, 3, 3}, {"..#rrrrr", "..#rrrrr", "###rrrrr", "rrrrrrrr", "rrrrrrrr"}},
        RectangleCase{"BeyondTheFarCorner", {5, 2, 10, 9}, {"rrrrrrrr", "rrrrrrrr", "rrrrr###", "rrrrr#..", "rrrrr#.."}}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return std::string(info.param.name); });

struct CopyCase {
    const char* name;
    int32_t x, y, width, height, sx, sy;
    std::vector<std::string> picture;
};

class Copies : public testing::TestWithParam<CopyCase> {};

// A 3 x 3 green source copied onto a red 8 x 5 target.
TEST_P(Copies, ClipToBothSurfaces) {
    Canvas source(3, 3);
    source.Fill(kGreen);
    SetPixelAt(source.dc(), 0, 0, kBlack);  // marks the source's corner
    Canvas target(8, 5);
    target.Fill(kRed);
    const CopyCase& c = GetParam();
    CopyBlock(target.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sx, c.sy);
    EXPECT_EQ(target.Picture(kLegend, kLegendColors), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    CopyBlock, Copies,
    testing::Values(
        CopyCase{"Inside", 1, 1, 2, 2, 0, 0, {"rrrrrrrr", "r#grrrrr", "rggrrrrr", "rrrrrrrr", "rrrrrrrr"}},
        CopyCase{"SourceStartsOutside", 1, 1, 5, 4, -1, -1, {"rrrrrrrr", "rrrrrrrr", "rr#ggrrr", "rrgggrrr", "rrgggrrr"}},
        CopyCase{"PastTheSourcesEnd", 4, 0, 4, 4, 1, 1, {"rrrrggrr", "rrrrggrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}},
        CopyCase{"PastTheTargetsEdge", 6, 3, 3, 3, 0, 0, {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrr#g", "rrrrrrgg"}},
        CopyCase{"TargetStartsOutside", -2, -1, 3, 3, 0, 0, {"grrrrrrr", "grrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}},
        CopyCase{"NothingForANegativeSize", 4, 2, -3, 2, 0, 0, {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}},
        CopyCase{"NothingForZeroHeight", 1, 1, 3, 0, 0, 0, {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST(CopyBlockWithinOneBitmap, OverlappingBlocksCopyAsIfThroughABuffer) {
    Canvas canvas(6, 2);
    canvas.Fill(kRed);
    for (int32_t y = 0; y < 2; ++y) {
        SetPixelAt(canvas.dc(), 0, y, kBlack);
        SetPixelAt(canvas.dc(), 1, y, kGreen);
    }
    CopyBlock(canvas.dc(), 1, 0, 5, 2, canvas.dc(), 0, 0);  // right by one
    EXPECT_EQ(canvas.Picture(kLegend, kLegendColors), (std::vector<std::string>{"##grrr", "##grrr"}));
    CopyBlock(canvas.dc(), 0, 0, 5, 2, canvas.dc(), 1, 0);  // and back
    EXPECT_EQ(canvas.Picture(kLegend, kLegendColors), (std::vector<std::string>{"#grrrr", "#grrrr"}));
}

TEST(Text, DrawsInTheTextColourWithinTheMeasuredBox) {
    Canvas canvas(60, 24);
    canvas.Fill(kWhite);
    SelectFont(canvas.dc(), DialogFont(false));
    SetTextColor(canvas.dc(), kRed);
    const Size size = MeasureText(canvas.dc(), "Hello");
    EXPECT_GT(size.width, 10);
    EXPECT_GE(size.height, 13);
    DrawText(canvas.dc(), 4, 3, "Hello");
    int drawn = 0;
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 60; ++x) {
            const Color c = GetPixelAt(canvas.dc(), x, y);
            if (c == kWhite) continue;
            ++drawn;
            EXPECT_TRUE(x >= 4 && x < 4 + size.width && y >= 3 && y < 3 + size.height)
                << "pixel at " << x << ", " << y;
        }
    }
    EXPECT_GT(drawn, 20);
}

TEST(Text, TheDialogFontIsMadeOnce) {
    EXPECT_NE(DialogFont(false), nullptr);
    EXPECT_NE(DialogFont(true), nullptr);
    EXPECT_NE(DialogFont(false), DialogFont(true));
    EXPECT_EQ(DialogFont(true), DialogFont(true));
}

TEST(Text, SelectingAFontGivesBackThePreviousOne) {
    Canvas canvas(4, 4);
    Font original = SelectFont(canvas.dc(), DialogFont(true));
    EXPECT_NE(original, nullptr);
    EXPECT_EQ(SelectFont(canvas.dc(), DialogFont(false)), DialogFont(true));
    EXPECT_EQ(SelectFont(canvas.dc(), original), DialogFont(false));
}

TEST(NullHandles, AreIgnored) {
    EXPECT_EQ(GetPixelAt(nullptr, 0, 0), kInvalidColor);
    SetPixelAt(nullptr, 0, 0, kRed);
    DrawRectangle(nullptr, Rect{0, 0, 2, 2});
    CopyBlock(nullptr, 0, 0, 1, 1, nullptr, 0, 0);
    DrawText(nullptr, 0, 0, "x");
    EXPECT_EQ(MeasureText(nullptr, "x").width, 0);
    EXPECT_EQ(SelectBitmap(nullptr, nullptr), nullptr);
    EXPECT_EQ(BitmapSize(nullptr).width, 0);
    DeleteBitmap(nullptr);
    DeleteMemoryContext(nullptr);
}

}  // namespace
}  // namespace orlo::platform
