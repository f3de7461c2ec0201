#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::kOwnColour;
using testing::kTransparentColour;
using testing::NeutralParams;
using testing::PadValue;

RenderConstants Build(const Params& p, float scale = 1.0f, int32_t planes = 3, int32_t w = 500, int32_t h = 400) {
    return BuildGeometry(p, scale, planes, w, h);
}

TEST(StripGeometry, CentredStretchPadGivesEqualSegmentsAndNoZoom) {
    const StripRecord s = Build(NeutralParams()).strip;
    EXPECT_EQ(s.shearX, 0.0f);
    EXPECT_EQ(s.shearY, 0.0f);
    EXPECT_EQ(s.bigY, 25.0f);
    EXPECT_EQ(s.smallY, 25.0f);
    EXPECT_EQ(s.bigX, 25.0f);
    EXPECT_EQ(s.smallX, 25.0f);
    EXPECT_EQ(s.aspect, 1.0f);
    EXPECT_EQ(s.zoom, 1.0f);
    EXPECT_EQ(s.shiftX, 0.0f);
    EXPECT_EQ(s.shiftY, 0.0f);
}

TEST(StripGeometry, CornerStretchPadStopsShortOfFullShear) {
    Params p = NeutralParams();
    p[field::kStretchDeformation] = PadValue(0, 0);
    const StripValues v = ComputeStripValues(p, 1.0f, 3);
    EXPECT_EQ(v.n, 49);
    EXPECT_EQ(v.l, -49);
    const StripRecord s = BuildStripRecord(v, 500, 400);
    EXPECT_EQ(s.shearX, 0.98f);
    EXPECT_EQ(s.shearY, -0.98f);
    EXPECT_GT(s.smallY, 0.0f);  // F = 1 − sx·sy stays positive
    EXPECT_EQ(v.shiftYInt, 49 * 25 / 50);
    EXPECT_EQ(v.shiftXInt, 49 * 25 / 50);
}

TEST(StripGeometry, BrightnessTableMapsOntoRatioTo255) {
    Params p = NeutralParams();
    p[field::kBrightnessRatio] = 100;
    const RenderConstants lifted = Build(p);
    EXPECT_EQ(lifted.brightnessLut[0], 100);
    EXPECT_EQ(lifted.brightnessLut[255], 255);
    for (int i = 1; i < 256; ++i) EXPECT_LE(lifted.brightnessLut[i - 1], lifted.brightnessLut[i]) << i;

    const RenderConstants plain = Build(NeutralParams());
    for (int i = 0; i < 256; ++i) EXPECT_EQ(plain.brightnessLut[i], i) << i;

    p[field::kBrightnessRatio] = 127;  // beyond the slider, within the field
    EXPECT_EQ(Build(p).brightnessLut[255], 255);
}

TEST(StripGeometry, SideBlurZeroGivesTheMinimumWidth) {
    Params p = NeutralParams();
    p[field::kSideBlur] = 0;
    const StripRecord s = Build(p).strip;
    EXPECT_EQ(s.blurLarge, 2.0f);
    EXPECT_EQ(s.blurSmall, 2.0f);
    p[field::kSideBlur] = 50;
    EXPECT_EQ(Build(p).strip.blurLarge, 25.0f);
}

TEST(StripGeometry, TransparentGradientColourCountsOnlyWithATransparencyPlane) {
    Params p = NeutralParams();
    p[field::kGradientShadowColor] = kTransparentColour | 0x123456;
    p[field::kGradientShadowDepth] = PadValue(40, 25);
    p[field::kLightExiting] = 60;

    const RenderConstants rgb = Build(p, 1.0f, 3);
    EXPECT_TRUE(rgb.shadowColor.opaque);
    EXPECT_EQ(rgb.shadowColor.r, 0x56);
    EXPECT_EQ(rgb.shadowColor.b, 0x12);
    EXPECT_GT(rgb.strip.exitGain, 0.0f);

    const RenderConstants rgba = Build(p, 1.0f, 4);
    EXPECT_FALSE(rgba.shadowColor.opaque);
    EXPECT_EQ(rgba.strip.exitGain, 0.0f);  // light exiting is switched off
}

TEST(StripGeometry, BackgroundAlphaFollowsOpacity) {
    Params p = NeutralParams();
    p[field::kBackgroundColor] = kTransparentColour | 0xFFFFFF;
    EXPECT_EQ(Build(p, 1.0f, 4).backgroundColor.a, 0);
    EXPECT_EQ(Build(p, 1.0f, 3).backgroundColor.a, 255);
    p[field::kBackgroundColor] = kOwnColour | 0xFFFFFF;
    EXPECT_EQ(Build(p, 1.0f, 4).backgroundColor.a, 255);
}

