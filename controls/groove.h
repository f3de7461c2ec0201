// The embossed line of the slider tracks and of the pad's stretched frame:
// a light pixel below (or right of) a middle one, a dark one above (or left).
#pragma once

#include <cstdint>

#include "platform/graphics.h"

namespace orlo {

inline constexpr platform::Color kGrooveLight = platform::Rgb(255, 244, 227);
inline constexpr platform::Color kGrooveMiddle = platform::Rgb(179, 171, 160);
inline constexpr platform::Color kGrooveDark = platform::Rgb(82, 6, 6);

// Steps along the longer axis from (x1, y1) toward (x2, y2), end excluded;
// callers give mostly horizontal lines left to right and mostly vertical
// lines top to bottom. A line pointing the other way draws nothing. Each of
// the three lines is `band` pixels thick: what one pixel at 100 % becomes at
// the dialog's scale.
void DrawGroove(platform::DeviceContext dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                int32_t band = 1);

}  // namespace orlo
