#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry.h"
#include "engine/segment.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::NeutralParams;
using testing::PadValue;

StripRecord Strip(const Params& p) { return BuildGeometry(p, 1.0f, 3, 400, 300).strip; }

TEST(SegmentShading, FlatPatternIsUnshadedEverywhere) {
    const StripRecord s = Strip(NeutralParams());
    for (float y = -60.0f; y < 60.0f; y += 3.7f) {
        for (float x = -60.0f; x < 60.0f; x += 4.3f) {
            const SegmentResult r = EvaluateSegment(x, y, s, false);
            ASSERT_EQ(r.lightFactor, 1.0f) << x << "," << y;
            ASSERT_EQ(r.sideFactor, 1.0f) << x << "," << y;
            ASSERT_EQ(r.saturationBase, 0.75f) << x << "," << y;
        }
    }
}

TEST(SegmentShading, QuartersOfAnUnshearedBlock) {
    const StripRecord s = Strip(NeutralParams());  // a = b = 25, blocks 50 × 50
    EXPECT_EQ(EvaluateSegment(10, 10, s, false).segment, Segment::A);
    EXPECT_EQ(EvaluateSegment(10, 40, s, false).segment, Segment::B);
    EXPECT_EQ(EvaluateSegment(40, 10, s, false).segment, Segment::C);
    EXPECT_EQ(EvaluateSegment(40, 40, s, false).segment, Segment::D);
}

TEST(SegmentShading, BlockCentreBelongsToTheLargeLowerRightSegment) {
    const StripRecord s = Strip(NeutralParams());
    const SegmentResult r = EvaluateSegment(25.0f, 25.0f, s, false);  // l = a, m = b
    EXPECT_EQ(r.segment, Segment::D);
    EXPECT_EQ(r.d, 0.5f);
    EXPECT_EQ(r.u, 0.5f);
}

TEST(SegmentShading, ExactNegativeMultipleTakesTheLowerBlockRow) {
    const StripRecord s = Strip(NeutralParams());
    // l = −2a: a floor would start the next block here (segment A or C); the
    // cell index puts the point on the bottom edge of the block above.
    const SegmentResult left = EvaluateSegment(10.0f, -50.0f, s, false);
    const SegmentResult right = EvaluateSegment(40.0f, -50.0f, s, false);
    EXPECT_EQ(left.segment, Segment::B);
    EXPECT_EQ(right.segment, Segment::D);
    // One pixel further down is the top row of the next block.
    EXPECT_EQ(EvaluateSegment(10.0f, -49.0f, s, false).segment, Segment::A);
}

TEST(SegmentShading, MinimumBlurReachesFullOnePixelInsideEachEdge) {
    Params p = NeutralParams();
    p[field::kSideBlur] = 0;
    const StripRecord s = Strip(p);
    // Segment A spans 0..25 in x and y. Its top edge is at y = 0.
    EXPECT_EQ(EvaluateSegment(12.0f, 0.0f, s, false).d, 0.5f);
    EXPECT_EQ(EvaluateSegment(12.0f, 1.0f, s, false).d, 1.0f);
    EXPECT_EQ(EvaluateSegment(12.0f, 0.5f, s, false).d, 0.75f);
    EXPECT_EQ(EvaluateSegment(12.0f, 24.0f, s, false).d, 1.0f);
    EXPECT_EQ(EvaluateSegment(0.0f, 12.0f, s, false).u, 0.5f);
    EXPECT_EQ(EvaluateSegment(1.0f, 12.0f, s, false).u, 1.0f);
}

TEST(SegmentShading, FullVerticalGradientFallsToAQuarterAcrossSegmentA) {
    Params p = NeutralParams();
    p[field::kGradientShadowDepth] = PadValue(25, 50);
    const StripRecord s = Strip(p);
    EXPECT_NEAR(EvaluateSegment(10.0f, 25.0f - 1e-3f, s, false).lightFactor, 1.0f, 1e-4);
    EXPECT_NEAR(EvaluateSegment(10.0f, 0.0f, s, false).lightFactor, 0.25f, 1e-6);
    EXPECT_NEAR(EvaluateSegment(10.0f, 12.5f, s, false).lightFactor, 0.625f, 1e-6);
}

TEST(SegmentShading, SideShadingDarkensTowardsTheShadedCorners) {
    Params p = NeutralParams();
    p[field::kSideShading] = 100;  // c = 1 − 0.75
    p[field::kStripOrientation] = 0;
    const StripRecord s = Strip(p);
    const SegmentResult inner = EvaluateSegment(12.0f, 12.0f, s, false);
    EXPECT_EQ(inner.d, 1.0f);
    EXPECT_EQ(inner.u, 1.0f);
    EXPECT_FLOAT_EQ(inner.sideFactor, 0.25f);  // all weight on corner 0
}

TEST(SegmentShading, DeformationLeavesUnshearedPositionsInPlace) {
    Params p = NeutralParams();
    p[field::kBackgroundDeformation] = 100;
    const StripRecord s = Strip(p);
    for (float y = 0.5f; y < 100.0f; y += 7.25f) {
        for (float x = 0.5f; x < 100.0f; x += 6.5f) {
            const SegmentResult r = EvaluateSegment(x, y, s, true);
            ASSERT_FLOAT_EQ(r.x, x) << x << "," << y;
            ASSERT_FLOAT_EQ(r.y, y) << x << "," << y;
        }
    }
}

TEST(SegmentShading, PointOnNoRuleIsSegmentD) {
    const StripRecord s = Strip(NeutralParams());
    const SegmentResult r = EvaluateSegment(std::nanf(""), 3.0f, s, true);
    EXPECT_EQ(r.segment, Segment::D);
    const SegmentResult far = EvaluateSegment(3e38f, -3e38f, s, true);
    (void)far;  // defined, whatever it is
}

}  // namespace
}  // namespace orlo::engine
