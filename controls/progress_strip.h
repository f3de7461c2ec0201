// The small row of cells that a preview render fills from left to right and
// the dialog erases when the render's timer fires. Not a Control: it is
// drawn only when the renderer steps it.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "platform/graphics.h"

namespace orlo {

class ProgressStrip {
public:
    ProgressStrip(ControlHost* host, const platform::Rect& rect, uint16_t cellSkinId);
    ~ProgressStrip();
    ProgressStrip(const ProgressStrip&) = delete;
    ProgressStrip& operator=(const ProgressStrip&) = delete;

    // One step of a render of `total` steps; -1 erases the strip.
    void Step(int32_t total);

    ControlHost* host = nullptr;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    SkinBitmap* cell = nullptr;
    int32_t counter = 0;
    int32_t cells = 0;
    int32_t lastCell = -1;
};

}  // namespace orlo
