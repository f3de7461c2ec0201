// The pane's meter and its pointer notifications, read from the headless
// clock and message queue.
#include <gtest/gtest.h>

#include <memory>

#include "controls/preview_control.h"
#include "platform/headless/headless_windows.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"
#include "tests/support/test_picture.h"

namespace orlo::test {
namespace {

namespace pf = platform;
namespace hl = platform::headless;

constexpr pf::Rect kArea{23, 20, 523, 520};
constexpr pf::Rect kMeter{3, 526, 33, 541};

class PreviewHeadlessTest : public ControlFixture {
protected:
    PreviewHeadlessTest() : picture(100, 80, 3) {
        host.context = picture.context.get();
        host.services = picture.services.get();
    }

    TestPicture picture;
    Canvas dialog{560, 560};
};

TEST_F(PreviewHeadlessTest, AfterARenderTheMeterShowsItsTimeOnce) {
    PreviewControl pane(&host, kArea, kMeter, 0);
    pane.Paint(dialog.dc);
    hl::SetTickCount(5056);
    pane.startTime = 5000;
    dialog.Fill(kMarker);
    pane.Paint(dialog.dc);
    EXPECT_EQ(pane.timeText, "0056 ");
    EXPECT_EQ(pane.startTime, 0u);
    // The box: outlined and filled like a plain rectangle, the text inside.
    EXPECT_EQ(dialog.At(kMeter.left, kMeter.top), pf::kBlack);
    EXPECT_EQ(dialog.At(kMeter.right - 1, kMeter.bottom - 1), pf::kBlack);
    EXPECT_EQ(dialog.At(kMeter.right - 2, kMeter.bottom - 2), pf::kWhite);

    // A plain repaint without a render leaves the box as it was.
    dialog.Fill(kMeter, kMarker);
    hl::AdvanceTickCount(100);
    pane.Paint(dialog.dc);
    EXPECT_EQ(pane.timeText, "0056 ");
    EXPECT_TRUE(AllPixels(dialog, kMeter, [](int32_t, int32_t) { return kMarker; }));
}

TEST_F(PreviewHeadlessTest, TheMeterBoxWidensForDigitsWiderThanSixPixels) {
    PreviewControl pane(&host, kArea, kMeter, 0);
    pane.Paint(dialog.dc);
    WiderDialogFont wider(3);
    pf::SelectFont(dialog.dc, pf::DialogFont(false));
    hl::SetTickCount(5003);
    pane.startTime = 5000;
    dialog.Fill(kMarker);
    pane.Paint(dialog.dc);
    EXPECT_EQ(pane.timeText, "0003 ");
    // The text starts 2 in; its last digit ends before the box's right edge.
    const int32_t digitsEnd = kMeter.left + 2 + pf::MeasureText(dialog.dc, "0003").width;
    EXPECT_GT(pane.meterBox.right - 1, digitsEnd);
    EXPECT_EQ(dialog.At(pane.meterBox.right - 1, kMeter.top + 5), pf::kBlack);
    EXPECT_EQ(dialog.At(pane.meterBox.right - 2, kMeter.top + 5), pf::kWhite);
    EXPECT_EQ(pane.meterBox.left, kMeter.left);
    EXPECT_EQ(pane.meterBox.top, kMeter.top);
    EXPECT_EQ(pane.meterBox.bottom, kMeter.bottom);
}

TEST_F(PreviewHeadlessTest, WithoutAMeterBoxNoTimeIsShown) {
    PreviewControl pane(&host, kArea, {3, 526, 0, 541}, 0);
    pane.startTime = 1;
    dialog.Fill(kMarker);
    pane.Paint(dialog.dc);
    EXPECT_TRUE(pane.timeText.empty());
    EXPECT_EQ(dialog.At(3, 526), kMarker);
}

TEST_F(PreviewHeadlessTest, PointerNotificationsCarryThePositionInThePane) {
    constexpr int32_t kCommand = 40;
    struct Case {
        uint32_t message;
        int32_t x, y;
        bool consumed;
        uintptr_t posted;  // command id plus
    };
    const Case cases[] = {
        {pf::message::kLeftButtonUp, 30, 25, true, kCommand + 0},
        {pf::message::kRightButtonDown, 522, 519, true, kCommand + 1},
        {pf::message::kMouseMove, 23, 20, false, kCommand + 2},
        {pf::message::kLeftButtonDown, 100, 100, true, 0},  // nothing posted
        {pf::message::kLeftButtonUp, 524, 30, false, kCommand + 3},
    };
    PreviewControl pane(&host, kArea, kMeter, kCommand);
    for (const Case& c : cases) {
        EXPECT_EQ(Mouse(pane, c.message, c.x, c.y), c.consumed) << c.x << ", " << c.y;
        const std::optional<hl::QueuedMessage> m = hl::TakeMessage(window);
        if (c.posted == 0) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        ASSERT_TRUE(m.has_value()) << c.x << ", " << c.y;
        EXPECT_EQ(m->message, kControlNotifyMessage);
        EXPECT_EQ(m->wParam, c.posted);
        EXPECT_EQ(m->lParam, pf::PackPoint(c.x - kArea.left, c.y - kArea.top));
    }

    // With command id 0 the pane posts nothing at all.
    PreviewControl silent(&host, kArea, kMeter, 0);
    Mouse(silent, pf::message::kLeftButtonUp, 30, 25);
    Mouse(silent, pf::message::kMouseMove, 600, 25);
    EXPECT_FALSE(hl::TakeMessage(window).has_value());
}

}  // namespace
}  // namespace orlo::test
