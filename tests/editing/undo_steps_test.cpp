// Undo and redo in an open dialog: what a step loads into the context, the
// renderer and the controls, and what the render it causes records.
#include <gtest/gtest.h>

#include "editing/undo_steps.h"
#include "tests/editing/undo_steps_fixture.h"

namespace orlo::test {
namespace {

using UndoStepsTest = UndoStepsFixture;

TEST_F(UndoStepsTest, UndoAndRedoMoveBetweenTheOpeningStateAndAChange) {
    RenderPreview();
    const int32_t opening = Spacing();
    const SettingsBytes openingBlock = context->settings;
    ChangeTo(opening + 20);
    const SettingsBytes changedBlock = context->settings;
    ASSERT_EQ(renderer->history.historyIndex, 2);
    ASSERT_EQ(renderer->history.historyTop, 2);

    UndoStep(*renderer, &fields.host);
    EXPECT_EQ(Spacing(), opening);
    EXPECT_EQ(context->settings, openingBlock);
    EXPECT_EQ(renderer->params, DecodeSettings(openingBlock.data()));
    EXPECT_TRUE(pane->renderOnNextPaint);
    EXPECT_TRUE(renderer->history.SkipsNextRecord());

    // The render the step's paint causes draws the loaded state, records nothing.
    RenderPreview();
    EXPECT_EQ(Completed(), 3);
    EXPECT_EQ(renderer->lastRendered, openingBlock);
    EXPECT_FALSE(renderer->history.SkipsNextRecord());
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 2);

    RedoStep(*renderer, &fields.host);
    EXPECT_EQ(Spacing(), opening + 20);
    EXPECT_EQ(context->settings, changedBlock);
    RenderPreview();
    EXPECT_EQ(Completed(), 4);

    // A second redo stays on record 2: its render finds the state shown.
    RedoStep(*renderer, &fields.host);
    EXPECT_EQ(renderer->history.historyIndex, 2);
    RenderPreview();
    EXPECT_EQ(Completed(), 4);
    EXPECT_FALSE(renderer->history.SkipsNextRecord());
    EXPECT_EQ(renderer->history.historyTop, 2);
}

TEST_F(UndoStepsTest, UndoAtTheFirstRecordReloadsItAndChangesNothing) {
    RenderPreview();
    const SettingsBytes shown = context->settings;
    UndoStep(*renderer, &fields.host);
    EXPECT_EQ(context->settings, shown);
    RenderPreview();
    EXPECT_EQ(Completed(), 1);
    EXPECT_FALSE(renderer->history.SkipsNextRecord());
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 1);
}

TEST_F(UndoStepsTest, ChangeAfterUndoReplacesTheUndoneState) {
    RenderPreview();
    const int32_t opening = Spacing();
    ChangeTo(opening + 10);
    ChangeTo(opening + 20);
    UndoStep(*renderer, &fields.host);
    RenderPreview();
    ASSERT_EQ(Spacing(), opening + 10);

    ChangeTo(opening + 30);
    EXPECT_EQ(renderer->history.historyIndex, 3);
    EXPECT_EQ(renderer->history.historyTop, 3);
    RedoStep(*renderer, &fields.host);
    EXPECT_EQ(Spacing(), opening + 30);
    UndoStep(*renderer, &fields.host);
    EXPECT_EQ(Spacing(), opening + 10);
}

TEST_F(UndoStepsTest, StepsBeforeAnyRecordedStateDoNothing) {
    const SettingsBytes settings = context->settings;
    const Params values = fields.Values();
    UndoStep(*renderer, &fields.host);
    RedoStep(*renderer, &fields.host);
    EXPECT_EQ(renderer->history.historyIndex, 0);
    EXPECT_EQ(renderer->history.historyTop, 0);
    EXPECT_EQ(context->settings, settings);
    EXPECT_EQ(fields.Values(), values);
    EXPECT_FALSE(pane->renderOnNextPaint);
    EXPECT_FALSE(renderer->history.SkipsNextRecord());
    // The first render then records as record 1.
    RenderPreview();
    EXPECT_EQ(renderer->history.historyIndex, 1);
}

TEST_F(UndoStepsTest, WithoutADialogOnlyTheContextAndTheParamsLoad) {
    RenderPreview();
    const SettingsBytes opening = context->settings;
    ChangeTo(Spacing() + 20);
    const Params shown = fields.Values();

    UndoStep(*renderer, nullptr);
    EXPECT_EQ(context->settings, opening);
    EXPECT_EQ(renderer->params, DecodeSettings(opening.data()));
    EXPECT_EQ(fields.Values(), shown);
    EXPECT_TRUE(renderer->history.SkipsNextRecord());
}

TEST_F(UndoStepsTest, AStepWhoseRenderNeverCameLeavesTheNextInvocationRecording) {
    RenderPreview();
    ChangeTo(Spacing() + 20);
    UndoStep(*renderer, &fields.host);  // the dialog ends before the step's render
    renderer->Detach();

    renderer = std::make_unique<StripRenderer>();
    renderer->Construct(context.get());
    EXPECT_FALSE(renderer->history.SkipsNextRecord());
    RenderPreview();
    EXPECT_EQ(renderer->history.historyIndex, 1);
    EXPECT_EQ(renderer->history.historyTop, 1);
}

}  // namespace
}  // namespace orlo::test
