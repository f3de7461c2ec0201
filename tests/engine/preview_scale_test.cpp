// The preview at a display scale above 100 %: with the spacings enlarged by
// what is left of the context's scale, the pane's pixels are those of a final
// render of the same reduced picture at that scale.
#include <gtest/gtest.h>

#include <vector>

#include "engine/final_render.h"
#include "engine/preview_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::Picture;

TEST(PreviewAtAScale, ThePanesPixelsAreAFinalRenderOfTheReducedPictureAtTheScaleLeft) {
    const struct {
        int32_t width, height, planes;
        float scale;
    } cases[] = {{300, 200, 3, 2.0f}, {250, 166, 4, 1.5f}, {160, 160, 3, 1.6f}};
    for (const auto& preset : BuiltInPresets()) {
        for (const auto& c : cases) {
            Picture preview(c.width, c.height, c.planes, 3);
            preview.FillGradient();
            Picture final(c.width, c.height, c.planes, 3);
            final.FillGradient();
            PreviewRenderHost host{nullptr, nullptr, nullptr, 3};
            host.scale = c.scale;
            ASSERT_EQ(RenderPreview(preset.params, preview.Buffers(), host), PreviewOutcome::Completed);
            ASSERT_EQ(RenderFinal(preset.params, final.Buffers(), c.scale, FinalRenderHost{nullptr, nullptr, nullptr, 3}),
                      kRenderCompleted);
            EXPECT_EQ(preview.dest, final.dest) << preset.name << " at " << c.scale;
            // And the scale tells: at 1 the pane shows something else.
            Picture at1(c.width, c.height, c.planes, 3);
            at1.FillGradient();
            ASSERT_EQ(RenderPreview(preset.params, at1.Buffers(), PreviewRenderHost{nullptr, nullptr, nullptr, 3}),
                      PreviewOutcome::Completed);
            EXPECT_NE(at1.dest, final.dest) << preset.name << " at " << c.scale;
        }
    }
}

}  // namespace
}  // namespace orlo::engine
