#include "editing/undo_steps.h"

#include "controls/preview_control.h"
#include "editing/settings_controls.h"
#include "host/filter_context.h"
#include "platform/graphics.h"
#include "platform/windows.h"

namespace orlo {
namespace {

void LoadRecord(StripRenderer& renderer, const SettingsBytes* record, ControlHost* mainHost) {
    FilterContext* context = renderer.context;
    if (!record || !context) return;
    context->settings = *record;
    renderer.params = DecodeSettings(context->settings.data());
    renderer.history.SkipNextRecord();
    if (!mainHost) return;
    // The controls are redrawn by the paint posted below.
    PushSettings(*mainHost, renderer.params);
    if (mainHost->previewPane) mainHost->previewPane->renderOnNextPaint = true;
    platform::PostWindowMessage(mainHost->window, platform::message::kPaint, 0, 0);
}

}  // namespace

void UndoStep(StripRenderer& renderer, ControlHost* mainHost) {
    LoadRecord(renderer, renderer.history.StepBack(), mainHost);
}

void RedoStep(StripRenderer& renderer, ControlHost* mainHost) {
    LoadRecord(renderer, renderer.history.StepForward(), mainHost);
}

}  // namespace orlo
