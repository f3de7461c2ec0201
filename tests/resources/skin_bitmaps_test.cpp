// The skin bitmaps the controls draw with, as the module holds them: every one
// at its size and depth, the three ids whose controls stay hidden absent, white
// only where a skin drawn with white as transparent lets the background
// through, and a background that tiles without seams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/module_resources.h"
#include "tests/resources/bitmap_view.h"

namespace orlo::test {
namespace {

using platform::FindModuleResource;
using platform::ResourceId;

constexpr uint16_t kBitmapType = 2;  // RT_BITMAP

// How a control draws the skin: tiled, keyed (white is transparent) or copied
// frame by frame without transparency.
enum class Drawn { Tiled, Keyed, Copied };

struct Skin {
    uint16_t id;
    int32_t width, height;
    int bits;
    Drawn drawn;
    const char* role;
};

const std::vector<Skin> kSkins = {
    {117, 57, 82, 8, Drawn::Tiled, "background texture"},
    {121, 9, 9, 24, Drawn::Keyed, "slider knob"},
    {128, 52, 13, 24, Drawn::Copied, "two-option selector strip"},
    {130, 12, 5, 24, Drawn::Keyed, "progress strip cell"},
    {200, 25, 17, 24, Drawn::Keyed, "undo"},
    {201, 25, 17, 24, Drawn::Keyed, "redo"},
    {202, 37, 37, 24, Drawn::Keyed, "apply"},
    {203, 58, 20, 24, Drawn::Keyed, "save dialog: cancel"},
    {204, 56, 20, 24, Drawn::Keyed, "save dialog: delete"},
    {205, 47, 20, 24, Drawn::Keyed, "save dialog: save"},
    {208, 25, 14, 24, Drawn::Keyed, "increase spacing"},
    {209, 25, 14, 24, Drawn::Keyed, "decrease spacing"},
    {210, 18, 18, 24, Drawn::Keyed, "diagonal flip"},
    {211, 25, 25, 24, Drawn::Keyed, "random settings"},
    {212, 25, 25, 24, Drawn::Keyed, "reset sliders"},
    {215, 24, 24, 24, Drawn::Keyed, "help"},
    {217, 102, 17, 4, Drawn::Copied, "strip orientation selector strip"},
    {235, 38, 37, 24, Drawn::Keyed, "cancel"},
    {237, 37, 20, 24, Drawn::Keyed, "save dialog: export"},
};

std::optional<BitmapView> Load(uint16_t id) {
    const auto bytes = FindModuleResource(ResourceId::Number(kBitmapType), ResourceId::Number(id));
    if (!bytes) return std::nullopt;
    return BitmapView::Parse(*bytes);
}

class SkinBitmap : public testing::TestWithParam<Skin> {};

std::string SkinName(const testing::TestParamInfo<Skin>& info) {
    return "Bitmap" + std::to_string(info.param.id);
}

TEST_P(SkinBitmap, IsStoredAtItsSizeAndDepth) {
    const Skin& skin = GetParam();
    ASSERT_TRUE(FindModuleResource(ResourceId::Number(kBitmapType), ResourceId::Number(skin.id)))
        << skin.role << " is missing";
    const auto bitmap = Load(skin.id);
    ASSERT_TRUE(bitmap) << skin.role << " is not a whole, uncompressed, bottom-up bitmap";
    EXPECT_EQ(bitmap->Width(), skin.width) << skin.role;
    EXPECT_EQ(bitmap->Height(), skin.height) << skin.role;
    EXPECT_EQ(bitmap->BitCount(), skin.bits) << skin.role;
}

// Keyed skins: the white must lie around the face, reachable from the edge of
// the bitmap through white pixels; a white pixel enclosed by the face would
// punch a hole in it. The corners show that the key is used at all.
TEST_P(SkinBitmap, UsesWhiteOnlyWhereTheBackgroundShowsThrough) {
    const Skin& skin = GetParam();
    const auto bitmap = Load(skin.id);
    ASSERT_TRUE(bitmap);
    const int32_t w = bitmap->Width(), h = bitmap->Height();
    std::vector<int> whites;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (bitmap->Pixel(x, y).IsWhite()) whites.push_back(y * w + x);

    if (skin.drawn != Drawn::Keyed) {
        EXPECT_TRUE(whites.empty()) << skin.role << " is drawn opaque but has " << whites.size()
                                    << " pure white pixels, first at index " << whites[0];
        return;
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_TRUE(bitmap->Pixel(x, y).IsWhite()) << skin.role << " corner " << x << "," << y;
    EXPECT_FALSE(bitmap->Pixel(w / 2, h / 2).IsWhite()) << skin.role << " centre";

    std::vector<bool> outside(size_t(w) * h, false);
    std::vector<int> pending;
    for (const int at : whites) {
        const int32_t x = at % w, y = at / w;
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
            outside[at] = true;
            pending.push_back(at);
        }
    }
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        const int32_t x = at % w, y = at / w;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int32_t nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const int next = ny * w + nx;
            if (!outside[next] && bitmap->Pixel(nx, ny).IsWhite()) {
                outside[next] = true;
                pending.push_back(next);
            }
        }
    }
    for (const int at : whites)
        EXPECT_TRUE(outside[at]) << skin.role << ": white pixel at (" << at % w << ", " << at / w
                                 << ") is enclosed by the face";
}

