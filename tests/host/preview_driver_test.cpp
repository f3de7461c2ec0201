// The renderer in preview mode: what it asks of the open dialog and in which
// order, when it skips, how it restarts with the newest settings, and what a
// completed render leaves in lastRendered and the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "settings/settings_history.h"
#include "engine/preview_render.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"
#include "tests/support/preview_fake_link.h"

namespace orlo::test {
namespace {

constexpr uint8_t kUntouched = 0xEE;

class PreviewDriverTest : public ::testing::Test {
protected:
    PreviewDriverTest() { UsePane(30, 40, 32); }
    ~PreviewDriverTest() override {
        renderer->Detach();
        suppressHistory = false;
    }

    // A fresh invocation with a pane of width x height in rows of rowWidth.
    void UsePane(int32_t width, int32_t height, int32_t rowWidth, bool haveMask = false) {
        if (renderer) renderer->Detach();
        record = abi::FilterRecord{};
        record.planes = 3;
        record.haveMask = haveMask ? 1 : 0;
        record.inRect.right = 1;  // not a finished run: the context saves nothing
        context = std::make_unique<FilterContext>(&record, "", kFormatByte, kRevisionByte,
                                                  kFieldWidthTable.data(), kSettingsLength);
        link = std::make_unique<FakePreviewLink>(width, height, rowWidth, 3);
        link->values = DecodeSettings(context->settings.data());
        std::fill(link->dest.begin(), link->dest.end(), kUntouched);
        renderer = std::make_unique<StripRenderer>();
        renderer->Construct(context.get());
        renderer->referenceWidth = width;
        renderer->referenceHeight = height;
        context->previewLink = link.get();
    }

    // The block the dialog's values collect to.
    SettingsBytes Collected(const Params& values) const {
        SettingsBytes block = context->settings;
        Params ignored{};
        FakePreviewLink collector(1, 1, 1, 3);
        collector.values = values;
        collector.CollectSettings(ignored, block.data());
        return block;
    }

    // The pane as the engine alone renders the values into it.
    std::vector<uint8_t> EngineRender(const Params& values, bool withMask = false) const {
        std::vector<uint8_t> dest(link->dest.size(), kUntouched);
        const engine::ImageBuffers buffers{.source = link->source.data(), .dest = dest.data(),
                                           .mask = withMask ? link->mask.data() : nullptr, .planes = 3,
                                           .width = link->width, .height = link->height,
                                           .sourceRowBytes = link->rowWidth * 3,
                                           .destRowBytes = link->rowWidth * 3,
                                           .maskRowBytes = link->rowWidth, .referenceWidth = link->width,
                                           .referenceHeight = link->height};
        engine::RenderPreview(values, buffers, {nullptr, nullptr, nullptr});
        return dest;
    }

    void ChangeSpacing(int32_t by) { link->values[field::kHorizontalSpacing] += by; }
    // Starts the link's log and counts afresh.
    void ForgetCalls() {
        link->log.clear();
        link->stepTotals.clear();
        link->polls = 0;
    }

