// Random settings against scripted draws: the fields it sets, in its order of
// draws, and every other field left as it was.
#include <gtest/gtest.h>

#include "dialog/context_host_services.h"
#include "editing/quick_edits.h"
#include "host/filter_context.h"
#include "settings/settings_block.h"
#include "tests/editing/dialog_fields.h"
#include "tests/editing/scripted_draws.h"

namespace orlo::test {
namespace {

// A dark blue from a plain canvas: hue 0, value 32, no bright chance.
const std::vector<int32_t> kDarkColorDraws = {0, DrawFor(0, 128, 32), kRandomDrawMax};
constexpr int32_t kDarkColorValue = 0x02200000;
// Pale: hue 1536, value capped to 0, no bright chance, value 255, saturation 32.
const std::vector<int32_t> kPaleColorDraws = {kRandomDrawMax, kRandomDrawMax, kRandomDrawMax,
                                              kRandomDrawMax, kRandomDrawMax};
constexpr int32_t kPaleColorValue = 0x02FFDFDF;

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The draws after the spacing, colour and side shading ones: both pads,
// rotate and perspective.
std::vector<int32_t> TailDraws() {
    return {DrawFor(8, 43, 10), DrawFor(8, 43, 30), DrawFor(8, 93, 60), DrawFor(8, 93, 70),
            DrawFor(8, 43, 20), DrawFor(8, 43, 40)};
}

class RandomSettingsTest : public ::testing::Test {
protected:
    RandomSettingsTest() {
        // Values no command would give, so every change shows.
        fields.Slider(field::kSideBlur).valueX = 44;
        fields.Selector(field::kStripOrientation).value = 4;
        fields.Slider(field::kLightExiting).valueX = 77;
        fields.Slider(1).valueX = 123;
        fields.PaintAll();
        before = fields.Values();
    }

    void ExpectTail(Params& want) const {
        want[field::kGradientShadowDepth] = 30 * 128 + 10;
        want[field::kRotate] = 60;
        want[field::kPerspective] = 70;
        want[field::kStretchDeformation] = 40 * 128 + 20;
        EXPECT_EQ(fields.Values(), want);
    }

