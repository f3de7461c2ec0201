#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_message_box.h"
#include "tests/platform/dpi_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;

Awareness OfContext(intptr_t context) {
    switch (context) {
        case pf::dpi_context::kUnaware:
        case pf::dpi_context::kUnawareGdiScaled: return Awareness::Unaware;
        case pf::dpi_context::kSystemAware: return Awareness::SystemAware;
        case pf::dpi_context::kPerMonitorAware:
        case pf::dpi_context::kPerMonitorAwareV2: return Awareness::PerMonitorAware;
        default: return Awareness::Unknown;
    }
}

}  // namespace

bool DpiAwarenessProbed() { return true; }

void SetHostAwareness(intptr_t context) { pf::headless::SetThreadDpiAwareness(context); }

Awareness ThreadAwareness() { return OfContext(pf::headless::ThreadDpiAwareness()); }

Awareness WindowAwareness(pf::WindowHandle window) {
    return OfContext(pf::headless::WindowDpiAwareness(window));
}

Awareness AwarenessOfMessageBox(const std::function<void()>& show) {
    Awareness seen = Awareness::Unknown;
    pf::headless::OnMessageBox([&](const pf::headless::ShownMessage&) { seen = ThreadAwareness(); });
    show();
    pf::headless::OnMessageBox({});
    return seen;
}

}  // namespace orlo::test
