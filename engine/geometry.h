// Strip geometry: turns the settings of one render into its render constants.
#pragma once

#include <cstdint>

#include "engine/render_constants.h"
#include "settings/settings_fields.h"

namespace orlo::engine {

// The integer stage: spacings enlarged by scale, shear steps, depths, shading,
// exit, blur, orientation and the pattern's origin shift.
StripValues ComputeStripValues(const Params& params, float scale, int32_t planes);

// The float stage, given separately so that it can be checked on its own.
StripRecord BuildStripRecord(const StripValues& values, int32_t referenceWidth,
                             int32_t referenceHeight);

// Every render constant, strip record included. Cannot fail: each field is
// read within its stored width and every degenerate value has a defined outcome.
RenderConstants BuildGeometry(const Params& params, float scale, int32_t planes,
                              int32_t referenceWidth, int32_t referenceHeight);

// A colour word: red in bits 0-7, green 8-15, blue 16-23, source in 24-25.
// Source 3 (transparent) counts only where there is a transparency plane.
EngineColour DecodeColourWord(int32_t word, int32_t planes);

}  // namespace orlo::engine
