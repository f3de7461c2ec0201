#include "controls/preview_zoom.h"

#include <algorithm>

namespace orlo {
namespace {

// The picture's pixel under pixel `reducedAt` of a picture reduced from
// `length` to `reduced` pixels: the one under the reduced pixel's centre.
int32_t Enlarged(int32_t reducedAt, int32_t reduced, int32_t length) {
    if (reduced <= 0 || length <= 0) return 0;
    const int64_t at = (int64_t(std::clamp(reducedAt, 0, reduced - 1)) * 2 + 1) * length / (int64_t(reduced) * 2);
    return int32_t(std::clamp<int64_t>(at, 0, length - 1));
}

}  // namespace

PreviewZoom::PreviewZoom(ZoomSize picture, ZoomSize reduced, ZoomSize pane)
    : picture_(picture), reduced_(reduced), pane_(pane) {
    region_.width = std::max(0, std::min(pane.width, picture.width));
    region_.height = std::max(0, std::min(pane.height, picture.height));
}

bool PreviewZoom::CanZoom() const {
    return region_.width > 0 && region_.height > 0 &&
           (picture_.width > reduced_.width || picture_.height > reduced_.height);
}

ZoomPoint PreviewZoom::PicturePointAt(ZoomPoint panePoint) const {
    if (zoomed_) {
        return ZoomPoint{std::clamp(region_.left + panePoint.x, 0, std::max(0, picture_.width - 1)),
                         std::clamp(region_.top + panePoint.y, 0, std::max(0, picture_.height - 1))};
    }
    return ZoomPoint{Enlarged(panePoint.x, reduced_.width, picture_.width),
                     Enlarged(panePoint.y, reduced_.height, picture_.height)};
}

bool PreviewZoom::MoveTo(int32_t left, int32_t top) {
    left = std::clamp(left, 0, picture_.width - region_.width);
    top = std::clamp(top, 0, picture_.height - region_.height);
    if (left == region_.left && top == region_.top) return false;
    region_.left = left;
    region_.top = top;
    return true;
}

bool PreviewZoom::ZoomIn(ZoomPoint panePoint) {
    if (zoomed_ || !CanZoom()) return false;
    const ZoomPoint at = PicturePointAt(panePoint);
    const ZoomPoint inPane{std::clamp(panePoint.x, 0, region_.width - 1),
                           std::clamp(panePoint.y, 0, region_.height - 1)};
    zoomed_ = true;
    MoveTo(at.x - inPane.x, at.y - inPane.y);
    return true;
}

bool PreviewZoom::ZoomOut() {
    dragging_ = false;
    if (!zoomed_) return false;
    zoomed_ = false;
    return true;
}

bool PreviewZoom::PanBy(int32_t dx, int32_t dy) {
    if (!zoomed_) return false;
    return MoveTo(region_.left - dx, region_.top - dy);
}

void PreviewZoom::BeginDrag(ZoomPoint panePoint) {
    dragging_ = zoomed_;
    dragFrom_ = panePoint;
}

bool PreviewZoom::DragTo(ZoomPoint panePoint) {
    if (!dragging_) return false;
    const int32_t dx = panePoint.x - dragFrom_.x, dy = panePoint.y - dragFrom_.y;
    dragFrom_ = panePoint;
    return PanBy(dx, dy);
}

}  // namespace orlo
