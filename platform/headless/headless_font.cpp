// Glyphs from stb_easy_font, which builds every character from axis-aligned
// unit quads; filling each quad's pixels gives crisp, deterministic text.
#include "platform/headless/headless_font.h"

#include <algorithm>
#include <climits>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_easy_font.h"
#pragma GCC diagnostic pop

namespace orlo::platform::headless {
namespace {

constexpr int32_t kGlyphTop = 3;   // stb's row 0 sits this far below the line's top
constexpr int32_t kUnderline = 11; // one row under the baseline
// The most quads stb builds for one character, with room to spare.
constexpr int kMaxQuadsPerGlyph = 32;
constexpr int kBytesPerVertex = 16;  // x, y, z as floats, then 4 colour bytes

int32_t g_extraAdvance = 0;

char Printable(char c) { return c >= 32 && c <= 126 ? c : '?'; }

int32_t Advance(char c) {
    char text[2] = {Printable(c), '\0'};
    return stb_easy_font_width(text) + g_extraAdvance;
}

void FillRect(Surface& surface, int64_t left, int64_t top, int64_t right, int64_t bottom,
              Color color) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, surface.width);
    bottom = std::min<int64_t>(bottom, surface.height);
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x) surface.At(int32_t(x), int32_t(y)) = color;
}

}  // namespace

void DrawFontText(Surface& surface, int32_t x, int32_t y, std::string_view text, Color color,
                  bool underlined, DisplayScale scale) {
    static char vertices[kMaxQuadsPerGlyph * 4 * kBytesPerVertex];
    // Glyph units from the text's top-left corner, scaled edge by edge.
    const auto at = [&](int64_t origin, int64_t units) {
        return origin + scale.Scaled(int32_t(std::clamp<int64_t>(units, INT32_MIN / 4, INT32_MAX / 4)));
    };
    int64_t penUnits = 0;
    for (const char c : text) {
        if (at(x, penUnits) >= surface.width) break;
        char glyph[2] = {Printable(c), '\0'};
        const int quads = stb_easy_font_print(0, 0, glyph, nullptr, vertices, sizeof vertices);
        for (int q = 0; q < quads; ++q) {
            // Vertices 0 and 2 of a quad are its top-left and bottom-right corners.
            float first[2], third[2];
            std::memcpy(first, vertices + (q * 4) * kBytesPerVertex, sizeof first);
            std::memcpy(third, vertices + (q * 4 + 2) * kBytesPerVertex, sizeof third);
            FillRect(surface, at(x, penUnits + int64_t(first[0])), at(y, kGlyphTop + int64_t(first[1])),
                     at(x, penUnits + int64_t(third[0])), at(y, kGlyphTop + int64_t(third[1])), color);
        }
        penUnits += Advance(c);
    }
    if (underlined) {
        const Size size = MeasureFontText(text, scale);
        FillRect(surface, x, at(y, kUnderline), int64_t(x) + size.width, at(y, kUnderline + 1), color);
    }
}

void SetFontExtraAdvance(int32_t pixels) { g_extraAdvance = std::clamp(pixels, 0, 64); }

Size MeasureFontText(std::string_view text, DisplayScale scale) {
    int64_t width = 0;
    for (const char c : text) width += Advance(c);
    // Scaled as the drawing places the last pen position.
    const int32_t units = int32_t(std::min<int64_t>(width, INT32_MAX / 4));
    return Size{scale.Scaled(units), scale.Scaled(kFontLineHeight)};
}

}  // namespace orlo::platform::headless
