// The largest picture orlo3d reads, in pixels: a file that declares more is
// refused before anything is allocated for it. The default is what image
// tools commonly allow, 16383 x 16383; --max-pixels raises or lowers it for
// the whole run.
#pragma once

#include <cstdint>

namespace orlo::cli {

inline constexpr uint64_t kDefaultPixelLimit = uint64_t(16383) * 16383;

uint64_t PixelLimit();
void SetPixelLimit(uint64_t pixels);

}  // namespace orlo::cli
