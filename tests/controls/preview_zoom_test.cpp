// The zoomed pane's view: where the wheel zooms in, how far a drag pans, and
// that the region always stays inside the picture, for photo sizes at the
// pane's sizes of 100 % and 200 %.
#include <gtest/gtest.h>

#include "controls/preview_zoom.h"

#include <algorithm>

namespace orlo {
namespace {

struct ZoomCase {
    ZoomSize picture, reduced, pane;
    ZoomSize region;  // zoomed; {0, 0}: no zoom
};

const ZoomCase kCases[] = {
    {{6000, 4000}, {500, 333}, {500, 500}, {500, 500}},
    {{6000, 4000}, {1000, 666}, {1000, 1000}, {1000, 1000}},  // at 200 %
    {{4032, 3024}, {500, 375}, {500, 500}, {500, 500}},
    {{2000, 2000}, {500, 500}, {500, 500}, {500, 500}},  // fills the pane reduced
    {{6000, 400}, {500, 33}, {500, 500}, {500, 400}},    // a strip: as tall as it is
    {{800, 600}, {499, 374}, {500, 500}, {500, 500}},
    {{800, 600}, {800, 600}, {1000, 1000}, {0, 0}},      // shown at 1:1 already
    {{400, 300}, {400, 300}, {500, 500}, {0, 0}},
};

bool Inside(const ZoomRegion& r, ZoomSize picture) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= picture.width && r.top + r.height <= picture.height;
}

TEST(PreviewZoom, TheWheelZoomsToOneToOneWithThePicturesPointUnderThePointerKeptInsideThePicture) {
    for (const ZoomCase& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.picture.width << "x" << c.picture.height << " in "
                                          << c.pane.width);
        for (const ZoomPoint at : {ZoomPoint{0, 0}, ZoomPoint{c.reduced.width / 2, c.reduced.height / 3},
                                   ZoomPoint{c.reduced.width - 1, c.reduced.height - 1},
                                   ZoomPoint{c.pane.width - 1, c.pane.height - 1}, ZoomPoint{-5, 9999}}) {
            PreviewZoom zoom(c.picture, c.reduced, c.pane);
            const ZoomPoint under = zoom.PicturePointAt(at);
            ASSERT_EQ(zoom.ZoomIn(at), c.region.width > 0);
            if (c.region.width == 0) {
                EXPECT_FALSE(zoom.Zoomed());
                continue;
            }
            const ZoomRegion r = zoom.Region();
            EXPECT_EQ(r.width, c.region.width);
            EXPECT_EQ(r.height, c.region.height);
            EXPECT_TRUE(Inside(r, c.picture)) << r.left << "," << r.top;
            // Where the region has room to move, the point stays where it was.
            const int32_t x = std::clamp(at.x, 0, r.width - 1), y = std::clamp(at.y, 0, r.height - 1);
            if (under.x - x >= 0 && under.x - x <= c.picture.width - r.width) {
                EXPECT_EQ(r.left + x, under.x);
            }
            if (under.y - y >= 0 && under.y - y <= c.picture.height - r.height) {
                EXPECT_EQ(r.top + y, under.y);
            }
            EXPECT_FALSE(zoom.ZoomIn(at));  // 1:1 is as far as it goes
        }
    }
}

TEST(PreviewZoom, ADragPansByThePointersMovementUpToThePicturesEdgesAndZoomingOutEndsIt) {
    PreviewZoom zoom({6000, 4000}, {500, 333}, {500, 500});
    EXPECT_FALSE(zoom.PanBy(10, 10));  // not zoomed: nothing to pan
    ASSERT_TRUE(zoom.ZoomIn({250, 166}));
    const ZoomRegion start = zoom.Region();
    zoom.BeginDrag({300, 300});
    EXPECT_TRUE(zoom.DragTo({200, 250}));  // the picture follows the pointer
    EXPECT_EQ(zoom.Region().left, start.left + 100);
    EXPECT_EQ(zoom.Region().top, start.top + 50);
    EXPECT_FALSE(zoom.DragTo({200, 250}));
    EXPECT_TRUE(zoom.DragTo({200 + 99999, 250 + 99999}));  // to the top-left corner, no further
    EXPECT_EQ(zoom.Region(), (ZoomRegion{0, 0, 500, 500}));
    EXPECT_FALSE(zoom.PanBy(1, 1));
    EXPECT_TRUE(zoom.PanBy(-99999, -99999));
    EXPECT_EQ(zoom.Region(), (ZoomRegion{5500, 3500, 500, 500}));
    EXPECT_TRUE(zoom.ZoomOut());
    EXPECT_FALSE(zoom.Dragging());
    EXPECT_FALSE(zoom.DragTo({0, 0}));
    EXPECT_FALSE(zoom.ZoomOut());
    // Unzoomed, a drag does not start.
    zoom.BeginDrag({10, 10});
    EXPECT_FALSE(zoom.Dragging());
}

TEST(PreviewZoom, UnzoomedEachPanePixelMapsToThePictureUnderItsCentre) {
    const PreviewZoom zoom({1200, 900}, {499, 374}, {500, 500});
    EXPECT_EQ(zoom.PicturePointAt({0, 0}), (ZoomPoint{1, 1}));
    EXPECT_EQ(zoom.PicturePointAt({498, 373}), (ZoomPoint{1198, 898}));
    EXPECT_EQ(zoom.PicturePointAt({499, 499}), (ZoomPoint{1198, 898}));  // the fill: the nearest edge
    EXPECT_EQ(zoom.PicturePointAt({-3, -3}), (ZoomPoint{1, 1}));
}

}  // namespace
}  // namespace orlo
