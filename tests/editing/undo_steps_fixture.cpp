#include "tests/editing/undo_steps_fixture.h"

#include <algorithm>

#include "dialog/preview_loop.h"
#include "editing/settings_controls.h"

namespace orlo::test {

UndoStepsFixture::UndoStepsFixture() {
    record.planes = 3;
    record.imageSize = {int16_t(kPaneSide), int16_t(kPaneSide)};
    record.inRect.right = 1;  // not a finished run: the context saves nothing
    context = std::make_unique<FilterContext>(&record, "");
    fields.host.context = context.get();
    services = std::make_unique<ContextHostServices>(*context);
    fields.host.services = services.get();
    renderer = std::make_unique<StripRenderer>();
    renderer->Construct(context.get());
    pane = std::make_unique<PreviewControl>(&fields.host, platform::Rect{0, 0, kPaneSide, kPaneSide},
                                            platform::Rect{}, 0);
    // The dialog opens showing the context's settings.
    renderer->params = DecodeSettings(context->settings.data());
    PushSettings(fields.host, renderer->params);
    target.collect = [this](Params& params, uint8_t* block) {
        CollectSettings(fields.host, params, block, context->revisionByte);
    };
}

UndoStepsFixture::~UndoStepsFixture() {
    pane.reset();
    renderer->Detach();
}

void UndoStepsFixture::RenderPreview() { RenderDialogPreview(target, *renderer); }

void UndoStepsFixture::ChangeTo(int32_t spacing) {
    fields.controls[field::kHorizontalSpacing]->SetValue(spacing);
    RenderPreview();
}

int32_t UndoStepsFixture::Spacing() const { return fields.Values()[field::kHorizontalSpacing]; }

int64_t UndoStepsFixture::Completed() const { return std::count(target.log.begin(), target.log.end(), 'R'); }

}  // namespace orlo::test
