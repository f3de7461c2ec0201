#include "host/strip_renderer.h"

#include <algorithm>

#include "engine/final_render.h"
#include "engine/preview_render.h"
#include "engine/row_workers.h"
#include "host/abi/filter_interface.h"
#include "host/filter_context.h"
#include "host/preview_link.h"
#include "host/render_threads.h"

namespace orlo {
namespace {

constexpr int32_t kEraseProgress = -1;

bool HostAbortRequested(void* user) {
    auto* record = static_cast<abi::FilterRecord*>(user);
    return record->abortProc && record->abortProc() != 0;
}

void HostProgress(void* user, int32_t done, int32_t total) {
    auto* record = static_cast<abi::FilterRecord*>(user);
    if (record->progressProc) record->progressProc(done, total);
}

void StepPreviewProgress(void* user, int32_t total) { static_cast<PreviewLink*>(user)->StepProgress(total); }

bool PollPreviewInput(void* user) { return static_cast<PreviewLink*>(user)->PollInput(); }

// The pane's buffers as the engine addresses them: rows of rowWidth pixels.
engine::ImageBuffers PaneBuffers(const PreviewBuffers& pane, const FilterContext& context,
                                 int32_t referenceWidth, int32_t referenceHeight) {
    const bool haveMask = context.filterRecord && context.filterRecord->haveMask;
    engine::ImageBuffers buffers{};
    buffers.source = pane.source;
    buffers.dest = pane.dest;
    buffers.mask = haveMask ? pane.mask : nullptr;
    buffers.planes = context.planes;
    // A row never reaches past the pane's own row length.
    buffers.width = std::min(pane.width, pane.rowWidth);
    buffers.height = pane.height;
    buffers.sourceRowBytes = buffers.destRowBytes = pane.rowWidth * context.planes;
    buffers.maskRowBytes = pane.rowWidth;
    buffers.referenceWidth = referenceWidth;
    buffers.referenceHeight = referenceHeight;
    return buffers;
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
    lastRendered.fill(0);
    for (int i = 0; i < kSettingsLength; ++i) lastRendered[i] = 0xFF;
    params.fill(0);
}

void StripRenderer::Detach() {
    workers_.reset();
    if (context) context->renderer = nullptr;
    context = nullptr;
}

int16_t StripRenderer::Render() {
    if (!context) return 0;
    if (context->previewLink) return RenderPreview(*context->previewLink);
    return RenderFinal();
}

// One preview, step by step, with the callee of each (the link is the main
// dialog's MainDialogPreview):
//   1. link.StepProgress(-1): ProgressStrip::Step erases the strip.
//   2. link.UpdateDependentControls: ApplyDeformationRules shows or hides the
//      antialiasing selector and the background colour swatch.
//   3. link.CollectSettings: CollectSettings reads every field control into
//      params and the context's block, with revision and checksum.
//   4. SettingsEqual: the block of the last completed render ends the call.
//   5. link.MarkStart: the pane's startTime, for the performance meter.
//   6. link.Buffers, PaneBuffers: the pane's source, output and mask buffers.
//   7. engine::RenderPreview: BuildGeometry, PrepareMapping and MapSpan over
//      the rows, stepping the strip (link.StepProgress) and polling the input
//      (link.PollInput, ControlManager::DispatchMouse) every 16 rows; a
//      control that takes the mouse starts the loop over from step 1.
//   8. link.RenderCompleted: the pane converts its output for display and
//      redraws; the strip's erase timer starts.
//   9. history.Append: SettingsHistory records the rendered block.
int16_t StripRenderer::RenderPreview(PreviewLink& link) {
    const int32_t compared = std::clamp(context->settingsLength, 0, kSettingsLength);
    engine::PreviewRenderHost host{StepPreviewProgress, PollPreviewInput, &link};
    // A control that takes the mouse mid-render starts it over with the
    // newest values; only a completed render is remembered.
    for (;;) {
        link.StepProgress(kEraseProgress);
        link.UpdateDependentControls();
        link.CollectSettings(params, context->settings.data());
        if (SettingsEqual(context->settings.data(), lastRendered.data(), compared)) {
            suppressHistory = false;
            return 0;
        }
        host.workers = Workers();
        host.simd = RenderSimdPath();
        link.MarkStart();
        const engine::ImageBuffers buffers =
            PaneBuffers(link.Buffers(), *context, referenceWidth, referenceHeight);
        if (engine::RenderPreview(params, buffers, host) == engine::PreviewOutcome::Completed) break;
    }
    link.RenderCompleted();
    lastRendered = context->settings;
    history.Append(lastRendered);
    return 0;
}

int16_t StripRenderer::RenderFinal() {
    abi::FilterRecord* record = context->filterRecord;
    if (!record) return 0;
    params = DecodeSettings(context->settings.data(),
                            context->fieldTable ? context->fieldTable : kFieldWidthTable.data());

    engine::ImageBuffers buffers{};
    buffers.source = static_cast<const uint8_t*>(record->inData);
    buffers.dest = static_cast<uint8_t*>(record->outData);
    buffers.mask = record->haveMask ? static_cast<const uint8_t*>(record->maskData) : nullptr;
    buffers.planes = context->planes;
    buffers.width = referenceWidth = record->imageSize.h;
    buffers.height = referenceHeight = record->imageSize.v;
    buffers.sourceRowBytes = record->inRowBytes;
    buffers.destRowBytes = record->outRowBytes;
    buffers.maskRowBytes = record->maskRowBytes;
    buffers.referenceWidth = referenceWidth;
    buffers.referenceHeight = referenceHeight;

    engine::FinalRenderHost host{HostAbortRequested, HostProgress, record};
    host.workers = Workers();
    host.simd = RenderSimdPath();
    return engine::RenderFinal(params, buffers, context->scale, host);
}

}  // namespace orlo
