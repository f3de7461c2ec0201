#include "host/strip_renderer.h"

#include <utility>

#include "engine/final_render.h"
#include "engine/row_workers.h"
#include "host/abi/filter_interface.h"
#include "host/filter_context.h"
#include "host/render_threads.h"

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

StripRenderer::StripRenderer() = default;
StripRenderer::~StripRenderer() = default;

engine::RowWorkers* StripRenderer::Workers() {
    const int32_t threads = RenderThreads();
    if (threads <= 1) {
        workers_.reset();
        return nullptr;
    }
    if (!workers_ || workersWanted_ != threads) {
        workers_.reset();
        workers_ = std::make_unique<engine::RowWorkers>(threads);
        workersWanted_ = threads;  // the system may have given fewer
    }
    return workers_.get();
}

void StripRenderer::Construct(FilterContext* owner) {
    context = owner;
    owner->renderer = this;
    history = SettingsHistory{};
    ForgetLastRendered();
    params.fill(0);
}

void StripRenderer::Detach() {
    workers_.reset();
    if (context) context->renderer = nullptr;
    context = nullptr;
}

void StripRenderer::ForgetLastRendered() {
    lastRendered.fill(0);
    for (int i = 0; i < kSettingsLength; ++i) lastRendered[i] = 0xFF;
}

void StripRenderer::RenderShownStateAgain() {
    ForgetLastRendered();
    renderingShownState_ = true;
}

void StripRenderer::RecordPreview(const SettingsBytes& rendered) {
    lastRendered = rendered;
    // The state shown rendered again is no new state; one the user changed
    // before that render is.
    const bool again = std::exchange(renderingShownState_, false);
    const int32_t shown = history.historyIndex;
    if (again && shown > 0 && shown < SettingsHistory::kRecords && history.records[size_t(shown)] == rendered) return;
    history.Append(lastRendered);
}

engine::ImageBuffers FinalImageBuffers(const FilterContext& context) {
    const abi::FilterRecord* record = context.filterRecord;
    engine::ImageBuffers buffers{};
    if (!record) return buffers;
    buffers.source = static_cast<const uint8_t*>(record->inData);
    buffers.dest = static_cast<uint8_t*>(record->outData);
    buffers.mask = record->haveMask ? static_cast<const uint8_t*>(record->maskData) : nullptr;
    buffers.planes = context.planes;
    buffers.width = buffers.referenceWidth = record->imageSize.h;
    buffers.height = buffers.referenceHeight = record->imageSize.v;
    buffers.sourceRowBytes = record->inRowBytes;
    buffers.destRowBytes = record->outRowBytes;
    buffers.maskRowBytes = record->maskRowBytes;
    buffers.bitsPerSample = context.bitsPerSample;
    buffers.sampleMax = context.bitsPerSample == 16 ? kHostDeepSampleMax : 255;
    return buffers;
}

int16_t StripRenderer::Render() {
    abi::FilterRecord* record = context ? context->filterRecord : nullptr;
    if (!record) return 0;
    params = DecodeSettings(context->settings.data());

    const engine::ImageBuffers buffers = FinalImageBuffers(*context);
    referenceWidth = buffers.referenceWidth;
    referenceHeight = buffers.referenceHeight;

    engine::FinalRenderHost host{HostAbortRequested, HostProgress, record};
    host.workers = Workers();
    host.simd = RenderSimdPath();
    return engine::RenderFinal(params, buffers, context->scale, host);
}

}  // namespace orlo
