// A stand-in for the open main dialog as its preview loop sees it: the field
// values it holds, its pane's buffers, and a log of what the loop asked of
// it. A test scripts which input poll takes the mouse and what the user
// changed by then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialog/preview_loop.h"

namespace orlo::test {

class FakePreviewTarget : public PreviewTarget {
public:
    // A pane of width x height pixels in rows of rowWidth, planes as given.
    FakePreviewTarget(int32_t width, int32_t height, int32_t rowWidth, int32_t planes);

    void StepProgress(int32_t total) override;
    void UpdateDependentControls() override { log += 'U'; }
    void CollectSettings(Params& params, uint8_t* block) override;
    bool PollInput() override;
    void MarkStart() override { log += 'M'; }
    PreviewBuffers Buffers() override;
    void RenderCompleted() override { log += 'R'; }

    int32_t Steps() const;  // progress steps, erasures not counted

    // What the dialog's field controls hold; collected as the codec does
    // unless `collect` takes over.
    Params values{};
    std::function<void(Params&, uint8_t*)> collect;
    // Called at every poll with its number (from 1); true takes the mouse.
    std::function<bool(int)> onPoll;

    int32_t width, height, rowWidth, planes;
    std::vector<uint8_t> source, dest, mask;
    bool offerMask = false;  // Buffers() hands out the mask buffer
    float renderScale = 1.0f;  // of a pane drawn at a larger scale
    // 'E' erase, 'U' dependent controls, 'C' collect, 'M' start mark,
    // 'B' buffers, 'R' completed; steps and polls are counted apart.
    std::string log;
    std::vector<int32_t> stepTotals;
    int polls = 0;
};

}  // namespace orlo::test
