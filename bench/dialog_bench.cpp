// A drag of the main dialog's horizontal spacing slider over the headless
// platform: from one posted mouse move to the redrawn preview pane, with the
// dialog open over a 1000 x 1000 picture (a 500 x 500 preview) on a monitor
// at 100 %, and over a 2000 x 2000 picture on a monitor at 200 % (a pane of
// 1000 x 1000 where the dialog is drawn at the monitor's scale; the counter
// "pane" says the side it had); and with the pane zoomed to 100 % over a
// 6000 x 4000 photo, where each move renders the final image's region.
//
//   orlo_dialog_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "controls/slider_control.h"
#include "controls/control_manager.h"
#include "dialog/main_dialog.h"
#include "host/abi/filter_interface.h"
#include "entry/selectors.h"
#include "controls/preview_control.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_windows.h"
#include "platform/dialogs.h"
#include "platform/windows.h"
#include "tests/support/test_host.h"
#include "tests/support/running_main_dialog.h"

namespace {

namespace pf = orlo::platform;
namespace msg = orlo::platform::message;

// Hands every queued message of the dialog to its procedure, as its modal
// loop would, until the queue is empty.
void DrainQueue(pf::WindowHandle window) {
    while (const auto m = pf::headless::TakeMessage(window))
        orlo::MainDialogProcedure(window, m->message, m->wParam, m->lParam);
}

enum class Zoom { Off, On };

void BM_SliderMoveToRedrawnPane(benchmark::State& state, int32_t dpi, int32_t pictureWidth,
                                int32_t pictureHeight, Zoom zoom) {
    pf::headless::SetMonitorDpi(dpi);
    // A screen the scaled dialog fits on, as a monitor of that density has.
    pf::headless::SetScreenSize(pf::DisplayScale(dpi).Scaled(pf::Size{1280, 1024}));
    orlo::testing::TestHost host(pictureWidth, pictureHeight, 3);
    bool measured = false, moved = false;
    pf::headless::OnModalIdle([&](pf::WindowHandle window) {
        if (measured) return;
        measured = true;
        auto& slider = dynamic_cast<orlo::SliderControl&>(*orlo::testing::TheMainDialog().controls.fields[0]);
        orlo::PreviewControl& pane = *orlo::testing::TheMainDialog().controls.preview;
        state.counters["pane"] = pane.rowWidth;
        if (zoom == Zoom::On) {
            const pf::Point origin = pf::ClientOriginOnScreen(window);
            const pf::Point centre{(pane.area.left + pane.area.right) / 2, (pane.area.top + pane.area.bottom) / 2};
            pf::PostWindowMessage(window, msg::kMouseWheel, uintptr_t(uint16_t(pf::kWheelNotch)) << 16,
                                  pf::PackPoint(centre.x + origin.x, centre.y + origin.y));
            DrainQueue(window);
            if (!pane.zoom.Zoomed()) state.SkipWithError("the pane did not zoom");
        }
        // The knob's centre in the window's pixels; each move goes one
        // value's worth of pixels at the dialog's scale, so each changes it.
        const pf::Point knob = slider.KnobCentre();
        const int y = knob.y;
        int x = knob.x;
        orlo::MainDialogProcedure(window, msg::kLeftButtonDown, pf::kLeftButtonFlag, pf::PackPoint(x, y));
        int step = slider.Scale().Scaled(1);
        int64_t changes = 0;
        for (auto _ : state) {
            // Back and forth, so every move changes the value and renders.
            if (slider.valueX >= 240 || slider.valueX <= 10) step = -step;
            x += step;
            const int32_t before = slider.valueX;
            pf::PostWindowMessage(window, msg::kMouseMove, pf::kLeftButtonFlag, pf::PackPoint(x, y));
            DrainQueue(window);
            changes += slider.valueX != before;
        }
        moved = changes == int64_t(state.iterations());
        pf::PostWindowMessage(window, msg::kKeyDown, 0x1B, 0);
    });
    host.Call(orlo::abi::filterSelectorParameters);
    host.Call(orlo::abi::filterSelectorStart);
    host.Call(orlo::abi::filterSelectorContinue);
    pf::headless::OnModalIdle({});
    pf::headless::ResetHeadlessWindows();
    if (!measured) state.SkipWithError("the dialog did not open");
    if (!moved) state.SkipWithError("the slider did not move");
}
BENCHMARK_CAPTURE(BM_SliderMoveToRedrawnPane, at100, 96, 1000, 1000, Zoom::Off)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SliderMoveToRedrawnPane, at200, 192, 2000, 2000, Zoom::Off)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SliderMoveToRedrawnPane, zoomed_6000x4000, 96, 6000, 4000, Zoom::On)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
