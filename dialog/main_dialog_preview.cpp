#include "dialog/main_dialog_preview.h"

#include "controls/preview_control.h"
#include "controls/control_manager.h"
#include "dialog/dependent_visibility.h"
#include "dialog/main_dialog.h"
#include "dialog/main_dialog_layout.h"
#include "controls/progress_strip.h"
#include "editing/settings_controls.h"
#include "platform/dialogs.h"

namespace orlo {
namespace {

namespace pf = platform;

constexpr uint32_t kProgressTimerPeriod = 50;

}  // namespace

void MainDialogPreview::StepProgress(int32_t total) {
    if (dialog_.progressStrip) dialog_.progressStrip->Step(total);
}

void MainDialogPreview::UpdateDependentControls() {
    ApplyDeformationRules(dialog_.controls, dialog_.maskFlag);
}

void MainDialogPreview::CollectSettings(Params& params, uint8_t* block) {
    orlo::CollectSettings(*dialog_.manager->host, params, block, kRevisionByte);
}

bool MainDialogPreview::PollInput() {
    const PreviewControl* pane = dialog_.manager->host->previewPane;
    if (!pane || !pane->sourceLoaded) return false;
    const pf::WindowHandle window = dialog_.manager->host->window;
    // Taken, never dispatched: the window procedure is not re-entered while
    // it is rendering. A mouse message no control takes is dropped.
    if (const auto mouse = pf::TakeQueuedMessage(window, pf::message::kMouseMove,
                                                 pf::message::kMiddleButtonDoubleClick)) {
        if (!pf::IsChildWindow(window, mouse->window) &&
            dialog_.manager->DispatchMouse(window, mouse->message, mouse->wParam, mouse->lParam))
            return true;
        // A pan or a double click on the zoomed pane restarts with its view.
        PreviewControl* zoomable = dialog_.manager->host->previewPane;
        if (!pf::IsChildWindow(window, mouse->window) &&
            zoomable->OnZoomMouse(window, mouse->message, mouse->wParam, mouse->lParam) ==
                PreviewControl::ZoomInput::ViewChanged)
            return true;
    }
    // A drag queues one notification per step; the restarted render collects
    // the newest values anyway. Only the field controls' own command, whose
    // one action is that render, may be dropped: a button's command (undo,
    // the quick edits, apply, cancel) still has to run after the render.
    const auto pending = pf::PeekQueuedMessage(window, kControlNotifyMessage, kControlNotifyMessage);
    if (pending && pending->wParam == uintptr_t(kFieldCommandId))
        pf::TakeQueuedMessage(window, kControlNotifyMessage, kControlNotifyMessage);
    return false;
}

void MainDialogPreview::MarkStart() {
    if (PreviewControl* pane = dialog_.manager->host->previewPane) pane->startTime = pf::TickCount();
}

PreviewBuffers MainDialogPreview::Buffers() {
    PreviewControl* pane = dialog_.manager->host->previewPane;
    if (!pane) return {};
    // The loop uses the mask only when the host has a selection.
    return PaneBuffersOf(*pane);
}

bool MainDialogPreview::ViewPending() {
    const PreviewControl* pane = dialog_.manager->host->previewPane;
    return pane && pane->viewPending;
}

void MainDialogPreview::RenderCompleted() {
    PreviewControl* pane = dialog_.manager->host->previewPane;
    if (pane) {
        pane->displayConverted = false;
        pane->ViewRendered();
    }
    if (dialog_.progressStrip)
        pf::StartTimer(dialog_.manager->host->window, kProgressTimer, kProgressTimerPeriod);
    if (pane && pane->sourceLoaded && !pane->renderOnNextPaint) pane->Redraw();
}

}  // namespace orlo
