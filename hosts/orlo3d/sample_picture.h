// A deterministic test picture: colour ramps, discs and a checker band, so a
// filter has smooth areas, edges and fine detail to work on. Integer arithmetic
// only, so every build makes the same bytes.
#pragma once

#include "hosts/common/image_io.h"
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

inline constexpr int kSampleWidth = 320;
inline constexpr int kSampleHeight = 240;

// channels: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA (alpha fades towards the corners).
Image MakeSamplePicture(int width, int height, int channels);

}  // namespace orlo::cli
