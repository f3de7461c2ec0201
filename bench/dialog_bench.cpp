// A drag of the main dialog's horizontal spacing slider over the headless
// platform: from one posted mouse move to the redrawn preview pane, with the
// dialog open over a 1000 x 1000 picture (a 500 x 500 preview).
//
//   orlo_dialog_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "controls/slider_control.h"
#include "controls/control_manager.h"
#include "dialog/main_dialog.h"
#include "host/abi/filter_interface.h"
#include "entry/selectors.h"
#include "platform/headless/headless_windows.h"
#include "platform/dialogs.h"
#include "platform/windows.h"
#include "tests/support/test_host.h"

namespace {

namespace pf = orlo::platform;
namespace msg = orlo::platform::message;

// Hands every queued message of the dialog to its procedure, as its modal
// loop would, until the queue is empty.
void DrainQueue(pf::WindowHandle window) {
    while (const auto m = pf::headless::TakeMessage(window))
        orlo::MainDialogProcedure(window, m->message, m->wParam, m->lParam);
}

void BM_SliderMoveToRedrawnPane(benchmark::State& state) {
    orlo::testing::TestHost host(1000, 1000, 3);
    bool measured = false;
    pf::headless::OnModalIdle([&](pf::WindowHandle window) {
        if (measured) return;
        measured = true;
        auto& slider = dynamic_cast<orlo::SliderControl&>(*orlo::TheMainDialog().controls.fields[0]);
        const int y = slider.track.top;
        int x = slider.track.left + slider.valueX;
        orlo::MainDialogProcedure(window, msg::kLeftButtonDown, pf::kLeftButtonFlag, pf::PackPoint(x, y));
        int step = 1;
        for (auto _ : state) {
            // Back and forth, so every move changes the value and renders.
            if (slider.valueX >= 240 || slider.valueX <= 10) step = -step;
            x += step;
            pf::PostWindowMessage(window, msg::kMouseMove, pf::kLeftButtonFlag, pf::PackPoint(x, y));
            DrainQueue(window);
        }
        pf::PostWindowMessage(window, msg::kKeyDown, 0x1B, 0);
    });
    host.Call(orlo::abi::filterSelectorParameters);
    host.Call(orlo::abi::filterSelectorStart);
    host.Call(orlo::abi::filterSelectorContinue);
    pf::headless::OnModalIdle({});
    if (!measured) state.SkipWithError("the dialog did not open");
}
BENCHMARK(BM_SliderMoveToRedrawnPane)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
