// The preview pane at a display scale: its side is 500 times the scale, the
// picture is reduced by the context's scale over the display's (never
// enlarged), and the spacings are enlarged by what is left, so that the pane
// shows what a final render of the reduced picture gives. At 100 % all of it
// is what the pane has always done.
#include <gtest/gtest.h>

#include "controls/downsample.h"
#include "controls/preview_control.h"
#include "platform/display_scale.h"

namespace orlo {
namespace {

namespace pf = platform;

// The context's scale for a picture, as the entry works it out.
float ContextScale(int32_t width, int32_t height) {
    return float(std::max(1.0, 0.002 * std::max(width, height)));
}

TEST(PreviewScale, ThePictureIsReducedByTheContextsScaleOverTheDisplaysAndTheSpacingsByWhatIsLeft) {
    const struct {
        int32_t width, height, dpi;
        int32_t reducedWidth, reducedHeight;
        float renderScale;
    } cases[] = {
        // At 150 % the pane is 748 pixels, not 750: its rows are whole groups of four.
        {6000, 4000, 96, 500, 333, 1.0f},   {6000, 4000, 144, 748, 498, 1.496f},
        {6000, 4000, 192, 1000, 666, 2.0f}, {6000, 4000, 288, 1500, 1000, 3.0f},
        {800, 600, 96, 499, 374, 1.0f},  // 1.6f: the 500th cell would end past the picture
        {800, 600, 192, 800, 600, 1.6f},  // fits: 1:1
        {400, 300, 96, 400, 300, 1.0f},     {400, 300, 192, 400, 300, 1.0f},
        {1000, 1000, 192, 1000, 1000, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi << " dpi");
        const float scale = ContextScale(c.width, c.height);
        const float reduction = ReductionFactor(scale, pf::DisplayScale(c.dpi));
        EXPECT_EQ(ReducedLength(c.width, reduction), c.reducedWidth);
        EXPECT_EQ(ReducedLength(c.height, reduction), c.reducedHeight);
        EXPECT_FLOAT_EQ(PreviewRenderScale(scale, reduction), c.renderScale);
    }
}

TEST(PreviewScale, At100PercentItIsTodaysReductionAndTheReducedPictureAlwaysFitsThePane) {
    for (int32_t side = 1; side <= 16000; side += 37) {
        const float scale = ContextScale(side, side / 2 + 1);
        EXPECT_EQ(ReductionFactor(scale, pf::DisplayScale()), ReductionFactor(scale)) << side;
        EXPECT_EQ(PreviewRenderScale(scale, ReductionFactor(scale)), 1.0f) << side;
        for (const int32_t dpi : {96, 120, 144, 168, 192, 240, 288}) {
            const pf::DisplayScale display(dpi);
            const float reduction = ReductionFactor(scale, display);
            ASSERT_GE(reduction, 1.0f);
            ASSERT_LE(ReducedLength(side, reduction), PaneLength(display.Scaled(500))) << side << " at " << dpi;
        }
    }
}

}  // namespace
}  // namespace orlo
