// The renderer of one invocation: the decoded settings, the buffers they are
// rendered into and the undo history. Final mode works on the host's
// buffers; while the main dialog is open (the context holds its preview
// link) every render is a preview render into the dialog's pane.
#pragma once

#include <cstdint>
#include <memory>

#include "settings/settings_history.h"
#include "settings/settings_block.h"

namespace orlo::engine {
class RowWorkers;
}

namespace orlo {

class FilterContext;
class PreviewLink;

class StripRenderer {
public:
    StripRenderer();
    ~StripRenderer();
    void Construct(FilterContext* context);
    // Also joins the render's worker threads: the entry detaches the
    // renderer before it returns to the host.
    void Detach();
    int16_t Render();  // 0, or -128 when the host asked to stop a final render

    Params params{};
    int32_t referenceWidth = 0;
    int32_t referenceHeight = 0;
    FilterContext* context = nullptr;
    SettingsHistory history;
    // The settings of the last completed preview render; starts unlike any
    // block, so the first preview is never skipped.
    SettingsBytes lastRendered{};

private:
    int16_t RenderFinal();
    int16_t RenderPreview(PreviewLink& link);
    // The worker threads of this invocation's renders, started at its first
    // render that wants more than one thread and kept until Detach: starting
    // threads for every preview would cost more than rendering it on some
    // systems. Null for one thread.
    engine::RowWorkers* Workers();

    std::unique_ptr<engine::RowWorkers> workers_;
    int32_t workersWanted_ = 0;
};

}  // namespace orlo