    DialogFields fields;
    Params before{};
};

TEST_F(RandomSettingsTest, WithSideShadingSetsItsColourBlurAndStrips) {
    ScriptedDraws draws(Join({{DrawFor(2, 100, 40), DrawFor(2, 100, 60)}, kDarkColorDraws,
                              {DrawFor(20, 160, 70), DrawFor(0, 100, 33)}, kPaleColorDraws,
                              {DrawFor(0, 50, 17), DrawFor(0, 50, 15)}, TailDraws()}));
    RandomSettings(fields.host);
    EXPECT_EQ(draws.Left(), 0u);

    Params want = before;
    want[field::kHorizontalSpacing] = 40;
    want[field::kVerticalSpacing] = 60;
    want[field::kGradientShadowColor] = kDarkColorValue;
    want[field::kSideShading] = 70;
    want[field::kBackgroundDeformation] = 33;
    want[field::kSideShadowColor] = kPaleColorValue;
    want[field::kSideBlur] = 17;
    want[field::kStripOrientation] = 2;
    ExpectTail(want);
}

TEST_F(RandomSettingsTest, StripFramesFromTheCappedDraw) {
    struct Case {
        int32_t drawn, frame;
    };
    for (Case c : {Case{0, 0}, Case{9, 0}, Case{10, 2}, Case{19, 2}, Case{20, 4}, Case{29, 4},
                   Case{30, 4}, Case{50, 4}}) {
        ScriptedDraws draws(Join({{0, 0}, kDarkColorDraws, {DrawFor(20, 160, 21), 0},
                                  kDarkColorDraws, {0, DrawFor(0, 50, c.drawn)}, TailDraws()}));
        RandomSettings(fields.host);
        EXPECT_EQ(fields.Selector(field::kStripOrientation).value, c.frame) << c.drawn;
    }
}

TEST_F(RandomSettingsTest, NoSideShadingLeavesItsColourBlurAndStrips) {
    // 50 drawn, or above 80 and replaced by 50: the middle of the groove.
    for (int32_t drawn : {50, 81, 160}) {
        ScriptedDraws draws(Join({{DrawFor(2, 100, 2), DrawFor(2, 100, 100)}, kDarkColorDraws,
                                  {DrawFor(20, 160, drawn), DrawFor(0, 100, 100)}, TailDraws()}));
        RandomSettings(fields.host);
        EXPECT_EQ(draws.Left(), 0u) << drawn;

        Params want = before;
        want[field::kHorizontalSpacing] = 2;
        want[field::kVerticalSpacing] = 100;
        want[field::kGradientShadowColor] = kDarkColorValue;
        want[field::kSideShading] = 50;
        want[field::kBackgroundDeformation] = 100;
        ExpectTail(want);
    }
}

TEST_F(RandomSettingsTest, SwatchesFollowingTheHostOrTransparentKeepTheirValue) {
    // A fourth plane, so that transparent is a source of its own.
    FilterContext context(nullptr, "");
    context.planes = 4;
    fields.host.context = &context;
    ContextHostServices services(context);
    fields.host.services = &services;
    for (int32_t source : {kSourceForeground, kSourceBackground, kSourceTransparent}) {
        const int32_t value = (source << 24) | 0x123456;
        fields.Swatch(field::kGradientShadowColor).SetValue(value);
        fields.Swatch(field::kSideShadowColor).SetValue(value);
        before = fields.Values();
        // No colour draws at all: the sequence goes straight on.
        ScriptedDraws draws(Join({{0, 0}, {DrawFor(20, 160, 60), 0}, {0, 0}, TailDraws()}));
        RandomSettings(fields.host);
        EXPECT_EQ(draws.Left(), 0u) << source;
        EXPECT_EQ(fields.Values()[field::kGradientShadowColor], before[field::kGradientShadowColor])
            << source;
        EXPECT_EQ(fields.Values()[field::kSideShadowColor], before[field::kSideShadowColor]) << source;
    }
    fields.host.context = nullptr;
    fields.host.services = nullptr;
}

TEST_F(RandomSettingsTest, WhiteCanvasGivesEveryColourItsOwnValueRange) {
    fields.Selector(field::kWhiteCanvasMode).value = 2;
    // Hue 1024 and value 2 from the white canvas rule: the swatch's red is 2.
    ScriptedDraws draws({DrawFor(0, 1536, 1024), 0, kRandomDrawMax});
    ApplyRandomColor(fields.host, field::kGradientShadowColor);
    EXPECT_EQ(draws.Left(), 0u);
    EXPECT_EQ(fields.Swatch(field::kGradientShadowColor).GetValue(), 0x02000002);
}

TEST_F(RandomSettingsTest, ARandomColourIsPaintedAtOnce) {
    ScriptedDraws draws(kDarkColorDraws);
    ApplyRandomColor(fields.host, field::kGradientShadowColor);
    const ColorSwatchControl& swatch = fields.Swatch(field::kGradientShadowColor);
    // The middle of the square shows the new colour: blue 32.
    EXPECT_EQ(fields.screen.At(swatch.square.left + 6, swatch.square.top + 6),
              platform::Rgb(0, 0, 32));
}

TEST(RandomSettingsWithoutControls, TakesItsDrawsAndTouchesNothing) {
    ControlHost host;
    ScriptedDraws draws(Join({{0, 0}, {DrawFor(20, 160, 60), 0}, {0, 0}, TailDraws()}));
    RandomSettings(host);
    EXPECT_EQ(draws.Left(), 0u);
    for (int32_t command : {kIncreaseSpacingCommand, kDecreaseSpacingCommand, kDiagonalFlipCommand,
                            kResetSlidersCommand})
        EXPECT_TRUE(RunQuickEdit(host, command));
}

}  // namespace
}  // namespace orlo::test
