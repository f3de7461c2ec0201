// What an undo or redo step posts to the dialog window: one paint, and only
// when it loaded a state.
#include <gtest/gtest.h>

#include "editing/undo_steps.h"
#include "platform/headless/headless_windows.h"
#include "tests/editing/undo_steps_fixture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

class UndoStepsPaintTest : public UndoStepsFixture {
protected:
    int PaintsPosted() {
        int paints = 0;
        while (auto message = pf::headless::TakeMessage(fields.host.window)) {
            if (message->message == pf::message::kPaint && message->wParam == 0 && message->lParam == 0) ++paints;
        }
        return paints;
    }
};

TEST_F(UndoStepsPaintTest, EachLoadingStepPostsOnePaint) {
    UndoStep(*renderer, &fields.host);
    EXPECT_EQ(PaintsPosted(), 0);  // nothing recorded yet
    RenderPreview();
    ChangeTo(Spacing() + 5);
    PaintsPosted();

    UndoStep(*renderer, &fields.host);
    EXPECT_EQ(PaintsPosted(), 1);
    RedoStep(*renderer, &fields.host);
    EXPECT_EQ(PaintsPosted(), 1);
    UndoStep(*renderer, nullptr);
    EXPECT_EQ(PaintsPosted(), 0);
}

}  // namespace
}  // namespace orlo::test
