// The base every control shares: registration, hit testing, notifications,
// the help line, hiding and the pop-up template.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "controls/control.h"
#include "controls/control_manager.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;

// Paints a solid block when visible and erases it when hidden, as every
// concrete control does, and counts its paints.
class BlockControl : public Control {
public:
    static constexpr pf::Rect kArea{20, 30, 40, 45};
    static constexpr pf::Color kFace = pf::Rgb(200, 10, 10);

    BlockControl(ControlHost* owner, const char* help, int32_t command = 0)
        : Control(owner, help) {
        commandId = command;
    }
    bool OnMouse(pf::WindowHandle window, uint32_t, uintptr_t, intptr_t) override {
        Notify(window);
        return true;
    }
    void Paint(pf::DeviceContext dc) override {
        ++paints;
        lastDc = dc;
        if (!visible) {
            FillBackground(dc, kArea);
            return;
        }
        for (int32_t y = kArea.top; y < kArea.bottom; ++y)
            for (int32_t x = kArea.left; x < kArea.right; ++x) pf::SetPixelAt(dc, x, y, kFace);
    }
    int paints = 0;
    pf::DeviceContext lastDc = nullptr;
};

using ControlBaseTest = ControlFixture;

TEST(HitTest, BothEdgesAreInsideAndThePositionIsUnsigned) {
    struct Case {
        int32_t x, y;
        bool inside;
    };
    const pf::Rect rect{10, 20, 30, 40};
    for (Case c : {Case{10, 20, true}, Case{30, 40, true}, Case{30, 20, true}, Case{20, 30, true},
                   Case{9, 30, false}, Case{31, 30, false}, Case{20, 19, false},
                   Case{20, 41, false},
                   // -1 arrives as 65535: far right, not left of the rectangle.
                   Case{-1, 30, false}}) {
        EXPECT_EQ(Control::HitTest(rect, pf::PackPoint(c.x, c.y)), c.inside)
            << "(" << c.x << ", " << c.y << ")";
    }
    EXPECT_TRUE(Control::HitTest(0, 0, 65535, 65535, pf::PackPoint(-1, -1)));
    EXPECT_EQ(Control::PointerOf(pf::PackPoint(-1, 7)).x, 65535);
}

