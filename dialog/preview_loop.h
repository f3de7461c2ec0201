// The main dialog's preview loop: it collects the controls' values, stops
// when the last completed preview showed them, renders the pane's reduced
// picture with the engine, starts over with the newest values when a control
// takes the mouse mid-render, and hands a completed render to the renderer's
// history.
#pragma once

#include <cstdint>
#include <optional>

#include "controls/preview_zoom.h"
#include "settings/settings_block.h"

namespace orlo {

class PreviewControl;
class StripRenderer;

// The pane's buffers: interleaved pixels, rowWidth pixels per row, of bytes
// or of native-endian 16-bit samples of 0 .. sampleMax.
struct PreviewBuffers {
    const uint8_t* source = nullptr;
    uint8_t* dest = nullptr;
    const uint8_t* mask = nullptr;  // the pane's copy of the selection, if it made one
    int32_t width = 0, height = 0, rowWidth = 0;
    // The factor the render enlarges the spacings by: 1 for a pane at 100 %,
    // what is left of the context's scale for a pane drawn larger.
    float renderScale = 1.0f;
    int32_t bitsPerSample = 8;  // 8 or 16
    int32_t sampleMax = 255;
    // Zoomed to 100 %: the region of the final image the pane shows at 1:1,
    // rendered from the host's whole picture into dest's top-left corner.
    std::optional<ZoomRegion> zoomed;
};

// The buffers of a pane as the loop renders them.
PreviewBuffers PaneBuffersOf(const PreviewControl& pane);

// What the loop does with the open dialog: the main dialog's controls, pane
// and progress strip (MainDialogPreview), or a stand-in in the tests.
class PreviewTarget {
public:
    virtual ~PreviewTarget() = default;

    // Steps the progress strip (total = steps of the render; -1 erases it).
    virtual void StepProgress(int32_t total) = 0;
    // Shows the antialiasing selector and the background colour swatch by
    // their rule, touching only a control whose state must change.
    virtual void UpdateDependentControls() = 0;
    // Every field control's value into params and the block, with revision
    // and a fresh checksum.
    virtual void CollectSettings(Params& params, uint8_t* block) = 0;
    // Offers one pending mouse message to the controls and drops the oldest
    // pending control notification when the render makes it redundant (a
    // value control's, not a button's); true when a control took the mouse
    // message, which restarts the render. Never dispatches through the
    // window procedure.
    virtual bool PollInput() = 0;
    // Marks the render's start time in the pane.
    virtual void MarkStart() = 0;
    virtual PreviewBuffers Buffers() = 0;
    // The pane's view (zoomed or not) changed since its last render: a render
    // is due even for the settings shown.
    virtual bool ViewPending() { return false; }
    // After a completed render: the pane converts its output at its next
    // paint, the strip's erase timer starts, and the pane is redrawn when it
    // holds its source and is not about to render on its own.
    virtual void RenderCompleted() = 0;
};

// One preview of the target's values through the renderer of the invocation
// (its params, threads and history) into the context's block; nothing
// without a context.
void RenderDialogPreview(PreviewTarget& target, StripRenderer& renderer);

}  // namespace orlo
