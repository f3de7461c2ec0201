// The headless monitor's density: a window made aware is drawn at it, one
// made unaware at 100 %; a per-monitor-aware window moved to another monitor
// gets the system's message with the new density and a rectangle in
// proportion; the dialog font grows with the density.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialogs.h"
#include "platform/display_scale.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_windows.h"
#include "platform/window_messages.h"
#include "platform/windows.h"

namespace orlo::platform {
namespace {

namespace hl = headless;

struct DpiChange {
    uintptr_t wParam;
    Rect suggested;
};
std::vector<DpiChange> g_changes;
int32_t g_dpiAtInit = 0;
int32_t g_dpiAfterMove = 0;
int32_t g_moveTo = 0;

intptr_t PopupMovedOnce(WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == message::kInitDialog) {
        PlaceWindow(popup, 10, 20, 206, 106);
        g_dpiAtInit = WindowScale(popup).Dpi();
        if (g_moveTo != 0) hl::MoveToMonitor(popup, g_moveTo);
        g_dpiAfterMove = WindowScale(popup).Dpi();
        EndPopup(popup, 1);
        return 1;
    }
    if (message == message::kDpiChanged) {
        g_changes.push_back({wParam, *reinterpret_cast<const Rect*>(lParam)});
        return 1;
    }
    return 0;
}

class HeadlessScale : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        hl::ResetHeadlessWindows();
        g_changes.clear();
        g_dpiAtInit = g_dpiAfterMove = g_moveTo = 0;
    }
};

TEST_F(HeadlessScale, AWindowDrawnAtTheMonitorsScaleSeesItsDensityAnUnawareOneSees96) {
    for (const int32_t monitor : {96, 144, 192}) {
        Reset();
        hl::SetMonitorDpi(monitor);
        EXPECT_EQ(RunModalPopup(nullptr, 0, PopupMovedOnce, 0, nullptr, DpiDrawing::AtMonitorScale), 1);
        EXPECT_EQ(g_dpiAtInit, monitor);
        EXPECT_EQ(RunModalPopup(nullptr, 0, PopupMovedOnce, 0, nullptr, DpiDrawing::SystemScaled), 1);
        EXPECT_EQ(g_dpiAtInit, 96) << "the system stretches it";
        EXPECT_TRUE(g_changes.empty());
    }
    EXPECT_EQ(WindowScale(0).Dpi(), 96);
}

TEST_F(HeadlessScale, APerMonitorWindowMovedToAnotherMonitorIsToldItsNewDensityAndASuggestedRectangle) {
    hl::SetMonitorDpi(96);
    g_moveTo = 192;
    EXPECT_EQ(RunModalPopup(nullptr, 0, PopupMovedOnce, 0, nullptr, DpiDrawing::AtMonitorScale), 1);
    ASSERT_EQ(g_changes.size(), 1u);
    EXPECT_EQ(g_changes[0].wParam, (uintptr_t(192) << 16) | 192);
    EXPECT_EQ(g_changes[0].suggested.left, 10);
    EXPECT_EQ(g_changes[0].suggested.top, 20);
    EXPECT_EQ(g_changes[0].suggested.Width(), 412);
    EXPECT_EQ(g_changes[0].suggested.Height(), 212);
    EXPECT_EQ(g_dpiAfterMove, 192);

    // A system-aware window (Wine, older systems) keeps its density: the
    // system stretches it on the other monitor and says nothing.
    Reset();
    hl::PlayDpiSystem(hl::DpiSystem::Windows1607);
    hl::SetMonitorDpi(144);
    g_moveTo = 96;
    EXPECT_EQ(RunModalPopup(nullptr, 0, PopupMovedOnce, 0, nullptr, DpiDrawing::AtMonitorScale), 1);
    EXPECT_TRUE(g_changes.empty());
    EXPECT_EQ(g_dpiAtInit, 144);
    EXPECT_EQ(g_dpiAfterMove, 144);
}

TEST_F(HeadlessScale, TheDialogFontGrowsWithTheDensityAndIsTheSameFontAt96) {
    EXPECT_EQ(DialogFont(false, 96), DialogFont(false));
    EXPECT_EQ(DialogFont(true, 192), DialogFont(true, 192));
    EXPECT_NE(DialogFont(false, 192), DialogFont(true, 192));
    const WindowHandle window = hl::CreateTestWindow(Size{200, 40});
    const DeviceContext dc = GetWindowContext(window);
    const Size at100 = MeasureText(dc, "Spacing 40");
    SelectFont(dc, DialogFont(false, 192));
    const Size at200 = MeasureText(dc, "Spacing 40");
    SelectFont(dc, DialogFont(false, 144));
    const Size at150 = MeasureText(dc, "Spacing 40");
    EXPECT_EQ(at200.width, 2 * at100.width);
    EXPECT_EQ(at200.height, 26);
    EXPECT_EQ(at150.width, DisplayScale(144).Scaled(at100.width));
    EXPECT_EQ(at150.height, 20);

    // At 200 % each lit pixel of the 100 % text becomes a 2 × 2 block.
    SetTextColor(dc, kWhite);
    SelectFont(dc, DialogFont(false));
    DrawText(dc, 0, 0, "Hg4");
    std::vector<Color> small(size_t(100) * 13);
    for (int32_t y = 0; y < 13; ++y)
        for (int32_t x = 0; x < 100; ++x) small[size_t(y) * 100 + x] = hl::ClientPixel(window, x, y);
    SelectFont(dc, DialogFont(false, 192));
    DrawText(dc, 100, 0, "Hg4");
    for (int32_t y = 0; y < 26; ++y)
        for (int32_t x = 0; x < 100; ++x)
            ASSERT_EQ(hl::ClientPixel(window, 100 + x, y), small[size_t(y / 2) * 100 + x / 2]) << x << "," << y;
    ReleaseWindowContext(window, dc);
}

}  // namespace
}  // namespace orlo::platform