    abi::FilterRecord record{};
    std::unique_ptr<FilterContext> context;
    std::unique_ptr<FakePreviewLink> link;
    std::unique_ptr<StripRenderer> renderer;
};

TEST_F(PreviewDriverTest, FirstRenderDrawsThePaneAndRecordsTheOpeningState) {
    ASSERT_EQ(renderer->Render(), 0);
    EXPECT_EQ(link->log, "EUCMBR");
    EXPECT_EQ(renderer->params, link->values);
    EXPECT_EQ(context->settings, Collected(link->values));
    EXPECT_EQ(renderer->lastRendered, context->settings);
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 1);
    EXPECT_EQ(renderer->history.records[1], context->settings);
    // The pixels past the picture's width in each row stay as they were.
    EXPECT_EQ(link->dest, EngineRender(link->values));
}

TEST_F(PreviewDriverTest, UnchangedSettingsEndTheCallBeforeThePaneIsTouched) {
    // A byte of lastRendered made to differ: the checksum and format bytes
    // do not count, everything from byte 6 on does.
    const struct {
        int byte;
        bool renders;
    } cases[] = {{-1, false}, {0, false}, {3, false}, {5, false}, {6, true}, {40, true}, {63, true}};
    for (const auto& c : cases) {
        UsePane(30, 40, 32);
        ASSERT_EQ(renderer->Render(), 0);
        std::fill(link->dest.begin(), link->dest.end(), kUntouched);
        const std::vector<uint8_t> untouched = link->dest;
        if (c.byte >= 0) renderer->lastRendered[size_t(c.byte)] ^= 0x10;
        ForgetCalls();
        suppressHistory = true;

        ASSERT_EQ(renderer->Render(), 0);
        EXPECT_FALSE(suppressHistory) << c.byte;
        if (c.renders) {
            EXPECT_EQ(link->log, "EUCMBR") << c.byte;
            EXPECT_EQ(renderer->lastRendered, context->settings) << c.byte;
        } else {
            EXPECT_EQ(link->log, "EUC") << c.byte;
            EXPECT_EQ(link->dest, untouched) << c.byte;
        }
        // Neither kind of call records anything: one was skipped, one was suppressed.
        EXPECT_EQ(renderer->history.historyIndex, 1) << c.byte;
        EXPECT_EQ(renderer->history.historyTop, 1) << c.byte;
    }
}

TEST_F(PreviewDriverTest, RestartRendersTheNewestSettingsAndRecordsOnlyThem) {
    ASSERT_EQ(renderer->Render(), 0);
    const SettingsBytes opening = context->settings;
    ChangeSpacing(4);
    ForgetCalls();

    SettingsBytes lastRenderedAtRestart{};
    int32_t indexAtRestart = -1;
    link->onPoll = [&](int poll) {
        if (poll != 3) return false;
        // The drag goes on: the control takes the mouse and moves again.
        lastRenderedAtRestart = renderer->lastRendered;
        indexAtRestart = renderer->history.historyIndex;
        ChangeSpacing(3);
        return true;
    };
    ASSERT_EQ(renderer->Render(), 0);

    EXPECT_EQ(link->log, "EUCMB" "EUCMB" "R");
    EXPECT_EQ(lastRenderedAtRestart, opening);
    EXPECT_EQ(indexAtRestart, 1);
    EXPECT_EQ(renderer->params, link->values);
    EXPECT_EQ(renderer->lastRendered, Collected(link->values));
    EXPECT_EQ(renderer->history.historyIndex, 2);
    EXPECT_EQ(renderer->history.historyTop, 2);
    EXPECT_EQ(renderer->history.records[2], renderer->lastRendered);
    EXPECT_EQ(link->dest, EngineRender(link->values));
}

TEST_F(PreviewDriverTest, RestartIntoTheShownStateEndsWithoutRendering) {
    ASSERT_EQ(renderer->Render(), 0);
    ChangeSpacing(4);
    ForgetCalls();
    link->onPoll = [&](int poll) {
        if (poll != 2) return false;
        ChangeSpacing(-4);  // dragged back to where it was
        return true;
    };
    ASSERT_EQ(renderer->Render(), 0);
    EXPECT_EQ(link->log, "EUCMB" "EUC");
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 1);
}

TEST_F(PreviewDriverTest, ProgressStepsOnceEverySixteenRowsOfTwoSweeps) {
    const struct {
        int32_t height;
        int32_t steps, polls;
    } cases[] = {{8, 0, 0}, {15, 0, 0}, {16, 2, 3}, {79, 8, 12}, {100, 12, 18}, {500, 62, 93}};
    for (const auto& c : cases) {
        UsePane(12, c.height, 12);
        ASSERT_EQ(renderer->Render(), 0);
        EXPECT_EQ(link->Steps(), c.steps) << c.height;
        EXPECT_EQ(link->polls, c.polls) << c.height;
        const std::vector<int32_t> announced(size_t(c.steps), c.height / 8);
        EXPECT_EQ(link->stepTotals, announced) << c.height;
        EXPECT_EQ(link->log, "EUCMBR") << c.height;
    }
}

TEST_F(PreviewDriverTest, MaskIsReadOnlyWhenTheHostHasASelection) {
    for (bool haveMask : {false, true}) {
        UsePane(30, 40, 32, haveMask);
        link->offerMask = true;  // a selection that excludes every pixel
        ASSERT_EQ(renderer->Render(), 0);
        EXPECT_EQ(link->dest, EngineRender(link->values, haveMask)) << haveMask;
    }
    EXPECT_NE(EngineRender(link->values, true), EngineRender(link->values, false));
}

TEST_F(PreviewDriverTest, FinalModeReturnsWhenTheLinkGoes) {
    ASSERT_EQ(renderer->Render(), 0);
    context->previewLink = nullptr;
    ForgetCalls();
    // No host buffers: the final render finds nothing to do and asks nothing of the dialog.
    EXPECT_EQ(renderer->Render(), 0);
    EXPECT_EQ(link->log, "");
    EXPECT_EQ(renderer->params, DecodeSettings(context->settings.data()));
}

}  // namespace
}  // namespace orlo::test
