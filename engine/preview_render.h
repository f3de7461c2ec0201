// The preview render: the dialog's pane from its reduced picture, giving way
// to the user's mouse input every 16 rows and starting over when a control
// takes it.
#pragma once

#include <cstdint>

#include "engine/image_buffers.h"
#include "engine/row_workers.h"
#include "engine/simd/pixel_blocks.h"
#include "settings/settings_fields.h"

namespace orlo::engine {

// The dialog's side of a preview render.
struct PreviewRenderHost {
    // One step of the progress strip in a render of `total` steps.
    void (*step)(void* user, int32_t total);
    // True when a control took pending mouse input: the render must restart.
    bool (*poll)(void* user);
    void* user;
    // Threads that map rows, the calling one included; every call above is
    // made on the calling thread, in the order and number of a serial render.
    int32_t threads = 1;
    // The vector code used; every path gives the same pixels.
    SimdPath simd = SimdPath::Best;
    // Workers the caller keeps for several renders within one call of the
    // plug-in (starting threads is slow on some systems); without them the
    // render starts `threads` − 1 of its own and joins them before it returns.
    RowWorkers* workers = nullptr;
    // The factor the spacings are enlarged by: 1 for the pane at 100 %; a
    // pane at a larger display scale shows the picture reduced less and
    // enlarges the spacings to match (PreviewRenderScale, controls/downsample.h).
    float scale = 1.0f;
};

enum class PreviewOutcome { Completed, Restarted };

// Preview mode at host.scale: the progress strip steps and the input is polled
// before rows 15, 31, 47 ... of the preparation and the mapping sweep, and
// the input alone once more in the trailing sweep; about height / 8 steps in
// all, announced as the total. A restart leaves the pixels mapped so far.
// Buffers that UsableBuffers refuses are left alone (Completed, no host calls).
PreviewOutcome RenderPreview(const orlo::Params& params, const ImageBuffers& buffers,
                             const PreviewRenderHost& host);

}  // namespace orlo::engine
