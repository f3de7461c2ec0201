#include "controls/groove.h"

#include <cstdlib>

namespace orlo {

void DrawGroove(platform::DeviceContext dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                int32_t band) {
    using platform::SetPixelAt;
    // 64-bit products: a groove spans a dialog, but callers' points are not checked.
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    if (std::llabs(dx) > std::llabs(dy)) {
        for (int32_t x = x1; x < x2; ++x) {
            auto y = int32_t(y1 + ((2 * dy * (x - x1)) / dx) / 2);
            for (int32_t o = 0; o < band; ++o) {
                SetPixelAt(dc, x, y + band + o, kGrooveLight);
                SetPixelAt(dc, x, y + o, kGrooveMiddle);
                SetPixelAt(dc, x, y - band + o, kGrooveDark);
            }
        }
    } else {
        for (int32_t y = y1; y < y2; ++y) {
            auto x = int32_t(x1 + ((2 * dx * (y - y1)) / dy) / 2);
            for (int32_t o = 0; o < band; ++o) {
                SetPixelAt(dc, x + band + o, y, kGrooveLight);
                SetPixelAt(dc, x + o, y, kGrooveMiddle);
                SetPixelAt(dc, x - band + o, y, kGrooveDark);
            }
        }
    }
}

}  // namespace orlo