TEST(StripGeometry, RotationCentreIsNoRotationAndEndsAreFortyFiveDegrees) {
    Params p = NeutralParams();
    const RenderConstants centre = Build(p);
    EXPECT_EQ(centre.rotationCos, 1.0f);
    EXPECT_EQ(centre.rotationSin, 0.0f);
    p[field::kRotate] = 100;
    const RenderConstants end = Build(p);
    EXPECT_NEAR(end.rotationCos, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(end.rotationSin, std::sqrt(0.5), 1e-6);
    p[field::kRotate] = 0;
    EXPECT_NEAR(Build(p).rotationSin, -std::sqrt(0.5), 1e-6);
}

TEST(StripGeometry, ScaleEnlargesSpacings) {
    Params p = NeutralParams();
    p[field::kHorizontalSpacing] = 40;
    p[field::kVerticalSpacing] = 3;
    const StripValues v = ComputeStripValues(p, 6.0f, 3);
    EXPECT_EQ(v.b, 240);
    EXPECT_EQ(v.a, 18);
    EXPECT_EQ(ComputeStripValues(p, 0.1f, 3).a, 2);  // at least 2
    EXPECT_EQ(ComputeStripValues(p, std::nanf(""), 3).b, 2);
}

struct OrientationCase {
    int32_t field;
    std::array<bool, 4> shaded;
};

TEST(StripGeometry, OrientationChoosesTheShadedCorners) {
    const OrientationCase cases[] = {
        {0, {true, true, false, false}},  {2, {false, true, false, true}},
        {4, {false, true, true, false}},  {6, {false, false, false, false}},
        {7, {false, false, false, false}},
    };
    for (const OrientationCase& c : cases) {
        Params p = NeutralParams();
        p[field::kSideShading] = 0;  // shading −75: c = 1.75
        p[field::kStripOrientation] = c.field;
        const StripRecord s = Build(p).strip;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.cornerShade[i], c.shaded[i] ? 1.75f : 1.0f) << "orientation " << c.field << " corner " << i;
        }
    }
}

TEST(StripGeometry, ShadingTermsFollowTheirSigns) {
    Params p = NeutralParams();
    p[field::kSideShading] = 100;  // shading 75
    p[field::kGradientShadowDepth] = PadValue(0, 50);  // depthH −25, depthV 25
    p[field::kLightExiting] = 100;
    const StripRecord s = Build(p).strip;
    EXPECT_FLOAT_EQ(s.lightOffset, -0.75f);
    EXPECT_EQ(s.sideOffset, 0.0f);
    EXPECT_FLOAT_EQ(s.exitGain, (50 * 0.03f + 0.75f) * 0.5f);
    EXPECT_FLOAT_EQ(s.depthY, 25 * 1.5f / (25 * 50));
    EXPECT_FLOAT_EQ(s.depthX, -25 * 1.5f / (25 * 50));
}

TEST(StripGeometry, ZoomAxisThatReachesThePictureSizeDoesNotEnlarge) {
    StripValues v;
    v.a = 200;
    v.b = 10;
    v.n = 49;  // sx 0.98: |sx|·a = 196
    v.l = 0;
    const StripRecord narrow = BuildStripRecord(v, 150, 1000);  // 150 − 196 < 0
    EXPECT_EQ(narrow.zoom, 1.0f);
    const StripRecord wide = BuildStripRecord(v, 1000, 1000);
    EXPECT_FLOAT_EQ(wide.zoom, 1000.0f / (1000.0f - 0.98f * 200.0f));
    const StripRecord exact = BuildStripRecord(v, 196, 1000);  // zero denominator
    EXPECT_TRUE(std::isfinite(exact.zoom));
}

TEST(StripGeometry, DeformationWeightIsTheSquareOfTheSetting) {
    Params p = NeutralParams();
    EXPECT_FALSE(Build(p).deformOn);
    p[field::kBackgroundDeformation] = 50;
    const RenderConstants c = Build(p);
    EXPECT_TRUE(c.deformOn);
    EXPECT_FLOAT_EQ(c.deformWeight, 0.25f);
    p[field::kBackgroundDeformation] = 100;
    EXPECT_FLOAT_EQ(Build(p).deformWeight, 1.0f);
}

TEST(StripGeometry, FullWidthFieldsStayDefined) {
    Params p{};
    for (int i = 0; i < kFieldCount; ++i) p[i] = static_cast<int32_t>((1u << kSettingsFields[i].width) - 1);
    const RenderConstants c = Build(p, 12.0f, 4);
    EXPECT_EQ(ComputeStripValues(p, 12.0f, 4).b, 1023 * 12);
    EXPECT_GE(c.strip.blurLarge, 2.0f);
    EXPECT_GE(c.strip.blurSmall, 2.0f);
    EXPECT_TRUE(c.strip.cornerShade[0] == 1.0f);  // orientation 3 shades nothing
}

}  // namespace
}  // namespace orlo::engine
