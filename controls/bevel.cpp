#include "controls/bevel.h"

#include <cstdlib>

namespace orlo {

namespace pf = platform;

void BevelLine(pf::DeviceContext dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
               BevelStyle style) {
    if (!dc) return;
    const pf::Color first = style == BevelStyle::DarkOutside ? kBevelDark : kBevelLight;
    const pf::Color second = style == BevelStyle::DarkOutside ? kBevelLight : kBevelDark;
    // 64-bit products: a frame near the 16-bit coordinate limits must not overflow.
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    if (std::llabs(dy) < std::llabs(dx)) {
        for (int32_t x = x0; x < x1; ++x) {
            const auto y = int32_t(y0 + (2 * dy * (int64_t(x) - x0) / dx) / 2);
            pf::SetPixelAt(dc, x, y, first);
            pf::SetPixelAt(dc, x, y + 1, second);
        }
    } else {
        for (int32_t y = y0; y < y1; ++y) {
            const auto x = int32_t(x0 + (2 * dx * (int64_t(y) - y0) / dy) / 2);
            pf::SetPixelAt(dc, x, y, first);
            pf::SetPixelAt(dc, x + 1, y, second);
        }
    }
}

void DrawBevelFrame(pf::DeviceContext dc, int32_t left, int32_t top, int32_t right,
                    int32_t bottom) {
    // The order matters at the corners: each later line overwrites the cream
    // of an earlier one where the outer ring turns.
    BevelLine(dc, left - 2, top - 2, left - 2, bottom + 2, BevelStyle::DarkOutside);
    BevelLine(dc, left - 1, top - 2, right + 2, top - 2, BevelStyle::DarkOutside);
    BevelLine(dc, right, top - 1, right, bottom + 2, BevelStyle::LightOutside);
    BevelLine(dc, left - 1, bottom, right + 1, bottom, BevelStyle::LightOutside);
}

void DrawBevelFrame(pf::DeviceContext dc, const pf::Rect& rect) {
    DrawBevelFrame(dc, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace orlo
