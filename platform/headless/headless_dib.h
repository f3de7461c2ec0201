// A device-independent bitmap as a bitmap resource holds it (the header, the
// palette, then the rows), decoded into a surface for the headless build.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/headless/headless_surface.h"

namespace orlo::platform::headless {

// Uncompressed 1-, 4-, 8- and 24-bit bitmaps, bottom-up or top-down. Nothing
// for any other kind, or for bytes too short for what the header declares.
// A palette index past the palette's end reads as black.
std::optional<Surface> DecodeDib(std::span<const uint8_t> dib);

}  // namespace orlo::platform::headless
