// The plug-in's answers to the host's selectors.
#pragma once

#include <cstdint>

#include "entry/picture_limits.h"

namespace orlo {

class StripRenderer;

// Everything the host hands to the exported entry, already unpacked.
void HandleSelector(int16_t selector, void* record, int16_t* result);

// The enlargement of the final render over the preview: the larger image side
// times 0.002, at least 1.
float FinalRenderScale(int width, int height);

// Process-wide values that outlive one selector call.
struct PluginState {
    bool dialogRequested = false;  // set by the parameters selector, consumed by continue
    int32_t planeCount = 0;        // fixed by start, used by continue
    StripRenderer* currentRenderer = nullptr;
};
PluginState& ThePluginState();

}  // namespace orlo
