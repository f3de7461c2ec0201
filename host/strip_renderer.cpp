#include "host/strip_renderer.h"

#include "engine/final_render.h"
#include "host/abi/filter_interface.h"
#include "host/filter_context.h"

namespace orlo {
namespace {

bool HostAbortRequested(void* user) {
    auto* record = static_cast<abi::FilterRecord*>(user);
    return record->abortProc && record->abortProc() != 0;
}

void HostProgress(void* user, int32_t done, int32_t total) {
    auto* record = static_cast<abi::FilterRecord*>(user);
    if (record->progressProc) record->progressProc(done, total);
}

}  // namespace

void StripRenderer::Construct(FilterContext* owner) {
    context = owner;
    owner->renderer = this;
    lastRendered.fill(0);
    // The first preview comparison must always differ.
    for (int i = 0; i < kSettingsLength; ++i) lastRendered[i] = 0xFF;
    params.fill(0);
}

void StripRenderer::Detach() {
    if (context) context->renderer = nullptr;
    context = nullptr;
}

int16_t StripRenderer::Render() {
    if (!context) return 0;
    // The dialog's preview pane, once it exists, turns this into a preview render.
    return RenderFinal();
}

int16_t StripRenderer::RenderFinal() {
    abi::FilterRecord* record = context->filterRecord;
    if (!record) return 0;
    params = DecodeSettings(context->settings.data(), context->fieldTable);

    engine::ImageBuffers buffers{};
    buffers.source = static_cast<const uint8_t*>(record->inData);
    buffers.dest = static_cast<uint8_t*>(record->outData);
    buffers.mask = record->haveMask ? static_cast<const uint8_t*>(record->maskData) : nullptr;
    buffers.planes = context->planes;
    buffers.width = referenceWidth = record->imageSize.h;
    buffers.height = referenceHeight = record->imageSize.v;
    buffers.rowBytes = record->inRowBytes;
    buffers.maskRowBytes = record->maskRowBytes;
    buffers.referenceWidth = referenceWidth;
    buffers.referenceHeight = referenceHeight;

    const engine::FinalRenderHost host{HostAbortRequested, HostProgress, record};
    return engine::RenderFinal(params, buffers, context->scale, host);
}

}  // namespace orlo
