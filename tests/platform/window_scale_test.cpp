// The scale a window is drawn at, on monitors of 100 %, 150 % and 200 %: a
// window drawn at the monitor's scale sees the monitor's density, one the
// system scales sees 96, and the dialog font grows with the density. Under
// Wine the density is the prefix's LogPixels (the suite runs once per
// density, ORLO_MONITOR_DPI naming it); natively the headless monitor's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/display_scale.h"
#include "platform/dpi_awareness.h"
#include "platform/graphics.h"
#include "platform/windows.h"
#include "tests/platform/test_module.h"

#ifndef _WIN32
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_windows.h"
#endif

namespace orlo::platform {
namespace {

struct Seen {
    int32_t dpi = 0;
    int32_t lineHeight = 0;
};
Seen g_seen;

intptr_t Probe(WindowHandle popup, uint32_t message, uintptr_t, intptr_t) {
    if (message != message::kInitDialog) return 0;
    PlaceWindow(popup, 0, 0, 100, 60);
    g_seen.dpi = WindowScale(popup).Dpi();
    const DeviceContext dc = GetWindowContext(popup);
    const Font previous = SelectFont(dc, DialogFont(false, g_seen.dpi));
    g_seen.lineHeight = MeasureText(dc, "Spacing").height;
    SelectFont(dc, previous);
    ReleaseWindowContext(popup, dc);
    EndPopup(popup, 1);
    return 1;
}

Seen Open(DpiDrawing drawing) {
    g_seen = {};
    EXPECT_EQ(RunModalPopup(test::TestModuleInstance(), 0, Probe, 0, nullptr, drawing), 1);
    return g_seen;
}

// The densities to try: the one the prefix was made with under Wine, every
// one natively.
std::vector<int32_t> MonitorDensities() {
    if (const char* dpi = std::getenv("ORLO_MONITOR_DPI")) return {std::atoi(dpi)};
#ifdef _WIN32
    return {96};
#else
    return {96, 144, 192};
#endif
}

TEST(WindowScale, AWindowDrawnAtTheMonitorsScaleSeesItsDensityAndOneTheSystemScalesSees96) {
    for (const int32_t monitor : MonitorDensities()) {
        SCOPED_TRACE(testing::Message() << "monitor at " << monitor << " dpi");
#ifndef _WIN32
        headless::ResetHeadlessWindows();
        headless::SetMonitorDpi(monitor);
#endif
        const Seen aware = Open(DpiDrawing::AtMonitorScale);
        EXPECT_EQ(aware.dpi, monitor);
        EXPECT_GE(aware.lineHeight, DisplayScale(monitor).Scaled(13) - 2) << "the font of that density";
        const Seen unaware = Open(DpiDrawing::SystemScaled);
        EXPECT_EQ(unaware.dpi, 96);
        EXPECT_LE(unaware.lineHeight, 16) << "the font at 100 %";
    }
#ifndef _WIN32
    headless::ResetHeadlessWindows();
#endif
}

}  // namespace
}  // namespace orlo::platform
