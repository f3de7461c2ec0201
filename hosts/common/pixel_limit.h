// The largest picture orlo3d reads, in pixels: a file that declares more is
// refused before anything is allocated for it. The default is what image
// tools commonly allow, 16383 x 16383; --max-pixels raises or lowers it for
// the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace orlo::hosts {

inline constexpr uint64_t kDefaultPixelLimit = uint64_t(16383) * 16383;

uint64_t PixelLimit();
void SetPixelLimit(uint64_t pixels);

// Empty when width x height is within `limit`, else the phrase that says
// it is not ("the picture is 18000x18000 (324000000 pixels), more than ...").
std::string PixelLimitProblem(uint64_t width, uint64_t height, uint64_t limit);

}  // namespace orlo::hosts
