// The preview pane zoomed to 100 %: the rectangle of the final image that the
// pane shows at 1:1, kept inside the picture, and the mapping between points
// of the pane and of the picture. Unzoomed, the pane shows the whole picture
// reduced into its top-left corner.
#pragma once

#include <cstdint>

namespace orlo {

struct ZoomSize {
    int32_t width = 0, height = 0;
};

// Relative to the pane's top-left pixel, or to the picture's.
struct ZoomPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ZoomPoint&) const = default;
};

// A rectangle of the final image, in its pixels.
struct ZoomRegion {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ZoomRegion&) const = default;
};

class PreviewZoom {
public:
    PreviewZoom() = default;
    // The final image, the reduced picture the pane shows unzoomed, and the
    // pane's own size.
    PreviewZoom(ZoomSize picture, ZoomSize reduced, ZoomSize pane);

    // The pane can show more of the picture's detail than unzoomed: the
    // picture is reduced (also when it fills the pane reduced).
    bool CanZoom() const;
    bool Zoomed() const { return zoomed_; }
    // The region shown, inside the picture; the pane's size where the picture
    // has room, else the picture's. Meaningful while zoomed.
    ZoomRegion Region() const { return region_; }

    // The picture's point under a point of the pane, clamped to the picture.
    ZoomPoint PicturePointAt(ZoomPoint panePoint) const;

    // Each is true when the view changed.
    // To 1:1 with the picture's point under `panePoint` kept under it.
    bool ZoomIn(ZoomPoint panePoint);
    bool ZoomOut();
    // The picture follows the pointer by (dx, dy) pane pixels, as far as it
    // has picture to show.
    bool PanBy(int32_t dx, int32_t dy);

    // A drag with the left button pans the zoomed view.
    void BeginDrag(ZoomPoint panePoint);
    bool DragTo(ZoomPoint panePoint);
    void EndDrag() { dragging_ = false; }
    bool Dragging() const { return dragging_; }

private:
    bool MoveTo(int32_t left, int32_t top);

    ZoomSize picture_, reduced_, pane_;
    ZoomRegion region_;
    bool zoomed_ = false;
    bool dragging_ = false;
    ZoomPoint dragFrom_;
};

}  // namespace orlo
