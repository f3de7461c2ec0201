// The dialog's preview loop: what it asks of the open dialog and in which
// order, when it skips, how it restarts with the newest settings, and what a
// completed render leaves in the renderer's lastRendered and history.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "settings/settings_history.h"
#include "dialog/preview_loop.h"
#include "engine/preview_render.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"
#include "tests/support/fake_preview_target.h"

namespace orlo::test {
namespace {

constexpr uint8_t kUntouched = 0xEE;

class PreviewLoopTest : public ::testing::Test {
protected:
    PreviewLoopTest() { UsePane(30, 40, 32); }
    ~PreviewLoopTest() override { renderer->Detach(); }

    // A fresh invocation with a pane of width x height in rows of rowWidth.
    void UsePane(int32_t width, int32_t height, int32_t rowWidth, bool haveMask = false) {
        if (renderer) renderer->Detach();
        record = abi::FilterRecord{};
        record.planes = 3;
        record.haveMask = haveMask ? 1 : 0;
        record.inRect.right = 1;  // not a finished run: the context saves nothing
        context = std::make_unique<FilterContext>(&record, "");
        target = std::make_unique<FakePreviewTarget>(width, height, rowWidth, 3);
        target->values = DecodeSettings(context->settings.data());
        std::fill(target->dest.begin(), target->dest.end(), kUntouched);
        renderer = std::make_unique<StripRenderer>();
        renderer->Construct(context.get());
        renderer->referenceWidth = width;
        renderer->referenceHeight = height;
    }

    void RenderPreview() { RenderDialogPreview(*target, *renderer); }

    // The block the dialog's values collect to.
    SettingsBytes Collected(const Params& values) const {
        SettingsBytes block = context->settings;
        Params ignored{};
        FakePreviewTarget collector(1, 1, 1, 3);
        collector.values = values;
        collector.CollectSettings(ignored, block.data());
        return block;
    }

    // The pane as the engine alone renders the values into it.
    std::vector<uint8_t> EngineRender(const Params& values, bool withMask = false, float scale = 1.0f) const {
        std::vector<uint8_t> dest(target->dest.size(), kUntouched);
        const engine::ImageBuffers buffers{.source = target->source.data(), .dest = dest.data(),
                                           .mask = withMask ? target->mask.data() : nullptr, .planes = 3,
                                           .width = target->width, .height = target->height,
                                           .sourceRowBytes = target->rowWidth * 3,
                                           .destRowBytes = target->rowWidth * 3,
                                           .maskRowBytes = target->rowWidth, .referenceWidth = target->width,
                                           .referenceHeight = target->height};
        engine::PreviewRenderHost host{nullptr, nullptr, nullptr};
        host.scale = scale;
        engine::RenderPreview(values, buffers, host);
        return dest;
    }

    void ChangeSpacing(int32_t by) { target->values[field::kHorizontalSpacing] += by; }
    // Starts the target's log and counts afresh.
    void ForgetCalls() {
        target->log.clear();
        target->stepTotals.clear();
        target->polls = 0;
    }

