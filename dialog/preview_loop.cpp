#include "dialog/preview_loop.h"

#include <algorithm>

#include "controls/preview_control.h"
#include "engine/preview_render.h"
#include "engine/region_render.h"
#include "host/filter_context.h"
#include "host/render_threads.h"
#include "host/strip_renderer.h"

namespace orlo {
namespace {

constexpr int32_t kEraseProgress = -1;

void StepProgress(void* user, int32_t total) { static_cast<PreviewTarget*>(user)->StepProgress(total); }

bool PollInput(void* user) { return static_cast<PreviewTarget*>(user)->PollInput(); }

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
    const int32_t sampleBytes = pane.bitsPerSample == 16 ? 2 : 1;
    buffers.sourceRowBytes = buffers.destRowBytes = pane.rowWidth * context.planes * sampleBytes;
    buffers.maskRowBytes = pane.rowWidth * sampleBytes;
    buffers.bitsPerSample = pane.bitsPerSample;
    buffers.sampleMax = pane.sampleMax;
    buffers.referenceWidth = referenceWidth;
    buffers.referenceHeight = referenceHeight;
    return buffers;
}

// The zoomed pane renders in bands of this many rows, giving way to the
// input between them as the reduced preview does every 16 rows; each band
// repeats the render's setup, which costs little beside its rows.
constexpr int32_t kZoomBandRows = 128;

// The final render's own pixels of the zoomed region into the pane's output.
engine::PreviewOutcome RenderZoomedRegion(const Params& params, const FilterContext& context,
                                          const PreviewBuffers& pane, const ZoomRegion& region,
                                          const engine::PreviewRenderHost& host) {
    const engine::ImageBuffers whole = FinalImageBuffers(context);
    const int32_t rowBytes = pane.rowWidth * context.planes * (pane.bitsPerSample == 16 ? 2 : 1);
    const int32_t bands = (region.height + kZoomBandRows - 1) / kZoomBandRows;
    const engine::RegionRenderOptions options{1, host.simd, host.workers};
    for (int32_t band = 0; band < bands; ++band) {
        const int32_t first = band * kZoomBandRows;
        const engine::ImageRegion rows{region.left, region.top + first, region.width,
                                       std::min(kZoomBandRows, region.height - first)};
        const engine::RegionOutput output{pane.dest + ptrdiff_t(first) * rowBytes, rowBytes};
        // A region the picture cannot give leaves the pane as it is.
        if (!engine::RenderFinalRegion(params, whole, context.scale, rows, output, options))
            return engine::PreviewOutcome::Completed;
        if (host.step) host.step(host.user, bands);
        if (host.poll && host.poll(host.user)) return engine::PreviewOutcome::Restarted;
    }
    return engine::PreviewOutcome::Completed;
}

}  // namespace

PreviewBuffers PaneBuffersOf(const PreviewControl& pane) {
    return PreviewBuffers{pane.sourceBuffer.get(), pane.outputBuffer.get(), pane.maskBuffer.get(),
                          pane.width, pane.height, pane.rowWidth, pane.renderScale, pane.bitsPerSample,
                          pane.sampleMax, pane.ZoomedRegion()};
}

// One preview, step by step, with the callee of each (the target is the main
// dialog's MainDialogPreview):
//   1. StepProgress(-1): ProgressStrip::Step erases the strip.
//   2. UpdateDependentControls: ApplyDeformationRules shows or hides the
//      antialiasing selector and the background colour swatch.
//   3. CollectSettings: CollectSettings reads every field control into the
//      renderer's params and the context's block, with revision and checksum.
//   4. SettingsEqual: the block of the last completed render ends the call.
//   5. MarkStart: the pane's startTime, for the performance meter.
//   6. Buffers, PaneBuffers: the pane's source, output and mask buffers.
//   7. engine::RenderPreview (zoomed: RenderFinalRegion, band by band, from
//      the host's whole picture): BuildGeometry, PrepareMapping and MapSpan over
//      the rows, stepping the strip (StepProgress) and polling the input
//      (PollInput, ControlManager::DispatchMouse) every 16 rows; a control
//      that takes the mouse starts the loop over from step 1.
//   8. RenderCompleted: the pane converts its output for display and
//      redraws; the strip's erase timer starts.
//   9. StripRenderer::RecordPreview: the shown state, and SettingsHistory
//      records it.
void RenderDialogPreview(PreviewTarget& target, StripRenderer& renderer) {
    FilterContext* context = renderer.context;
    if (!context) return;
    engine::PreviewRenderHost host{StepProgress, PollInput, &target};
    // A control that takes the mouse mid-render starts it over with the
    // newest values; only a completed render is remembered. A render for a
    // new view of the settings shown adds nothing to the history.
    bool settingsShown = false;
    for (;;) {
        target.StepProgress(kEraseProgress);
        target.UpdateDependentControls();
        target.CollectSettings(renderer.params, context->settings.data());
        settingsShown =
            SettingsEqual(context->settings.data(), renderer.lastRendered.data(), context->settingsLength);
        if (settingsShown && !target.ViewPending()) {
            renderer.history.KeepNextRecord();
            return;
        }
        host.workers = renderer.Workers();
        host.simd = RenderSimdPath();
        target.MarkStart();
        const PreviewBuffers pane = target.Buffers();
        host.scale = pane.renderScale;
        const engine::ImageBuffers buffers =
            PaneBuffers(pane, *context, renderer.referenceWidth, renderer.referenceHeight);
        const engine::PreviewOutcome outcome =
            pane.zoomed ? RenderZoomedRegion(renderer.params, *context, pane, *pane.zoomed, host)
                        : engine::RenderPreview(renderer.params, buffers, host);
        if (outcome == engine::PreviewOutcome::Completed) break;
    }
    target.RenderCompleted();
    if (settingsShown) {
        renderer.history.KeepNextRecord();
    } else {
        renderer.RecordPreview(context->settings);
    }
}

}  // namespace orlo
