// The DPI awareness of the test's thread and of windows, as the system
// reports it under Wine and as the headless build records it natively.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "platform/graphics.h"

namespace orlo::test {

enum class Awareness { Unaware, SystemAware, PerMonitorAware, Unknown };
inline std::ostream& operator<<(std::ostream& out, Awareness awareness) {
    constexpr const char* kNames[] = {"unaware", "system aware", "per-monitor aware", "unknown"};
    return out << kNames[int(awareness)];
}

// False where the system has no awareness contexts to probe.
bool DpiAwarenessProbed();
// Gives the thread a predefined context, as a host sets its own.
void SetHostAwareness(intptr_t context);
Awareness ThreadAwareness();
Awareness WindowAwareness(platform::WindowHandle window);
// Runs `show`, which shows one message box, and reports the awareness the
// box was made in; the box is answered with OK as soon as it is made.
Awareness AwarenessOfMessageBox(const std::function<void()>& show);

}  // namespace orlo::test
