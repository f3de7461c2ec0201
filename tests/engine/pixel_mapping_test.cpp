#include <gtest/gtest.h>

#include <algorithm>

#include "engine/geometry.h"
#include "engine/pixel_mapping.h"
#include "engine/saturation.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::kOwnColour;
using testing::kTransparentColour;
using testing::NeutralParams;
using testing::PadValue;
using testing::Picture;
using testing::RenderQuietly;

void ExpectPixel(Picture& picture, int x, int y, std::initializer_list<int> expected) {
    const uint8_t* px = picture.DestPixel(x, y);
    int i = 0;
    for (int value : expected) {
        EXPECT_EQ(px[i], value) << "pixel " << x << "," << y << " byte " << i;
        ++i;
    }
}

TEST(PixelMapping, NeutralSettingsReproduceThePicture) {
    for (int planes : {3, 4}) {
        Picture picture(37, 29, planes);
        picture.FillGradient();
        ASSERT_EQ(RenderQuietly(NeutralParams(), picture), 0);
        EXPECT_EQ(picture.dest, picture.source) << planes << " planes";
    }
}

TEST(PixelMapping, SaturationZeroLeavesColoursAsTheyAre) {
    Picture picture(37, 29, 3);
    picture.FillGradient();
    ASSERT_EQ(RenderQuietly(NeutralParams(), picture), 0);
    EXPECT_EQ(picture.dest, picture.source);

    // Had the saturation step run with amount 0, its integer round trip would
    // have moved some of these colours.
    int moved = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* px = picture.SourcePixel(x, y);
            int32_t r = px[0], g = px[1], b = px[2];
            AdjustSaturation(r, g, b, 0);
            moved += (r != px[0] || g != px[1] || b != px[2]);
        }
    }
    EXPECT_GT(moved, 0);
}

// Deformation 0: each output pixel is its own source pixel, shaded. Changing
// one source pixel changes at most that output pixel, whatever the pattern,
// rotation and perspective.
TEST(PixelMapping, WithoutDeformationEachPixelKeepsItsPosition) {
    for (const auto& preset : BuiltInPresets()) {
        Params p = preset.params;
        p[field::kBackgroundDeformation] = 0;
        p[field::kRotate] = 71;
        p[field::kPerspective] = 60;
        Picture base(40, 33, 4);
        base.FillGradient();
        RenderQuietly(p, base);

        Picture changed = base;
        const int cx = 17, cy = 21;
        uint8_t* px = changed.source.data() + cy * changed.rowBytes + cx * 4;
        for (int i = 0; i < 4; ++i) px[i] = static_cast<uint8_t>(px[i] ^ 0x5A);
        std::fill(changed.dest.begin(), changed.dest.end(), 0);
        RenderQuietly(p, changed);

        for (int y = 0; y < base.height; ++y) {
            for (int x = 0; x < base.width; ++x) {
                if (x == cx && y == cy) continue;
                ASSERT_TRUE(std::equal(base.DestPixel(x, y), base.DestPixel(x, y) + 4, changed.DestPixel(x, y)))
                    << preset.name << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(PixelMapping, OutsideTheSelectionIsTheBackground) {
    for (int deform : {0, 60}) {
        for (int planes : {3, 4}) {
            Params p = BuiltInPresets()[0].params;
            p[field::kBackgroundDeformation] = deform;
            p[field::kBackgroundColor] = kOwnColour | 0x332211;
            Picture picture(30, 20, planes);
            picture.FillGradient();
            picture.FillMask(0);
            for (int y = 0; y < 20; ++y) std::fill_n(picture.mask.begin() + y * 30, 10, 255);
            RenderQuietly(p, picture);
            for (int y = 0; y < 20; ++y) {
                for (int x = 20; x < 30; ++x) {
                    const uint8_t* px = picture.DestPixel(x, y);
                    ASSERT_EQ(px[0], 0x11);
                    ASSERT_EQ(px[1], 0x22);
                    ASSERT_EQ(px[2], 0x33);
                    if (planes == 4) {
                        ASSERT_EQ(px[3], 255);
                    }
                }
            }
        }
    }
}

TEST(PixelMapping, TransparentBackgroundClearsTransparencyOutside) {
    Params p = NeutralParams();
    p[field::kBackgroundColor] = kTransparentColour | 0x808080;
    Picture picture(16, 8, 4);
    picture.FillGradient();
    picture.FillMask(0);
    RenderQuietly(p, picture);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) ASSERT_EQ(picture.DestPixel(x, y)[3], 0);
    }
}

TEST(PixelMapping, SamplesWhollyOutsideGiveExactlyTheBackground) {
    Params p = NeutralParams();
    p[field::kBackgroundDeformation] = 100;
    p[field::kSaturation] = 100;
    p[field::kBackgroundColor] = kOwnColour | 0x0A0B0C;
    Picture picture(12, 10, 3);
    picture.FillGradient();
    RenderConstants constants = BuildGeometry(p, 1.0f, 3, 12, 10);
    constants.strip.zoom = 1e6f;  // every position but the origin lands far outside
    const MappingSetup setup = PrepareMapping(constants, picture.Buffers());
    MapPixel(setup, 5, 4, 0.4);
    ExpectPixel(picture, 5, 4, {0x0C, 0x0B, 0x0A});
}

TEST(PixelMapping, RgbRendersTouchNoFourthByte) {
    Picture picture(21, 9, 3, 5);
    picture.FillGradient();
    std::fill(picture.dest.begin(), picture.dest.end(), 0xAB);
    Params p = BuiltInPresets()[1].params;
    RenderQuietly(p, picture);
    for (int y = 0; y < picture.height; ++y) {
        for (int i = 21 * 3; i < picture.rowBytes; ++i) {
            ASSERT_EQ(picture.dest[y * picture.rowBytes + i], 0xAB) << "row " << y << " byte " << i;
        }
    }
}

TEST(PixelMapping, TransparentShadowColourFadesTransparencyInsteadOfTinting) {
    Params p = NeutralParams();
    p[field::kGradientShadowDepth] = PadValue(25, 50);
    p[field::kGradientShadowColor] = kTransparentColour | 0x0000FF;
    Picture picture(50, 50, 4);
    picture.FillGradient();
    RenderQuietly(p, picture);
    int faded = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const uint8_t* in = picture.SourcePixel(x, y);
            const uint8_t* out = picture.DestPixel(x, y);
            ASSERT_TRUE(std::equal(in, in + 3, out)) << x << "," << y;
            ASSERT_LE(out[3], in[3]);
            faded += out[3] < in[3];
        }
    }
    EXPECT_GT(faded, 1000);
}

}  // namespace
}  // namespace orlo::engine
