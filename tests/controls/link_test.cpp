// The link label: its sensitive area, posting on press, the visited colour
// and the hand cursor.
#include <gtest/gtest.h>

#include "controls/link_control.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;
namespace msg = platform::message;

constexpr int32_t kCommand = 1029;

using LinkTest = ControlFixture;

int PixelsOf(const Canvas& canvas, const pf::Rect& rect, pf::Color color) {
    int count = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x) count += canvas.At(x, y) == color;
    return count;
}

TEST_F(LinkTest, BeforeTheFirstPaintOnlyTheCornerPointIsSensitive) {
    LinkControl link(&host, {200, 10, 0, 0}, "www.example.org", kCommand, "Visit");
    EXPECT_TRUE(Mouse(link, msg::kMouseMove, 200, 10));
    EXPECT_FALSE(Mouse(link, msg::kMouseMove, 201, 10));
    EXPECT_FALSE(Mouse(link, msg::kLeftButtonDown, 200, 11));
    ExpectPosted({});
}

TEST_F(LinkTest, PaintMeasuresTheTextAndDrawsItBlueThenPurpleOnceVisited) {
    LinkControl link(&host, {150, 10, 0, 0}, "www.example.org", kCommand, "Visit");
    link.Paint(screen.dc);
    EXPECT_GT(link.right, 150);
    EXPECT_GT(link.bottom, 10);
    const pf::Rect area = link.TextArea();
    EXPECT_GT(PixelsOf(screen, area, kLinkColor), 0);
    EXPECT_EQ(PixelsOf(screen, area, kVisitedLinkColor), 0);

    EXPECT_TRUE(Mouse(link, msg::kLeftButtonDown, area.right, area.bottom));
    EXPECT_TRUE(link.visited);
    ExpectPosted({kCommand});  // on the press, not the release
    EXPECT_FALSE(Mouse(link, msg::kLeftButtonUp, area.right, area.bottom));
    ExpectPosted({});

    link.Paint(screen.dc);  // never erases: purple over the blue
    EXPECT_GT(PixelsOf(screen, area, kVisitedLinkColor), 0);
}

TEST_F(LinkTest, SecondClickPostsAgainAndStaysVisited) {
    LinkControl link(&host, {150, 10, 0, 0}, "www.example.org", kCommand, "Visit");
    link.Paint(screen.dc);
    Mouse(link, msg::kLeftButtonDown, 152, 12);
    Mouse(link, msg::kLeftButtonDown, 152, 12);
    EXPECT_TRUE(link.visited);
    ExpectPosted({kCommand, kCommand});
}

TEST_F(LinkTest, HiddenLinkStillPaints) {
    LinkControl link(&host, {150, 10, 0, 0}, "www.example.org", kCommand, "Visit");
    link.SetShown(Visibility::Hidden);
    EXPECT_GT(link.right, 150);
    EXPECT_GT(PixelsOf(screen, link.TextArea(), kLinkColor), 0);
}

TEST_F(LinkTest, MovesOverTheTextSetTheHandAndShowTheHelpText) {
    host.linkCursor = pf::LoadCursorResource(nullptr, 120);
    LinkControl link(&host, {150, 10, 0, 0}, "www.example.org", kCommand, "Visit");
    link.Paint(screen.dc);
    EXPECT_TRUE(Mouse(link, msg::kMouseMove, 152, 12));
    EXPECT_TRUE(link.helpShown);
    if (host.linkCursor) {
        if (auto id = CurrentCursorId()) {
            EXPECT_EQ(*id, 120);
        }
    }
    EXPECT_FALSE(Mouse(link, msg::kMouseMove, 140, 12));
    EXPECT_FALSE(link.helpShown);
    ExpectPosted({});
}

}  // namespace
}  // namespace orlo::test
