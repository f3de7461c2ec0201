// Skins at a dialog's scale: the set nearest at or above the scale, as drawn
// where a set is drawn at exactly that scale and reduced to the 100 % size
// times the scale in between; strips keep their frames square and whole; the
// filter keeps the transparent key around the faces and never puts it
// inside them.
#include <gtest/gtest.h>

#include <vector>

#include "controls/skin_bitmap.h"
#include "controls/skin_scaling.h"
#include "module_ids.h"
#include "platform/module_resources.h"
#include "tests/controls/control_fixture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

// Every skin of the module with its layout.
struct ModuleSkin {
    uint16_t id;
    SkinLayout layout;
};
const ModuleSkin kModuleSkins[] = {
    {ids::kBackgroundSkin, SkinLayout::Single},   {ids::kSliderKnobSkin, SkinLayout::Single},
    {ids::kTwoOptionSkin, SkinLayout::Frames},    {ids::kProgressCellSkin, SkinLayout::Single},
    {ids::kApplySkin, SkinLayout::Single},        {ids::kUndoSkin, SkinLayout::Single},
    {ids::kStripOrientationSkin, SkinLayout::Frames}, {ids::kHelpSkin, SkinLayout::Single},
    {ids::kSaveDialogCancelSkin, SkinLayout::Single},
};

std::vector<pf::Color> Pixels(const SkinBitmap& skin) {
    std::vector<pf::Color> pixels;
    for (int32_t y = 0; y < skin.height; ++y)
        for (int32_t x = 0; x < skin.width; ++x) pixels.push_back(pf::GetPixelAt(skin.dc, x, y));
    return pixels;
}

TEST(SkinSets, TheNearestSetAtOrAboveTheScaleIsTaken) {
    const struct {
        int32_t dpi, percent;
    } cases[] = {{96, 100}, {97, 150}, {120, 150}, {144, 150}, {145, 200},
                 {168, 200}, {192, 200}, {193, 300}, {240, 300}, {288, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(SkinSetFor(pf::DisplayScale(c.dpi)).percent, c.percent) << c.dpi;
        EXPECT_EQ(DrawnAt(SkinSetFor(pf::DisplayScale(c.dpi)), pf::DisplayScale(c.dpi)),
                  c.dpi * 100 == c.percent * 96) << c.dpi;
    }
}

using SkinScalingTest = ControlFixture;

TEST_F(SkinScalingTest, EverySkinHasItsScaledSizeAndIsTheDrawnSetWhereOneIsDrawnAtTheScale) {
    for (const ModuleSkin& module : kModuleSkins) {
        SkinBitmap at100;
        at100.LoadSkin(pf::ModuleInstance(), screen.dc, module.id);
        ASSERT_GT(at100.width, 0) << module.id;
        for (const int32_t dpi : {120, 144, 168, 192, 216, 288}) {
            SCOPED_TRACE(testing::Message() << "skin " << module.id << " at " << dpi << " dpi");
            const pf::DisplayScale scale(dpi);
            SkinBitmap scaled;
            scaled.LoadSkin(pf::ModuleInstance(), screen.dc, module.id, scale, module.layout);
            const pf::Size expected = ScaledSkinSize({at100.width, at100.height}, scale, module.layout);
            EXPECT_EQ(scaled.width, expected.width);
            EXPECT_EQ(scaled.height, expected.height);
            if (module.layout == SkinLayout::Frames) {
                EXPECT_EQ(scaled.width % scaled.height, 0);
                EXPECT_EQ(scaled.width / scaled.height, at100.width / at100.height);
            }
            const SkinSet set = SkinSetFor(scale);
            if (DrawnAt(set, scale)) {
                SkinBitmap drawn;
                drawn.LoadSkin(pf::ModuleInstance(), screen.dc, module.id + set.idOffset);
                EXPECT_EQ(Pixels(scaled), Pixels(drawn)) << "the drawn set itself";
            }
            // Keyed skins keep their key around the face: the corners of a
            // round or rounded face stay transparent, the centre is covered.
            if (module.id != ids::kBackgroundSkin && module.layout == SkinLayout::Single &&
                module.id != ids::kProgressCellSkin) {
                EXPECT_EQ(pf::GetPixelAt(scaled.dc, 0, 0), pf::kWhite);
                EXPECT_NE(pf::GetPixelAt(scaled.dc, scaled.width / 2, scaled.height / 2), pf::kWhite);
            }
            scaled.ReleaseSkin();
        }
        at100.ReleaseSkin();
    }
}

TEST_F(SkinScalingTest, TheCacheKeepsEachScaleApart) {
    SkinBitmap small, large, largeAgain;
    small.LoadSkin(skins, pf::ModuleInstance(), screen.dc, ids::kSliderKnobSkin);
    large.LoadSkin(skins, pf::ModuleInstance(), screen.dc, ids::kSliderKnobSkin, pf::DisplayScale(192));
    largeAgain.LoadSkin(skins, pf::ModuleInstance(), screen.dc, ids::kSliderKnobSkin, pf::DisplayScale(192));
    EXPECT_NE(small.dc, large.dc);
    EXPECT_EQ(large.dc, largeAgain.dc);
    EXPECT_EQ(small.width * 2, large.width);
    for (SkinBitmap* skin : {&small, &large, &largeAgain}) skin->ReleaseSkin();
}

TEST_F(SkinScalingTest, ABlankSkinIsAsMuchLarger) {
    SkinBitmap blank;
    blank.LoadSkin(nullptr, screen.dc, BlankSkinId(10, 7, 3), pf::DisplayScale(144));
    EXPECT_EQ(blank.width, 15);
    EXPECT_EQ(blank.height, 11);
    blank.ReleaseSkin();
}

TEST(SkinResampling, TheKeyStaysTransparentAndNeverBleedsIntoTheFace) {
    // A 4 × 4 face in the middle of an 8 × 8 keyed skin, reduced to 6 × 6 and
    // enlarged to 10 × 10.
    SkinPixels source{8, 8, std::vector<pf::Color>(64, pf::kWhite)};
    const pf::Color face = pf::Rgb(200, 100, 50);
    for (int32_t y = 2; y < 6; ++y)
        for (int32_t x = 2; x < 6; ++x) source.colors[size_t(y) * 8 + x] = face;
    for (const int32_t side : {6, 10}) {
        const SkinPixels out = ResampleSkin(source, {side, side}, SkinLayout::Single);
        ASSERT_EQ(out.colors.size(), size_t(side) * side);
        EXPECT_EQ(out.colors[0], pf::kWhite);
        for (const pf::Color c : out.colors) EXPECT_TRUE(c == pf::kWhite || c == face) << std::hex << c;
        EXPECT_EQ(out.colors[size_t(side / 2) * side + side / 2], face);
    }
    // A face that averages to white is not taken for the key.
    SkinPixels light{2, 1, {pf::Rgb(255, 255, 254), pf::Rgb(255, 254, 255)}};
    EXPECT_NE(ResampleSkin(light, {1, 1}, SkinLayout::Single).colors[0], pf::kWhite);
    // Frames are resampled each on its own: nothing of one reaches the next.
    SkinPixels strip{6, 3, std::vector<pf::Color>(18, pf::kBlack)};
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 3; x < 6; ++x) strip.colors[size_t(y) * 6 + x] = face;
    const SkinPixels frames = ResampleSkin(strip, {4, 2}, SkinLayout::Frames);
    EXPECT_EQ(frames.colors, (std::vector<pf::Color>{pf::kBlack, pf::kBlack, face, face, pf::kBlack, pf::kBlack, face, face}));
}

}  // namespace
}  // namespace orlo::test
