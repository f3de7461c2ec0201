#include "controls/groove.h"

#include <cstdlib>

namespace orlo {

void DrawGroove(platform::DeviceContext dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    using platform::SetPixelAt;
    // 64-bit products: a groove spans a dialog, but callers' points are not checked.
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    if (std::llabs(dx) > std::llabs(dy)) {
        for (int32_t x = x1; x < x2; ++x) {
            auto y = int32_t(y1 + ((2 * dy * (x - x1)) / dx) / 2);
            SetPixelAt(dc, x, y + 1, kGrooveLight);
            SetPixelAt(dc, x, y, kGrooveMiddle);
            SetPixelAt(dc, x, y - 1, kGrooveDark);
        }
    } else {
        for (int32_t y = y1; y < y2; ++y) {
            auto x = int32_t(x1 + ((2 * dx * (y - y1)) / dy) / 2);
            SetPixelAt(dc, x + 1, y, kGrooveLight);
            SetPixelAt(dc, x, y, kGrooveMiddle);
            SetPixelAt(dc, x - 1, y, kGrooveDark);
        }
    }
}

}  // namespace orlo
