// The plug-in's answers to the host's selectors.
#pragma once

#include <cstdint>

namespace orlo {

class StripRenderer;

// Everything the host hands to the exported entry, already unpacked.
void HandleSelector(int16_t selector, void* record, int16_t* result);

// Process-wide values that outlive one selector call.
struct PluginState {
    bool dialogRequested = false;  // set by the parameters selector, consumed by continue
    int32_t planeCount = 0;        // fixed by start, used by continue
    StripRenderer* currentRenderer = nullptr;
};
PluginState& ThePluginState();

}  // namespace orlo
