// The two-pixel bevel that frames the preview pane and every colour swatch:
// an outer ring of black and an inner ring of light cream, just outside the
// framed rectangle.
#pragma once

#include <cstdint>

#include "platform/display_scale.h"
#include "platform/graphics.h"

namespace orlo {

inline constexpr platform::Color kBevelDark = platform::kBlack;
inline constexpr platform::Color kBevelLight = platform::Rgb(255, 244, 227);

// Which of the line's two pixels is black: the one on the outer side of the
// frame or the one on its inner side.
enum class BevelStyle { DarkOutside, LightOutside };

// A line from (x0, y0) towards (x1, y1), end point excluded, two pixels wide:
// each step sets a pair of pixels across the line, the first dark and the
// second light for DarkOutside, the other way round for LightOutside. Lines
// run only towards larger coordinates; a line the other way draws nothing.
void BevelLine(platform::DeviceContext dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
               BevelStyle style);

// Frames [left, right) x [top, bottom) with the bevel in the two rings of
// pixels around it.
void DrawBevelFrame(platform::DeviceContext dc, int32_t left, int32_t top, int32_t right,
                    int32_t bottom);
void DrawBevelFrame(platform::DeviceContext dc, const platform::Rect& rect);
// The same bevel for a control drawn at a scale: each ring as many pixels
// thick as one pixel at 100 % becomes (DisplayScale), at 100 % the frame above.
void DrawBevelFrame(platform::DeviceContext dc, const platform::Rect& rect, platform::DisplayScale scale);

}  // namespace orlo
