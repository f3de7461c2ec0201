#include "dialog/main_dialog_preview.h"

#include "controls/preview_control.h"
#include "controls/control_manager.h"
#include "dialog/dependent_visibility.h"
#include "dialog/main_dialog_layout.h"
#include "controls/progress_strip.h"
#include "editing/settings_controls.h"
#include "host/filter_context.h"
#include "platform/dialogs.h"

namespace orlo {
namespace {

namespace pf = platform;

constexpr uint32_t kProgressTimerPeriod = 50;

}  // namespace

void MainDialogPreview::StepProgress(int32_t total) {
    if (context_.progressStrip) context_.progressStrip->Step(total);
}

void MainDialogPreview::UpdateDependentControls() { ApplyDeformationRules(controls_, maskFlag_); }

void MainDialogPreview::CollectSettings(Params& params, uint8_t* block) {
    if (!context_.manager) return;
    orlo::CollectSettings(*context_.manager->host, params, block, context_.revisionByte,
                          context_.fieldTable);
}

bool MainDialogPreview::PollInput() {
    ControlManager* manager = context_.manager;
    const PreviewControl* pane = context_.previewPane;
    if (!manager || !pane || !pane->sourceLoaded) return false;
    const pf::WindowHandle window = manager->host->window;
    // Taken, never dispatched: the window procedure is not re-entered while
    // it is rendering. A mouse message no control takes is dropped.
    if (const auto mouse = pf::TakeQueuedMessage(window, pf::message::kMouseMove,
                                                 pf::message::kMiddleButtonDoubleClick)) {
        if (!pf::IsChildWindow(window, mouse->window) &&
            manager->DispatchMouse(window, mouse->message, mouse->wParam, mouse->lParam))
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
    if (context_.previewPane) context_.previewPane->startTime = pf::TickCount();
}

PreviewBuffers MainDialogPreview::Buffers() {
    PreviewControl* pane = context_.previewPane;
    if (!pane) return {};
    // The renderer uses the mask only when the host has a selection.
    return PreviewBuffers{pane->sourceBuffer.get(), pane->outputBuffer.get(), pane->maskBuffer.get(),
                          pane->width, pane->height, pane->rowWidth};
}

void MainDialogPreview::RenderCompleted() {
    PreviewControl* pane = context_.previewPane;
    if (pane) pane->displayConverted = false;
    if (context_.progressStrip && context_.manager)
        pf::StartTimer(context_.manager->host->window, kProgressTimer, kProgressTimerPeriod);
    if (pane && pane->sourceLoaded && !pane->renderOnNextPaint) pane->Redraw();
}

}  // namespace orlo