INSTANTIATE_TEST_SUITE_P(ControlSkins, SkinBitmap, testing::ValuesIn(kSkins), SkinName);

TEST(SkinBitmaps, OfHiddenControlsAreAbsent) {
    // The second-stage knob, the curve-shape strip and the random-variations
    // buttons: the skin loader gives their hidden controls blank skins.
    for (const uint16_t id : {122, 216, 218})
        EXPECT_FALSE(FindModuleResource(ResourceId::Number(kBitmapType), ResourceId::Number(id)))
            << "bitmap " << id;
}

TEST(SkinBitmaps, SelectorStripsHoldWholeSquareFrames) {
    for (const auto& [id, frames] : {std::pair<uint16_t, int>{128, 4}, {217, 6}}) {
        const auto strip = Load(id);
        ASSERT_TRUE(strip) << id;
        EXPECT_EQ(strip->Width(), frames * strip->Height()) << "strip " << id;
    }
}

// Tiled from the origin, the texture's last column is followed by its first and
// its last row by its first. Across those seams the picture must change no
// more than between neighbouring columns or rows inside it, or the tiling
// shows as a grid of lines.
TEST(BackgroundTexture, ContinuesAcrossItsEdgesAsInside) {
    const auto texture = Load(117);
    ASSERT_TRUE(texture);
    const int32_t w = texture->Width(), h = texture->Height();
    const auto step = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        return std::abs(texture->Pixel(x0, y0).Luma() - texture->Pixel(x1, y1).Luma()) / 1000.0;
    };
    double inside = 0, seam = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x + 1 < w; ++x) inside += step(x, y, x + 1, y);
        seam += step(w - 1, y, 0, y);
    }
    inside /= double(h) * (w - 1);
    seam /= h;
    EXPECT_LE(seam, 1.5 * inside + 0.5) << "left and right edges";

    inside = seam = 0;
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y + 1 < h; ++y) inside += step(x, y, x, y + 1);
        seam += step(x, h - 1, x, 0);
    }
    inside /= double(w) * (h - 1);
    seam /= w;
    EXPECT_LE(seam, 1.5 * inside + 0.5) << "top and bottom edges";
}

TEST(BackgroundTexture, IsLightEnoughForDarkTextAndGrooves) {
    // The dialog writes black text on it and draws grooves whose light line is
    // cream (255, 244, 227): the paper must sit between black and that cream.
    const auto texture = Load(117);
    ASSERT_TRUE(texture);
    for (int32_t y = 0; y < texture->Height(); ++y) {
        for (int32_t x = 0; x < texture->Width(); ++x) {
            const int luma = texture->Pixel(x, y).Luma() / 1000;
            ASSERT_GE(luma, 160) << x << "," << y;
            ASSERT_LT(luma, 243) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace orlo::test
