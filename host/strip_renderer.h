// The renderer of one invocation: the decoded settings, the final render into
// the host's buffers, the render's worker threads and the undo history of the
// previews the main dialog renders with them.
#pragma once

#include <cstdint>
#include <memory>

#include "settings/settings_history.h"
#include "settings/settings_block.h"

namespace orlo::engine {
class RowWorkers;
struct ImageBuffers;
}

namespace orlo {

class FilterContext;

// The host's whole picture as the final render reads it, with the host's
// output buffer as the destination; empty buffers without a host record.
engine::ImageBuffers FinalImageBuffers(const FilterContext& context);

class StripRenderer {
public:
    StripRenderer();
    ~StripRenderer();
    void Construct(FilterContext* context);
    // Also joins the render's worker threads: the entry detaches the
    // renderer before it returns to the host.
    void Detach();
    // The final render of the context's settings into the host's buffers:
    // 0, or -128 when the host asked to stop.
    int16_t Render();

    // The worker threads of this invocation's renders, final and preview,
    // started at its first render that wants more than one thread and kept
    // until Detach: starting threads for every preview would cost more than
    // rendering it on some systems. Null for one thread.
    engine::RowWorkers* Workers();
    // A preview of `rendered` completed: it is the state shown, and a new
    // state of the history unless that skips its next record.
    void RecordPreview(const SettingsBytes& rendered);
    // The next preview renders even the state shown now (into a pane made
    // anew), without making it a new state of the history.
    void RenderShownStateAgain();

    Params params{};
    int32_t referenceWidth = 0;
    int32_t referenceHeight = 0;
    FilterContext* context = nullptr;
    SettingsHistory history;
    // The settings of the last completed preview render; starts unlike any
    // block, so the first preview is never skipped.
    SettingsBytes lastRendered{};

private:
    void ForgetLastRendered();

    std::unique_ptr<engine::RowWorkers> workers_;
    int32_t workersWanted_ = 0;
    bool renderingShownState_ = false;
};

}  // namespace orlo
