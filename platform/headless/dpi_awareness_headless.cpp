// The thread's DPI awareness in the headless build: a stand-in for the
// system's that refuses the contexts of a newer system than the one played.
#include "platform/headless/headless_dpi_awareness.h"

#include "platform/display_scale.h"
#include "platform/window_messages.h"
#include "platform/windows.h"
#include "platform/headless/headless_window_records.h"

namespace orlo::platform {
namespace {

struct Awareness {
    headless::DpiSystem system = headless::DpiSystem::Windows1809;
    intptr_t thread = dpi_context::kPerMonitorAwareV2;
    std::vector<headless::DpiEvent> log;
    int32_t monitorDpi = DisplayScale::kBaseDpi;
};

Awareness& State() {
    static Awareness state;
    return state;
}

// The predefined contexts count down from -1: the newest a system knows.
intptr_t NewestKnownContext(headless::DpiSystem system) {
    switch (system) {
        case headless::DpiSystem::None: return 0;
        case headless::DpiSystem::Windows1607: return dpi_context::kPerMonitorAware;
        case headless::DpiSystem::Windows1703: return dpi_context::kPerMonitorAwareV2;
        case headless::DpiSystem::Windows1809: return dpi_context::kUnawareGdiScaled;
    }
    return 0;
}

bool Known(intptr_t context) {
    // With a newest context of -3, the values -1 to -3 pass and -4 is refused. DpiSystem::None
    // gives 0 as the newest, and no value is both below 0 and at least 0, so nothing passes.
    return context < 0 && context >= NewestKnownContext(State().system);
}

bool DrawnAtScale(intptr_t context) {
    return context == dpi_context::kSystemAware || context == dpi_context::kPerMonitorAware ||
           context == dpi_context::kPerMonitorAwareV2;
}

bool PerMonitor(intptr_t context) {
    return context == dpi_context::kPerMonitorAware || context == dpi_context::kPerMonitorAwareV2;
}

// A dialog's items and a window's children are drawn at its scale.
const headless::Window* TopLevel(WindowHandle window) {
    // Climbs by parent handles until a window has none. The result is null if the window or a
    // parent on the way has no record, and WindowScale then uses the base density.
    const headless::Window* record = headless::FindRecord(window);
    while (record != nullptr && record->parent != 0) record = headless::FindRecord(record->parent);
    return record;
}

}  // namespace

DisplayScale WindowScale(WindowHandle window) {
    const headless::Window* record = TopLevel(window);
    return DisplayScale(record != nullptr ? record->dpi : DisplayScale::kBaseDpi);
}

intptr_t SwapThreadDpiAwareness(intptr_t context) {
    Awareness& state = State();
    // A refusal changes neither the thread nor the log. A caller that later hands the returned 0
    // back to restore the old context is refused the same way, so the thread keeps what it had.
    if (!Known(context)) return 0;
    const intptr_t previous = state.thread;
    state.thread = context;
    state.log.push_back({headless::DpiEvent::Kind::Changed, context, {}});
    return previous;
}

namespace headless {

void PlayDpiSystem(DpiSystem system) {
    Awareness& state = State();
    // The system is set first because Known reads it. A V2 thread drops to plain per-monitor
    // awareness under Windows1607, while DpiSystem::None leaves the thread's context as it was.
    state.system = system;
    // A per-monitor-aware host on that system has the newest such context it knows.
    if (system != DpiSystem::None && !Known(state.thread))
        state.thread = system == DpiSystem::Windows1607 ? dpi_context::kPerMonitorAware
                                                        : dpi_context::kPerMonitorAwareV2;
}

void SetThreadDpiAwareness(intptr_t context) {
    if (Known(context)) State().thread = context;
}

intptr_t ThreadDpiAwareness() { return State().thread; }

intptr_t WindowDpiAwareness(WindowHandle window) {
    const Window* record = FindRecord(window);
    return record != nullptr ? record->dpiContext : 0;
}

std::vector<DpiEvent> DpiAwarenessLog() { return State().log; }

void SetMonitorDpi(int32_t dpi) { State().monitorDpi = DisplayScale(dpi).Dpi(); }

int32_t MonitorDpi() { return State().monitorDpi; }

bool MoveToMonitor(WindowHandle window, int32_t dpi) {
    Window* record = FindRecord(window);
    const int32_t newDpi = DisplayScale(dpi).Dpi();
    if (record == nullptr || !PerMonitor(record->dpiContext) || record->dpi == newDpi) return false;
    // The old density is saved before the record is overwritten, because the proportion needs
    // both. The record changes before the message goes out, so a top-level window's handler that
    // asks WindowScale gets the new density.
    const int32_t oldDpi = record->dpi;
    record->dpi = newDpi;
    const auto inProportion = [&](int32_t length) {
        // Rounds to the nearest pixel, with the product in 64 bits: a length of 101 going from 96
        // to 144 gives (14544 + 48) / 96 = 152, where plain division would give 151.
        return int32_t((int64_t(length) * newDpi + oldDpi / 2) / oldDpi);
    };
    Rect suggested{record->position.x, record->position.y, 0, 0};
    suggested.right = suggested.left + inProportion(record->outer.width);
    suggested.bottom = suggested.top + inProportion(record->outer.height);
    // The low and high words carry the horizontal and vertical density, which are equal here: 144
    // gives 0x00900090.
    const uintptr_t bothHalves = (uintptr_t(newDpi) << 16) | uintptr_t(newDpi);
    const intptr_t handled =
        SendWindowMessage(window, message::kDpiChanged, bothHalves, reinterpret_cast<intptr_t>(&suggested));
    // The handler may have destroyed the window, so the record is looked up again and the earlier
    // pointer is not used past the message.
    const Window* after = FindRecord(window);
    if (handled == 0 && after != nullptr && after->modal == ModalKind::Dialog) RescaleDialog(window, suggested);
    return true;
}

void ResetDpiAwareness() { State() = Awareness{}; }

int32_t DpiOfWindowMadeNow() {
    return DrawnAtScale(State().thread) ? State().monitorDpi : DisplayScale::kBaseDpi;
}

void RecordWindowMade(std::string what) {
    State().log.push_back({DpiEvent::Kind::Made, State().thread, std::move(what)});
}

}  // namespace headless
}  // namespace orlo::platform
