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

struct MainDialogState;

class MainDialogPreview : public PreviewTarget {
public:
    // The dialog's manager, controls and mask flag, its progress strip while
    // it has one, and the pane registered in the manager's host. A closed
    // dialog has no strip, but a render that was running when it closed
    // goes on into the pane.
    explicit MainDialogPreview(MainDialogState& dialog) : dialog_(dialog) {}

    void StepProgress(int32_t total) override;
    void UpdateDependentControls() override;
    void CollectSettings(Params& params, uint8_t* block) override;
    bool PollInput() override;
    void MarkStart() override;
    PreviewBuffers Buffers() override;
    bool ViewPending() override;
    void RenderCompleted() override;

private:
    MainDialogState& dialog_;
};

}  // namespace orlo
