// The open main dialog as the renderer's preview target: the pane's buffers,
// the progress strip, the controls' values and the mouse input that a
// running preview render gives way to.
#pragma once

#include <cstdint>

#include "host/preview_link.h"

namespace orlo {

// The timer that erases the progress strip after a completed render: started
// by the preview, stopped by the dialog when it fires.
inline constexpr uintptr_t kProgressTimer = 1000;

class ControlManager;
class FilterContext;
struct MainDialogControls;

class MainDialogPreview : public PreviewLink {
public:
    MainDialogPreview(FilterContext& context, const MainDialogControls& controls, bool maskFlag)
        : context_(context), controls_(controls), maskFlag_(maskFlag) {}

    void StepProgress(int32_t total) override;
    void UpdateDependentControls() override;
    void CollectSettings(Params& params, uint8_t* block) override;
    bool PollInput() override;
    void MarkStart() override;
    PreviewBuffers Buffers() override;
    void RenderCompleted() override;

private:
    FilterContext& context_;
    const MainDialogControls& controls_;
    bool maskFlag_;
};

}  // namespace orlo
