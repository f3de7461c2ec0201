// The headless modal loop: a pop-up's procedure sees its initialisation, its
// paint and the scripted input, in the order the system would deliver them,
// and the loop ends when the procedure ends the pop-up or nothing is left.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs.h"
#include "platform/headless/headless_window_records.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"

namespace orlo::platform {
namespace {

// A picker-like pop-up: it places itself next to the anchor it is given,
// paints its client area white, ends with the row of a left button release
// and cancels on a command.
struct PickerLog {
    std::vector<std::string> events;
    WindowHandle owner = 0;
    Size clientAtPaint;
    Point originAtPaint;
};
PickerLog g_log;

std::string Name(uint32_t message) {
    switch (message) {
        case message::kInitDialog: return "init";
        case message::kPaint: return "paint";
        case message::kMouseMove: return "move";
        case message::kLeftButtonUp: return "up";
        case message::kCommand: return "command";
        case message::kRightButtonDown: return "right down";
        default: return std::to_string(message);
    }
}

intptr_t Picker(WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_log.events.push_back(Name(message));
    switch (message) {
        case message::kInitDialog:
            g_log.owner = headless::WindowOwner(popup);
            PlaceWindow(popup, int32_t(lParam & 0xFFFF) - 104, int32_t(lParam >> 16) - 104, 104, 104);
            return 0;
        case message::kPaint: {
            PaintSession paint = BeginWindowPaint(popup);
            for (int32_t y = paint.update.top; y < paint.update.bottom; ++y)
                for (int32_t x = paint.update.left; x < paint.update.right; ++x)
                    SetPixelAt(paint.dc, x, y, kWhite);
            g_log.clientAtPaint = ClientSize(popup);
            g_log.originAtPaint = ClientOriginOnScreen(popup);
            EndWindowPaint(popup, paint);
            return 0;
        }
        case message::kLeftButtonUp:
            EndPopup(popup, ((lParam >> 16) - 6) / 22);
            return 1;
        case message::kRightButtonDown:
            SendWindowMessage(popup, message::kCommand, kCancelCommand, 0);
            return 1;
        case message::kCommand:
            if ((wParam & 0xFFFF) != kCancelCommand) return 0;
            EndPopup(popup, intptr_t(wParam));
            return 1;
        default: return 0;
    }
}

class HeadlessModal : public testing::Test {
protected:
    void SetUp() override {
        headless::ResetHeadlessWindows();
        g_log = PickerLog{};
        owner = headless::CreateTestWindow(Size{200, 200}, Point{40, 30});
    }
    void TearDown() override { headless::ResetHeadlessWindows(); }

    WindowHandle owner = 0;
    static constexpr intptr_t kAnchor = PackPoint(300, 250);
};

TEST_F(HeadlessModal, EndsWithTheResultOfAScriptedClick) {
    headless::OnModalIdle([posted = false](WindowHandle popup) mutable {
        if (posted) return;
        posted = true;
        headless::PostMouse(popup, message::kMouseMove, 10, 40);
        headless::PostMouse(popup, message::kLeftButtonUp, 10, 52);  // row (52 - 6) / 22 = 2
    });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), 2);
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"init", "paint", "move", "up"}));
    EXPECT_EQ(g_log.owner, owner);
    EXPECT_EQ(headless::RunningPopup(), 0);
}

TEST_F(HeadlessModal, ThePopupsFrameTakesThreePixelsOnEachSide) {
    headless::OnModalIdle([](WindowHandle popup) { headless::PostMouse(popup, message::kLeftButtonUp, 0, 6); });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), 0);
    EXPECT_EQ(g_log.clientAtPaint.width, 98);
    EXPECT_EQ(g_log.clientAtPaint.height, 98);
    EXPECT_EQ(g_log.originAtPaint.x, 300 - 104 + 3);
    EXPECT_EQ(g_log.originAtPaint.y, 250 - 104 + 3);
}

TEST_F(HeadlessModal, InputPostedBeforeThePopupRunsComesBeforeItsPaint) {
    // Posted to the pop-up that RunModalPopup is about to make: found through
    // the idle hook would be too late, so the procedure posts during init.
    const auto early = [](WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (message == message::kInitDialog) headless::PostMouse(popup, message::kMouseMove, 1, 1);
        if (message == message::kPaint) EndPopup(popup, 5);
        return Picker(popup, message, wParam, lParam);
    };
    EXPECT_EQ(RunModalPopup(nullptr, owner, early, kAnchor), 5);
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"init", "move", "paint"}));
}

TEST_F(HeadlessModal, EndsWithMinusOneWhenNoInputIsLeft) {
    int idleCalls = 0;
    headless::OnModalIdle([&idleCalls](WindowHandle) { ++idleCalls; });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), -1);
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"init", "paint"}));
    EXPECT_EQ(idleCalls, 1);
}

TEST_F(HeadlessModal, ACommandSentFromTheProcedureEndsThePopup) {
    headless::OnModalIdle([](WindowHandle popup) {
        headless::PostMouse(popup, message::kRightButtonDown, 50, 50);
    });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), intptr_t(kCancelCommand));
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"init", "paint", "right down", "command"}));
}

