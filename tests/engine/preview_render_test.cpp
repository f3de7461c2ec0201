// The preview render: where it steps the progress strip and polls the input,
// how a restart leaves the pane, and that it draws what the final render
// draws at the same size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/preview_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::NeutralParams;
using testing::Picture;

struct DialogCall {
    char kind;  // 'S' progress step, 'P' input poll
    int32_t total = 0;
    bool operator==(const DialogCall&) const = default;
};

// Records every call; answers "restart" to the poll number restartAt (from 1),
// noting how many rows of the destination were mapped by then.
class FakeDialog {
public:
    explicit FakeDialog(int restartAt = 0, const Picture* watched = nullptr)
        : restartAt_(restartAt), watched_(watched) {}
    PreviewRenderHost Callbacks() { return {&Step, &Poll, this}; }
    std::vector<DialogCall> calls;
    std::vector<uint8_t> destAtRestart;

private:
    static void Step(void* user, int32_t total) { static_cast<FakeDialog*>(user)->calls.push_back({'S', total}); }
    static bool Poll(void* user) {
        auto* self = static_cast<FakeDialog*>(user);
        self->calls.push_back({'P'});
        const bool restart = ++self->polls_ == self->restartAt_;
        if (restart && self->watched_) self->destAtRestart = self->watched_->dest;
        return restart;
    }
    int restartAt_;
    const Picture* watched_;
    int polls_ = 0;
};

std::vector<DialogCall> ExpectedCalls(int32_t height) {
    const int32_t total = height / 8;
    std::vector<DialogCall> calls;
    for (int sweep = 0; sweep < 2; ++sweep) {  // preparation, mapping
        for (int32_t row = 15; row < height; row += 16) {
            calls.push_back({'S', total});
            calls.push_back({'P'});
        }
    }
    for (int32_t row = 15; row < height; row += 16) calls.push_back({'P'});  // trailing
    return calls;
}

TEST(PreviewRender, StepsAndPollsBeforeEverySixteenthRow) {
    for (int32_t height : {16, 31, 32, 79, 80, 100, 500}) {
        Picture picture(6, height, 3);
        picture.FillGradient();
        FakeDialog dialog;
        ASSERT_EQ(RenderPreview(NeutralParams(), picture.Buffers(), dialog.Callbacks()), PreviewOutcome::Completed);
        EXPECT_EQ(dialog.calls, ExpectedCalls(height)) << height;
        EXPECT_EQ(picture.dest, picture.source) << height;
    }
    // 500 rows: 62 steps announced as 62, the strip then exactly full.
    const std::vector<DialogCall> full = ExpectedCalls(500);
    EXPECT_EQ(std::count(full.begin(), full.end(), DialogCall{'S', 62}), 62);
}

TEST(PreviewRender, FewerThanSixteenRowsNeitherStepNorPoll) {
    for (int32_t height : {1, 8, 15}) {
        Picture picture(9, height, 4);
        picture.FillGradient();
        FakeDialog dialog(1);  // would restart at the first poll
        EXPECT_EQ(RenderPreview(NeutralParams(), picture.Buffers(), dialog.Callbacks()), PreviewOutcome::Completed);
        EXPECT_TRUE(dialog.calls.empty());
        EXPECT_EQ(picture.dest, picture.source);
    }
}

TEST(PreviewRender, RestartStopsAtOnceAndKeepsTheRowsMappedSoFar) {
    const int32_t width = 5, height = 64;  // 4 checkpoint rows per sweep
    const struct {
        int poll;
        int32_t rowsMapped;
    } cases[] = {
        {1, 0}, {4, 0},    // preparation: nothing written yet
        {5, 15}, {6, 31},  // mapping: before rows 15 and 31, the rows above them mapped
        {8, 63},           // before row 63
        {9, 64}, {12, 64}, // trailing: everything mapped
    };
    for (const auto& c : cases) {
        Picture picture(width, height, 3);
        picture.FillGradient();
        std::fill(picture.dest.begin(), picture.dest.end(), 0xEE);
        FakeDialog dialog(c.poll, &picture);
        EXPECT_EQ(RenderPreview(NeutralParams(), picture.Buffers(), dialog.Callbacks()), PreviewOutcome::Restarted);
        EXPECT_EQ(std::count(dialog.calls.begin(), dialog.calls.end(), DialogCall{'P'}), c.poll);
        EXPECT_EQ(dialog.calls.back().kind, 'P') << c.poll;
        const size_t mappedBytes = size_t(c.rowsMapped) * size_t(picture.rowBytes);
        for (size_t i = 0; i < picture.dest.size(); ++i) {
            ASSERT_EQ(picture.dest[i], i < mappedBytes ? picture.source[i] : 0xEE) << c.poll << " at " << i;
        }
        EXPECT_EQ(dialog.destAtRestart, picture.dest) << c.poll;
    }
}

// Rendered at scale 1 both write the same pixels, whatever the settings.
TEST(PreviewRender, DrawsWhatTheFinalRenderDrawsAtTheSameSize) {
    const struct {
        int32_t width, height, planes, rowPadding;
        bool mask;
    } pictures[] = {{61, 47, 3, 0, false}, {40, 33, 4, 4, true}, {17, 70, 3, 5, true}};
    for (const auto& preset : BuiltInPresets()) {
        for (const auto& p : pictures) {
            Picture preview(p.width, p.height, p.planes, p.rowPadding);
            preview.FillGradient();
            if (p.mask) {
                preview.FillMask(0);
                for (size_t i = 0; i < preview.mask.size(); ++i) preview.mask[i] = uint8_t(i * 37);
            }
            Picture final = preview;
            FakeDialog dialog;
            ASSERT_EQ(RenderPreview(preset.params, preview.Buffers(), dialog.Callbacks()), PreviewOutcome::Completed);
            ASSERT_EQ(testing::RenderQuietly(preset.params, final), 0);
            EXPECT_EQ(preview.dest, final.dest) << preset.name << " " << p.width << "x" << p.height;
        }
    }
}

TEST(PreviewRender, UnusableBuffersAreLeftAlone) {
    Picture picture(4, 40, 3);
    ImageBuffers noDest = picture.Buffers();
    noDest.dest = nullptr;
    ImageBuffers fivePlanes = picture.Buffers();
    fivePlanes.planes = 5;
    ImageBuffers noRows = picture.Buffers();
    noRows.height = 0;
    for (const ImageBuffers& b : {noDest, fivePlanes, noRows}) {
        FakeDialog dialog(1);
        EXPECT_EQ(RenderPreview(NeutralParams(), b, dialog.Callbacks()), PreviewOutcome::Completed);
        EXPECT_TRUE(dialog.calls.empty());
    }
}

}  // namespace
}  // namespace orlo::engine
