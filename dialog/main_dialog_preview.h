// The open main dialog as the preview loop's target: the pane's buffers, the
// progress strip, the controls' values and the mouse input that a running
// preview render gives way to.
#pragma once

#include <cstdint>

#include "dialog/preview_loop.h"

namespace orlo {

// The timer that erases the progress strip after a completed render: started
// by the preview, stopped by the dialog when it fires.
inline constexpr uintptr_t kProgressTimer = 1000;

class ControlManager;
class ProgressStrip;
struct MainDialogControls;

class MainDialogPreview : public PreviewTarget {
public:
    // The pane is the one registered in the manager's host.
    MainDialogPreview(ControlManager& manager, ProgressStrip& strip, const MainDialogControls& controls,
                      bool maskFlag)
        : manager_(manager), strip_(strip), controls_(controls), maskFlag_(maskFlag) {}

    void StepProgress(int32_t total) override;
    void UpdateDependentControls() override;
    void CollectSettings(Params& params, uint8_t* block) override;
    bool PollInput() override;
    void MarkStart() override;
    PreviewBuffers Buffers() override;
    void RenderCompleted() override;

private:
    ControlManager& manager_;
    ProgressStrip& strip_;
    const MainDialogControls& controls_;
    bool maskFlag_;
};

}  // namespace orlo
