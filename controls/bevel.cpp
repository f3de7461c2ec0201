#include "controls/bevel.h"

#include <algorithm>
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

void DrawBevelFrame(pf::DeviceContext dc, const pf::Rect& rect, pf::DisplayScale scale) {
    if (scale.IsUnity()) {
        DrawBevelFrame(dc, rect);
        return;
    }
    if (!dc) return;
    const int32_t t = scale.Scaled(1);
    // Ring k (0 inside, 1 outside) spans what lies k·t to (k + 1)·t pixels
    // outside the rectangle; the inner one is cream, the outer one black, as
    // at 100 %.
    const auto ring = [&](int64_t x, int64_t y) {
        const int64_t out = std::max({int64_t(rect.left) - 1 - x, x - rect.right, int64_t(rect.top) - 1 - y,
                                      y - rect.bottom});
        return out < 0 ? -1 : out / t;
    };
    for (int64_t y = int64_t(rect.top) - 2 * t; y < int64_t(rect.bottom) + 2 * t; ++y) {
        for (int64_t x = int64_t(rect.left) - 2 * t; x < int64_t(rect.right) + 2 * t; ++x) {
            const int64_t k = ring(x, y);
            if (k == 0 || k == 1) pf::SetPixelAt(dc, int32_t(x), int32_t(y), k == 0 ? kBevelLight : kBevelDark);
        }
    }
}

}  // namespace orlo
