#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::NeutralParams;
using testing::Picture;

// A small picture whose neighbouring pixels differ strongly, so that any
// weight on the wrong tap shows.
class Sampling : public ::testing::Test {
protected:
    Sampling() : picture(8, 6, 3) {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                uint8_t* px = picture.source.data() + y * picture.rowBytes + x * 3;
                px[0] = static_cast<uint8_t>(x * 30);
                px[1] = static_cast<uint8_t>(y * 40);
                px[2] = static_cast<uint8_t>(((x + y) & 1) ? 250 : 10);
            }
        }
    }
    MappingSetup Setup(bool antialias) {
        Params p = NeutralParams();
        p[field::kBackgroundDeformation] = 100;
        p[field::kAntialiasing] = antialias ? 2 : 0;
        const ImageBuffers buffers = picture.Buffers();
        return PrepareMapping(BuildGeometry(p, 1.0f, 3, picture.width, picture.height), buffers);
    }
    Picture picture;
};

TEST_F(Sampling, GridPointTakesOnlyItsOwnPixel) {
    const PictureSample s = SamplePicture(Setup(true), 5.0f, 3.0f);
    ASSERT_FALSE(s.outside);
    EXPECT_EQ(s.r, 150);
    EXPECT_EQ(s.g, 120);
    EXPECT_EQ(s.b, 10);
    EXPECT_EQ(s.s, 255);
}

TEST_F(Sampling, HalfwayBetweenColumnsSplitsTheWeight) {
    const PictureSample s = SamplePicture(Setup(true), 5.5f, 3.0f);
    EXPECT_EQ(s.r, (150 + 180) / 2);
    EXPECT_EQ(s.b, (10 + 250) / 2);
    const PictureSample quarter = SamplePicture(Setup(true), 2.0f, 1.25f);
    EXPECT_EQ(quarter.g, (40 * 3 + 80) / 4);
}

TEST_F(Sampling, NegativePositionsRoundDown) {
    // −0.25 lies between column −1 (outside) and column 0.
    const PictureSample s = SamplePicture(Setup(true), -0.25f, 0.0f);
    ASSERT_FALSE(s.outside);
    EXPECT_EQ(s.s, 3072 * 255 / 4096);
    EXPECT_EQ(s.r, 0);  // both taps read column 0
}

TEST_F(Sampling, WhollyOutsideIsBackground) {
    const MappingSetup setup = Setup(true);
    EXPECT_TRUE(SamplePicture(setup, -1.0f, 2.0f).outside);
    EXPECT_TRUE(SamplePicture(setup, 2.0f, 6.0f).outside);
    EXPECT_TRUE(SamplePicture(setup, 1e30f, 2.0f).outside);
    EXPECT_TRUE(SamplePicture(setup, std::nanf(""), 2.0f).outside);
    EXPECT_TRUE(SamplePicture(setup, 2.0f, -std::numeric_limits<float>::infinity()).outside);
}

struct ThresholdCase {
    float x, y;   // a position over the last pixel's corner
    int32_t antialiased;  // coverage byte with antialiasing
    int32_t aliased;      // without
};

TEST_F(Sampling, WithoutAntialiasingCoverageSnapsAtHalf) {
    // Inside weight (64 − fx)(64 − fy) at the bottom-right corner pixel (7, 5).
    const ThresholdCase cases[] = {
        {7.0f + 8 / 64.0f, 5.0f + 30 / 64.0f, 118, 0},    // 56 · 34 = 1904
        {7.0f + 23 / 64.0f, 5.0f + 13 / 64.0f, 130, 255},  // 41 · 51 = 2091
    };
    for (const ThresholdCase& c : cases) {
        EXPECT_EQ(SamplePicture(Setup(true), c.x, c.y).s, c.antialiased);
        EXPECT_EQ(SamplePicture(Setup(false), c.x, c.y).s, c.aliased);
    }
}

TEST_F(Sampling, SelectionScalesTheCoverage) {
    picture.FillMask(0);
    picture.mask[3 * picture.width + 5] = 255;
    const MappingSetup setup = Setup(true);
    EXPECT_EQ(SamplePicture(setup, 5.0f, 3.0f).s, 255);
    EXPECT_EQ(SamplePicture(setup, 4.0f, 3.0f).s, 0);
    EXPECT_EQ(SamplePicture(setup, 4.5f, 3.0f).s, (255 * 2048 * 255 / 4096) / 255);
}

}  // namespace
}  // namespace orlo::engine
