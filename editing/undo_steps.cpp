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
    const uint8_t* table = context->fieldTable ? context->fieldTable : kFieldWidthTable.data();
    renderer.params = DecodeSettings(context->settings.data(), table);
    // The controls are redrawn by the paint posted below.
    if (mainHost) PushSettings(*mainHost, renderer.params, context->fieldTable);
    if (context->previewPane) context->previewPane->renderOnNextPaint = true;
    suppressHistory = true;
    if (mainHost) platform::PostWindowMessage(mainHost->window, platform::message::kPaint, 0, 0);
}

}  // namespace

void UndoStep(StripRenderer& renderer, ControlHost* mainHost) {
    LoadRecord(renderer, renderer.history.StepBack(), mainHost);
}

void RedoStep(StripRenderer& renderer, ControlHost* mainHost) {
    LoadRecord(renderer, renderer.history.StepForward(), mainHost);
}

}  // namespace orlo
