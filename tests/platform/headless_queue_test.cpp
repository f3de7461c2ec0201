// The headless message queue: posted messages wait, in order, for the window
// they were posted to.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_windows.h"
#include "platform/windows.h"
#include "test_bitmaps.h"

namespace orlo::platform {
namespace {

class HeadlessQueue : public testing::Test {
protected:
    void SetUp() override { headless::ResetHeadlessWindows(); }
    void TearDown() override { headless::ResetHeadlessWindows(); }
};

TEST_F(HeadlessQueue, MessagesWaitInOrderForTheirOwnWindow) {
    const WindowHandle first = headless::CreateTestWindow(Size{1, 1});
    const WindowHandle second = headless::CreateTestWindow(Size{1, 1});
    PostWindowMessage(first, kControlNotifyMessage, 7, 0);
    PostWindowMessage(second, kControlNotifyMessage, 8, 0);
    PostWindowMessage(first, kControlNotifyMessage, 9, 0);

    EXPECT_EQ(headless::PeekMessages(first).size(), 2u);
    EXPECT_EQ(headless::PeekMessages(first).size(), 2u);  // peeking leaves them
    const auto a = headless::TakeMessage(first);
    const auto b = headless::TakeMessage(first);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->wParam, 7u);
    EXPECT_EQ(b->wParam, 9u);
    EXPECT_FALSE(headless::TakeMessage(first));
    const auto c = headless::TakeMessage(second);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->message, kControlNotifyMessage);
    EXPECT_EQ(c->wParam, 8u);
}

TEST_F(HeadlessQueue, MouseMessagesPackThePositionAndKeys) {
    headless::PostMouse(42, message::kMouseMove, 300, 17, kLeftButtonFlag | kShiftFlag);
    const auto m = headless::TakeMessage(42);  // a window never made takes posts as well
    ASSERT_TRUE(m);
    EXPECT_EQ(m->message, message::kMouseMove);
    EXPECT_EQ(m->wParam, kLeftButtonFlag | kShiftFlag);
    EXPECT_EQ(m->lParam & 0xFFFF, 300);
    EXPECT_EQ((m->lParam >> 16) & 0xFFFF, 17);
}

std::vector<headless::QueuedMessage> g_handled;
intptr_t Record(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_handled.push_back(headless::QueuedMessage{window, message, wParam, lParam});
    return intptr_t(wParam) * 10;
}

TEST_F(HeadlessQueue, DispatchingHandsEachMessageToTheWindowsProcedure) {
    g_handled.clear();
    const WindowHandle window = headless::CreateTestWindow(Size{1, 1}, Point{}, Record);
    const WindowHandle other = headless::CreateTestWindow(Size{1, 1});
    PostWindowMessage(window, message::kCommand, 1, 0);
    PostWindowMessage(other, message::kCommand, 2, 0);
    PostWindowMessage(window, message::kCommand, 3, 0);
    EXPECT_EQ(headless::DispatchMessages(window), 2);
    ASSERT_EQ(g_handled.size(), 2u);
    EXPECT_EQ(g_handled[0].wParam, 1u);
    EXPECT_EQ(g_handled[1].wParam, 3u);
    EXPECT_EQ(headless::PeekMessages(other).size(), 1u);
    EXPECT_EQ(SendWindowMessage(window, message::kCommand, 4, 0), 40);
    EXPECT_EQ(SendWindowMessage(other, message::kCommand, 4, 0), 0);  // no procedure
}

TEST_F(HeadlessQueue, DestroyingAWindowDropsItsMessages) {
    const WindowHandle window = headless::CreateTestWindow(Size{1, 1});
    PostWindowMessage(window, kControlNotifyMessage, 1, 0);
    headless::DestroyTestWindow(window);
    EXPECT_FALSE(headless::TakeMessage(window));
}

TEST_F(HeadlessQueue, TheClockCanBeSetAndAdvanced) {
    headless::SetTickCount(0xFFFFFFF0u);
    EXPECT_EQ(TickCount(), 0xFFFFFFF0u);
    headless::AdvanceTickCount(0x20);
    EXPECT_EQ(TickCount(), 0x10u);  // wraps as the system's does
    headless::UseSystemTickCount();
    const uint32_t before = TickCount();
    EXPECT_LE(TickCount() - before, 1000u);
}

TEST_F(HeadlessQueue, TheCursorSetLastIsRecorded) {
    EXPECT_EQ(LoadCursorResource(nullptr, 999), nullptr);  // no such cursor
    Cursor hand = LoadCursorResource(nullptr, test::kTestCursorId);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(LoadCursorResource(nullptr, test::kTestCursorId), hand);  // shared, as loaded cursors are
    EXPECT_EQ(headless::CurrentCursor(), nullptr);
    SetCurrentCursor(hand);
    EXPECT_EQ(headless::CurrentCursor(), hand);
    EXPECT_EQ(headless::CursorId(headless::CurrentCursor()), test::kTestCursorId);
}

}  // namespace
}  // namespace orlo::platform
