// The zoomed preview's region of the final image: the same bytes as that
// rectangle cut from a whole final render, on every vector path and thread
// count, for rectangles inside, at the picture's edges and one pixel small.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/final_render.h"
#include "engine/region_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::Picture;

struct PictureCase {
    int32_t width, height, planes;
    bool mask;
    float scale;
    bool tilted;  // rotated and in perspective
};

const PictureCase kPictures[] = {
    {301, 203, 3, false, 1.0f, false},
    {257, 190, 4, true, 1.5f, false},
    {240, 161, 3, false, 2.0f, true},
};

const ImageRegion kRegions[] = {
    {0, 0, 64, 48},      // the top-left corner
    {37, 71, 101, 59},   // inside, across several runs of rows between checkpoints
    {0, 0, 1, 1},        // one pixel
    {-1, 0, 0, 0},       // replaced by the bottom-right corner below
    {-2, 0, 0, 0},       // replaced by the whole picture below
};

void Prepare(Picture& picture, const PictureCase& c) {
    picture.FillGradient();
    if (c.mask) {
        picture.FillMask(0);
        for (size_t i = 0; i < picture.mask.size(); ++i) picture.mask[i] = static_cast<uint8_t>(i * 29);
    }
}

ImageRegion Resolve(ImageRegion r, const PictureCase& c) {
    if (r.left == -1) return {c.width - 45, c.height - 33, 45, 33};
    if (r.left == -2) return {0, 0, c.width, c.height};
    return r;
}

std::vector<uint8_t> Crop(const Picture& whole, const ImageRegion& r) {
    std::vector<uint8_t> crop;
    for (int32_t y = r.top; y < r.top + r.height; ++y) {
        const uint8_t* row = whole.dest.data() + y * whole.rowBytes + r.left * whole.planes;
        crop.insert(crop.end(), row, row + r.width * whole.planes);
    }
    return crop;
}

TEST(RegionRender, EveryRegionIsTheCropOfTheWholeFinalRenderOnEveryPathAndThreadCount) {
    SimdPath paths[8];
    const int32_t pathCount = AvailableSimdPaths(paths, 8);
    const auto presets = BuiltInPresets();
    ASSERT_FALSE(presets.empty());
    for (size_t p = 0; p < presets.size(); p += 3) {  // a few presets, every case each
        for (const PictureCase& c : kPictures) {
            Params params = presets[p].params;
            if (c.tilted) {
                params[field::kRotate] = 63;
                params[field::kPerspective] = 45;
            }
            Picture whole(c.width, c.height, c.planes, 5);
            Prepare(whole, c);
            ASSERT_EQ(RenderFinal(params, whole.Buffers(), c.scale,
                                  FinalRenderHost{nullptr, nullptr, nullptr, 1, SimdPath::Scalar}),
                      kRenderCompleted);
            Picture input(c.width, c.height, c.planes, 5);
            Prepare(input, c);
            for (const ImageRegion& listed : kRegions) {
                const ImageRegion r = Resolve(listed, c);
                const std::vector<uint8_t> expected = Crop(whole, r);
                for (int32_t i = 0; i < pathCount; ++i) {
                    for (const int32_t threads : {1, 3}) {
                        // Rows padded, as a pane's rows may be.
                        const int32_t rowBytes = r.width * c.planes + 7;
                        std::vector<uint8_t> out(static_cast<size_t>(rowBytes) * r.height, 0xEE);
                        ASSERT_TRUE(RenderFinalRegion(params, input.Buffers(), c.scale, r, {out.data(), rowBytes},
                                                      {threads, paths[i]}));
                        std::vector<uint8_t> got;
                        for (int32_t y = 0; y < r.height; ++y) {
                            const uint8_t* row = out.data() + y * rowBytes;
                            got.insert(got.end(), row, row + r.width * c.planes);
                            EXPECT_EQ(row[r.width * c.planes], 0xEE) << "wrote past the region's row";
                        }
                        EXPECT_EQ(got, expected) << presets[p].name << " " << c.width << "x" << c.height
                                                 << " region " << r.left << "," << r.top << " " << r.width << "x"
                                                 << r.height << " path " << static_cast<int>(paths[i])
                                                 << " threads " << threads;
                    }
                }
            }
        }
    }
}

TEST(RegionRender, ARegionThatLeavesThePictureOrAnOutputTooNarrowIsRefusedAndNothingWritten) {
    const Params params = BuiltInPresets().front().params;
    Picture input(80, 60, 3);
    input.FillGradient();
    std::vector<uint8_t> out(80 * 60 * 3, 0xEE);
    const ImageRegion refused[] = {
        {-1, 0, 10, 10}, {0, -1, 10, 10}, {71, 0, 10, 10}, {0, 51, 10, 10}, {0, 0, 0, 10}, {0, 0, 10, 0},
        {0, 0, 81, 1}, {2147483000, 0, 1000, 1},
    };
    for (const ImageRegion& r : refused) {
        EXPECT_FALSE(RenderFinalRegion(params, input.Buffers(), 1.0f, r, {out.data(), 80 * 3}))
            << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
    EXPECT_FALSE(RenderFinalRegion(params, input.Buffers(), 1.0f, {0, 0, 10, 10}, {out.data(), 29}));
    EXPECT_FALSE(RenderFinalRegion(params, input.Buffers(), 1.0f, {0, 0, 10, 10}, {nullptr, 30}));
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0xEE));
}

}  // namespace
}  // namespace orlo::engine