TEST_F(HeadlessModal, MessagesForTheOwnerWaitUntilAfterThePopup) {
    headless::OnModalIdle([this](WindowHandle popup) {
        PostWindowMessage(owner, kControlNotifyMessage, 77, 0);
        headless::PostMouse(popup, message::kLeftButtonUp, 0, 30);
    });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), 1);
    const auto waiting = headless::PeekMessages(owner);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].message, kControlNotifyMessage);
    EXPECT_EQ(waiting[0].wParam, 77u);
}

TEST_F(HeadlessModal, ThePopupAndItsLeftoverMessagesGoWhenItEnds) {
    WindowHandle seen = 0;
    headless::OnModalIdle([&seen](WindowHandle popup) {
        seen = popup;
        EXPECT_EQ(headless::RunningPopup(), popup);
        headless::PostMouse(popup, message::kLeftButtonUp, 0, 6);
        headless::PostMouse(popup, message::kMouseMove, 0, 6);  // after the end: dropped
    });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), 0);
    EXPECT_FALSE(headless::WindowExists(seen));
    EXPECT_TRUE(headless::PeekMessages(seen).empty());
}

// A pop-up opened from a pop-up runs its own loop; the outer one resumes.
intptr_t Outer(WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == message::kLeftButtonUp) {
        headless::OnModalIdle([](WindowHandle inner) { headless::PostMouse(inner, message::kLeftButtonUp, 0, 74); });
        const intptr_t inner = RunModalPopup(nullptr, popup, Picker, PackPoint(200, 200));
        EndPopup(popup, 100 + inner);
        return 1;
    }
    return message == message::kInitDialog ? 0 : Picker(popup, message, wParam, lParam);
}

TEST_F(HeadlessModal, NestedPopupsEachRunTheirOwnLoop) {
    headless::OnModalIdle([](WindowHandle popup) { headless::PostMouse(popup, message::kLeftButtonUp, 0, 0); });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Outer, kAnchor), 103);
}

TEST_F(HeadlessModal, ANullProcedureFails) {
    EXPECT_EQ(RunModalPopup(nullptr, owner, nullptr, 0), -1);
}

TEST_F(HeadlessModal, EndingAWindowThatIsNoPopupDoesNothing) {
    EndPopup(owner, 3);
    EndPopup(999, 3);
    EXPECT_TRUE(headless::WindowExists(owner));
}

// A person at a real window: the loop waits for the window's input instead of
// ending, its timers fire by the clock, and it ends with -1 only when the
// window gives up.
TEST_F(HeadlessModal, WithAWindowTheLoopWaitsForInputInsteadOfEnding) {
    int waits = 0;
    headless::OnModalIdle([](WindowHandle) { FAIL() << "scripted input is not asked while a window waits"; });
    headless::OnModalWait([&waits](WindowHandle popup, std::optional<uint32_t> timeout) {
        EXPECT_FALSE(timeout.has_value());  // no timer runs
        if (++waits == 3) headless::PostMouse(popup, message::kLeftButtonUp, 0, 30);
        return true;  // as when the person has not done anything yet
    });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), 1);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(g_log.events, (std::vector<std::string>{"init", "paint", "up"}));
}

constexpr uint32_t kTickPeriod = 40;
int g_ticks = 0;

// Starts a timer and ends on its second tick.
intptr_t Ticking(WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == message::kInitDialog) StartTimer(popup, 9, kTickPeriod);
    if (message == message::kTimer && ++g_ticks == 2) EndPopup(popup, 7);
    return Picker(popup, message, wParam, lParam);
}

TEST_F(HeadlessModal, WithAWindowTimersFireByTheClock) {
    constexpr uint32_t kPeriod = kTickPeriod;
    std::vector<std::optional<uint32_t>> timeouts;
    g_ticks = 0;
    headless::OnModalWait([&timeouts](WindowHandle, std::optional<uint32_t> timeout) {
        timeouts.push_back(timeout);
        if (timeout) std::this_thread::sleep_for(std::chrono::milliseconds(*timeout));
        return true;
    });
    const uint64_t start = headless::ClockMilliseconds();
    EXPECT_EQ(RunModalPopup(nullptr, owner, Ticking, kAnchor), 7);
    EXPECT_GE(headless::ClockMilliseconds() - start, 2 * kPeriod);
    ASSERT_GE(timeouts.size(), 2u);
    for (const std::optional<uint32_t>& timeout : timeouts) {
        ASSERT_TRUE(timeout.has_value());
        EXPECT_LE(*timeout, kPeriod);
    }
}

TEST_F(HeadlessModal, AWindowThatGivesUpEndsTheLoopWithMinusOne) {
    headless::OnModalWait([](WindowHandle, std::optional<uint32_t>) { return false; });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), -1);
    headless::OnModalWait(nullptr);
    int idleCalls = 0;
    headless::OnModalIdle([&idleCalls](WindowHandle) { ++idleCalls; });
    EXPECT_EQ(RunModalPopup(nullptr, owner, Picker, kAnchor), -1);
    EXPECT_EQ(idleCalls, 1);  // without the window, the scripted input is asked again
}

}  // namespace
}  // namespace orlo::platform
