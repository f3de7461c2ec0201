// The headless build's dialog font: stb_easy_font's glyphs at one pixel per
// unit, set in a 13-pixel line (capitals from row 3 to the baseline at row 9,
// descenders to row 12); at a higher density every unit edge is scaled as
// the layouts are (DisplayScale), so a line at 200 % is 26 pixels. Windows
// draws a different font; only this build's own results are pinned by tests.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/display_scale.h"
#include "platform/headless/headless_surface.h"

namespace orlo::platform::headless {

inline constexpr int32_t kFontLineHeight = 13;

// Characters outside printable ASCII are drawn as '?'. Pixels outside the
// surface are skipped.
void DrawFontText(Surface& surface, int32_t x, int32_t y, std::string_view text, Color color,
                  bool underlined, DisplayScale scale = DisplayScale());
Size MeasureFontText(std::string_view text, DisplayScale scale = DisplayScale());

// Sets every character `pixels` wider than its glyph's own advance (0 when
// nothing is set), for tests of text that Windows draws wider: its fonts'
// digits, or any font at a larger text size.
void SetFontExtraAdvance(int32_t pixels);

}  // namespace orlo::platform::headless