    abi::FilterRecord record{};
    std::unique_ptr<FilterContext> context;
    std::unique_ptr<FakePreviewTarget> target;
    std::unique_ptr<StripRenderer> renderer;
};

TEST_F(PreviewLoopTest, FirstRenderDrawsThePaneAndRecordsTheOpeningState) {
    RenderPreview();
    EXPECT_EQ(target->log, "EUCMBR");
    EXPECT_EQ(renderer->params, target->values);
    EXPECT_EQ(context->settings, Collected(target->values));
    EXPECT_EQ(renderer->lastRendered, context->settings);
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 1);
    EXPECT_EQ(renderer->history.records[1], context->settings);
    // The pixels past the picture's width in each row stay as they were.
    EXPECT_EQ(target->dest, EngineRender(target->values));
}

// A pane drawn at a larger scale: the render enlarges the spacings by what
// the pane says is left of the context's scale.
TEST_F(PreviewLoopTest, APaneDrawnLargerIsRenderedAtItsRenderScale) {
    // Spacings that the pane holds several times over, at either scale.
    for (const field::Index spacing : {field::kHorizontalSpacing, field::kHorizontalSpacing2, field::kVerticalSpacing,
                                       field::kVerticalSpacing2})
        target->values[spacing] = 5;
    target->renderScale = 2.0f;
    RenderPreview();
    EXPECT_EQ(target->dest, EngineRender(target->values, false, 2.0f));
    EXPECT_NE(target->dest, EngineRender(target->values));
}

TEST_F(PreviewLoopTest, UnchangedSettingsEndTheCallBeforeThePaneIsTouched) {
    // A byte of lastRendered made to differ: the checksum and format bytes
    // do not count, everything from byte 6 on does.
    const struct {
        int byte;
        bool renders;
    } cases[] = {{-1, false}, {0, false}, {3, false}, {5, false}, {6, true}, {40, true}, {63, true}};
    for (const auto& c : cases) {
        UsePane(30, 40, 32);
        RenderPreview();
        std::fill(target->dest.begin(), target->dest.end(), kUntouched);
        const std::vector<uint8_t> untouched = target->dest;
        if (c.byte >= 0) renderer->lastRendered[size_t(c.byte)] ^= 0x10;
        ForgetCalls();
        renderer->history.SkipNextRecord();

        RenderPreview();
        EXPECT_FALSE(renderer->history.SkipsNextRecord()) << c.byte;
        if (c.renders) {
            EXPECT_EQ(target->log, "EUCMBR") << c.byte;
            EXPECT_EQ(renderer->lastRendered, context->settings) << c.byte;
        } else {
            EXPECT_EQ(target->log, "EUC") << c.byte;
            EXPECT_EQ(target->dest, untouched) << c.byte;
        }
        // Neither kind of call records anything: one was skipped, one was suppressed.
        EXPECT_EQ(renderer->history.historyIndex, 1) << c.byte;
        EXPECT_EQ(renderer->history.historyTop, 1) << c.byte;
    }
}

TEST_F(PreviewLoopTest, RestartRendersTheNewestSettingsAndRecordsOnlyThem) {
    RenderPreview();
    const SettingsBytes opening = context->settings;
    ChangeSpacing(4);
    ForgetCalls();

    SettingsBytes lastRenderedAtRestart{};
    int32_t indexAtRestart = -1;
    target->onPoll = [&](int poll) {
        if (poll != 3) return false;
        // The drag goes on: the control takes the mouse and moves again.
        lastRenderedAtRestart = renderer->lastRendered;
        indexAtRestart = renderer->history.historyIndex;
        ChangeSpacing(3);
        return true;
    };
    RenderPreview();

    EXPECT_EQ(target->log, "EUCMB" "EUCMB" "R");
    EXPECT_EQ(lastRenderedAtRestart, opening);
    EXPECT_EQ(indexAtRestart, 1);
    EXPECT_EQ(renderer->params, target->values);
    EXPECT_EQ(renderer->lastRendered, Collected(target->values));
    EXPECT_EQ(renderer->history.historyIndex, 2);
    EXPECT_EQ(renderer->history.historyTop, 2);
    EXPECT_EQ(renderer->history.records[2], renderer->lastRendered);
    EXPECT_EQ(target->dest, EngineRender(target->values));
}

TEST_F(PreviewLoopTest, RestartIntoTheShownStateEndsWithoutRendering) {
    RenderPreview();
    ChangeSpacing(4);
    ForgetCalls();
    target->onPoll = [&](int poll) {
        if (poll != 2) return false;
        ChangeSpacing(-4);  // dragged back to where it was
        return true;
    };
    RenderPreview();
    EXPECT_EQ(target->log, "EUCMB" "EUC");
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 1);
}

TEST_F(PreviewLoopTest, ProgressStepsOnceEverySixteenRowsOfTwoSweeps) {
    const struct {
        int32_t height;
        int32_t steps, polls;
    } cases[] = {{8, 0, 0}, {15, 0, 0}, {16, 2, 3}, {79, 8, 12}, {100, 12, 18}, {500, 62, 93}};
    for (const auto& c : cases) {
        UsePane(12, c.height, 12);
        RenderPreview();
        EXPECT_EQ(target->Steps(), c.steps) << c.height;
        EXPECT_EQ(target->polls, c.polls) << c.height;
        const std::vector<int32_t> announced(size_t(c.steps), c.height / 8);
        EXPECT_EQ(target->stepTotals, announced) << c.height;
        EXPECT_EQ(target->log, "EUCMBR") << c.height;
    }
}

TEST_F(PreviewLoopTest, MaskIsReadOnlyWhenTheHostHasASelection) {
    for (bool haveMask : {false, true}) {
        UsePane(30, 40, 32, haveMask);
        target->offerMask = true;  // a selection that excludes every pixel
        RenderPreview();
        EXPECT_EQ(target->dest, EngineRender(target->values, haveMask)) << haveMask;
    }
    EXPECT_NE(EngineRender(target->values, true), EngineRender(target->values, false));
}

TEST_F(PreviewLoopTest, TheFinalRenderAsksNothingOfTheDialog) {
    RenderPreview();
    ForgetCalls();
    // No host buffers: the final render finds nothing to do and asks nothing of the dialog.
    EXPECT_EQ(renderer->Render(), 0);
    EXPECT_EQ(target->log, "");
    EXPECT_EQ(renderer->params, DecodeSettings(context->settings.data()));
}

}  // namespace
}  // namespace orlo::test
