#include "controls/progress_strip.h"

#include <algorithm>
#include <optional>

#include "controls/skin_bitmap.h"
#include "platform/scoped_graphics.h"

namespace orlo {
namespace {

namespace pf = platform;

constexpr int32_t kErase = -1;

}  // namespace

ProgressStrip::ProgressStrip(ControlHost* controlHost, const pf::Rect& rect, uint16_t cellSkinId)
    : host(controlHost), left(rect.left), top(rect.top), right(rect.right), bottom(rect.bottom) {
    cell = CreateSkin(*host, cellSkinId);
    bottom = top + (cell ? cell->height : 0);
    cells = cell && cell->width > 0 ? (right - left) / cell->width : 0;
}

ProgressStrip::~ProgressStrip() {
    DestroySkin(cell);
}

void ProgressStrip::Step(int32_t total) {
    if (total < kErase) return;
    std::optional<pf::WindowContext> borrowed;
    pf::DeviceContext dc = host->DrawingDc();
    if (!dc) dc = borrowed.emplace(host->window).get();
    if (total == kErase) {
        if (host->background) host->background->TileFill(dc, left, top, right, bottom);
        counter = 0;
        lastCell = -1;
    } else if (cells > 0) {
        // A total below the cell count counts as the cell count, so that a
        // cell is never skipped.
        const int32_t steps = std::max(total, cells);
        const int32_t k = int32_t(int64_t(cells) * counter / steps);
        if (k != lastCell) {
            lastCell = k;
            cell->DrawKeyed(dc, left + k * cell->width, top);
        }
        counter = std::min(counter + 1, steps - 1);
    }
}

}  // namespace orlo