TEST(PopupTemplate, IsTheStyleWordFollowedByZeros) {
    auto bytes = Control::MakePopupTemplate();
    ASSERT_EQ(bytes.size(), 28u);
    // WS_POPUP | WS_BORDER | DS_MODALFRAME, little-endian.
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(bytes[2], 0x80);
    EXPECT_EQ(bytes[3], 0x80);
    for (size_t i = 4; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(CopyText, CutsToTheFieldAndTreatsNullAsEmpty) {
    char field[5] = {'x', 'x', 'x', 'x', 'x'};
    CopyText(field, "abcdefgh");
    EXPECT_STREQ(field, "abcd");
    CopyText(field, nullptr);
    EXPECT_STREQ(field, "");
}

TEST_F(ControlBaseTest, RegistersInCreationOrderAndStartsShownAndEnabled) {
    BlockControl first(&host, "first"), second(&host, nullptr);
    EXPECT_EQ(host.controlCount, 2);
    EXPECT_EQ(host.controls[0], &first);
    EXPECT_EQ(host.controls[1], &second);
    EXPECT_TRUE(first.enabled && first.visible);
    EXPECT_FALSE(first.hiddenPainted || first.helpShown);
    EXPECT_EQ(first.commandId, 0);
    EXPECT_STREQ(first.helpText, "first");
    EXPECT_STREQ(second.helpText, "");
}

TEST_F(ControlBaseTest, RegistrationBeyondCapacityIsRefusedButTheControlStillWorks) {
    std::vector<std::unique_ptr<BlockControl>> controls;
    for (int i = 0; i < ControlHost::kCapacity; ++i)
        controls.push_back(std::make_unique<BlockControl>(&host, nullptr));
    EXPECT_EQ(host.controlCount, ControlHost::kCapacity);
    EXPECT_TRUE(controls.back()->IsRegistered());

    // The field after the array must stay as it was.
    host.helpArea = {1, 2, 3, 4};
    BlockControl extra(&host, nullptr);
    EXPECT_FALSE(extra.IsRegistered());
    EXPECT_EQ(host.controlCount, ControlHost::kCapacity);
    EXPECT_EQ(host.controls.back(), controls.back().get());
    EXPECT_EQ(host.helpArea.left, 1);
    EXPECT_EQ(host.helpArea.bottom, 4);

    EXPECT_TRUE(extra.Redraw());
    EXPECT_EQ(extra.paints, 1);
    EXPECT_EQ(screen.At(BlockControl::kArea.left, BlockControl::kArea.top), BlockControl::kFace);
}

// Records its end, to show who deletes it and when.
class EndLoggingControl : public BlockControl {
public:
    EndLoggingControl(ControlHost* owner, int32_t id, std::vector<int32_t>& ends)
        : BlockControl(owner, nullptr), id_(id), ends_(ends) {}
    ~EndLoggingControl() override { ends_.push_back(id_); }

private:
    int32_t id_;
    std::vector<int32_t>& ends_;
};

TEST_F(ControlBaseTest, TheManagerDeletesEveryControlItAdoptedInCreationOrder) {
    std::vector<int32_t> ends;
    ControlHost dialogHost;
    std::vector<int32_t> expected;
    {
        ControlManager manager(&dialogHost, nullptr, nullptr);
        // One more than the host takes: the refused one is the manager's all the same.
        for (int32_t id = 0; id <= ControlHost::kCapacity; ++id) {
            manager.Adopt(std::make_unique<EndLoggingControl>(&dialogHost, id, ends));
            expected.push_back(id);
        }
        EXPECT_EQ(dialogHost.controlCount, ControlHost::kCapacity);
        EXPECT_TRUE(ends.empty());
    }
    EXPECT_EQ(ends, expected);
    EXPECT_EQ(dialogHost.controlCount, 0);
}

TEST_F(ControlBaseTest, NotifiesOnlyWithACommandId) {
    BlockControl silent(&host, nullptr, 0), speaking(&host, nullptr, 1029);
    Mouse(silent, pf::message::kLeftButtonDown, 0, 0);
    ExpectPosted({});
    Mouse(speaking, pf::message::kLeftButtonDown, 0, 0);
    Mouse(speaking, pf::message::kLeftButtonDown, 0, 0);
    ExpectPosted({1029, 1029});
}

TEST_F(ControlBaseTest, RedrawUsesTheHostsCurrentContext) {
    BlockControl control(&host, nullptr);
    EXPECT_TRUE(control.Redraw());
    EXPECT_EQ(control.lastDc, screen.dc);
}

TEST_F(ControlBaseTest, RedrawOutsideAPaintBorrowsTheWindowsContext) {
    BlockControl control(&host, nullptr);
    host.currentDc = nullptr;
    EXPECT_TRUE(control.Redraw());
    EXPECT_EQ(control.paints, 1);
    EXPECT_NE(control.lastDc, screen.dc);
    if (auto pixel = WindowPixel(window, BlockControl::kArea.left, BlockControl::kArea.top)) {
        EXPECT_EQ(*pixel, BlockControl::kFace);
    }
    EXPECT_EQ(screen.At(BlockControl::kArea.left, BlockControl::kArea.top), kMarker);
}

TEST_F(ControlBaseTest, HiddenControlErasesExactlyOnceAndShowingRepaints) {
    BlockControl control(&host, nullptr);
    control.SetShown(Visibility::Hidden);
    EXPECT_FALSE(control.visible || control.enabled);
    EXPECT_TRUE(control.hiddenPainted);
    EXPECT_EQ(control.paints, 1);
    EXPECT_TRUE(AllPixels(screen, BlockControl::kArea, BackgroundAt));

    // Later redraws of the hidden control neither paint nor erase again.
    screen.Fill(kMarker);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(control.Redraw());
    EXPECT_EQ(control.paints, 1);
    EXPECT_EQ(screen.At(BlockControl::kArea.left, BlockControl::kArea.top), kMarker);

    control.SetShown(Visibility::Shown);
    EXPECT_TRUE(control.visible && control.enabled);
    EXPECT_FALSE(control.hiddenPainted);
    EXPECT_EQ(control.paints, 2);
    EXPECT_EQ(screen.At(BlockControl::kArea.left, BlockControl::kArea.top), BlockControl::kFace);
}

TEST_F(ControlBaseTest, HidingTwiceBeforeAnyRedrawStillErasesOnce) {
    BlockControl control(&host, nullptr);
    control.SetShown(Visibility::Hidden);
    control.SetShown(Visibility::Hidden);
    EXPECT_EQ(control.paints, 1);
}

TEST_F(ControlBaseTest, HelpTextIsDrawnOnceAndErasedWithTheBackground) {
    BlockControl control(&host, "Help me");
    const pf::Rect& area = host.helpArea;

    control.ShowHelpText(HelpText::Show);
    EXPECT_TRUE(control.helpShown);
    // The text is composed in the back buffer and the help area copied out.
    EXPECT_TRUE(AllPixels(screen, area, [&](int32_t x, int32_t y) { return back.At(x, y); }));
    int textPixels = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            textPixels += screen.At(x, y) != BackgroundAt(x, y);
    EXPECT_GT(textPixels, 0);

    // Showing again draws nothing.
    ClearSurfaces();
    control.ShowHelpText(HelpText::Show);
    EXPECT_EQ(screen.At(area.left, area.top), kMarker);

    control.ShowHelpText(HelpText::Erase);
    EXPECT_FALSE(control.helpShown);
    EXPECT_TRUE(AllPixels(screen, area, BackgroundAt));
}

TEST_F(ControlBaseTest, EmptyHelpTextNeverTouchesTheHelpArea) {
    BlockControl control(&host, "");
    control.ShowHelpText(HelpText::Show);
    control.ShowHelpText(HelpText::Erase);
    EXPECT_FALSE(control.helpShown);
    EXPECT_EQ(screen.At(host.helpArea.left, host.helpArea.top), kMarker);
    EXPECT_EQ(back.At(host.helpArea.left, host.helpArea.top), kMarker);
}

TEST_F(ControlBaseTest, TheLastControlToShowOrEraseOwnsTheHelpArea) {
    BlockControl first(&host, "First"), second(&host, "Second");
    first.ShowHelpText(HelpText::Show);
    second.ShowHelpText(HelpText::Show);
    // The first control still believes its text shows, so its erase clears
    // the second's text.
    first.ShowHelpText(HelpText::Erase);
    EXPECT_TRUE(AllPixels(screen, host.helpArea, BackgroundAt));
}

}  // namespace
}  // namespace orlo::test
