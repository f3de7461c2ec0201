// What a preview render needs of the open main dialog. The renderer knows the
// dialog only through this link, so the host layer stays below the controls;
// the main dialog sets it in the context while it is open.
#pragma once

#include <cstdint>

#include "settings/settings_block.h"

namespace orlo {

// The preview pane's buffers: interleaved pixels, rowWidth pixels per row.
struct PreviewBuffers {
    const uint8_t* source = nullptr;
    uint8_t* dest = nullptr;
    const uint8_t* mask = nullptr;  // the pane's copy of the selection, if it made one
    int32_t width = 0, height = 0, rowWidth = 0;
};

class PreviewLink {
public:
    virtual ~PreviewLink() = default;

    // Steps the progress strip (total = steps of the render; -1 erases it).
    virtual void StepProgress(int32_t total) = 0;
    // Shows the antialiasing selector and the background colour swatch by
    // their rule, touching only a control whose state must change.
    virtual void UpdateDependentControls() = 0;
    // Every field control's value into params and the context's block, with
    // revision and a fresh checksum.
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
    // After a completed render: the pane converts its output at its next
    // paint, the strip's erase timer starts, and the pane is redrawn when it
    // holds its source and is not about to render on its own.
    virtual void RenderCompleted() = 0;
};

}  // namespace orlo
