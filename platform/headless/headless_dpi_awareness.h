// The DPI awareness of the headless build's thread, for tests. The thread
// starts as a per-monitor-aware host's does, on a system that knows every
// predefined context; a test may give it another context, as its host would,
// or play an older system. Every change the plug-in makes is recorded, and so
// is every window RunModalDialog, RunModalPopup and ShowMessageBox make, with
// the context it was made in. Unlike the system, the headless build does not
// switch the thread to a window's context while its procedure runs: only the
// scopes change it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dpi_awareness.h"
#include "platform/graphics.h"

namespace orlo::platform::headless {

// Which predefined contexts the system takes.
enum class DpiSystem {
    None,         // no awareness functions: Windows before 10 1607
    Windows1607,  // unaware, system aware, per-monitor aware (Wine 8.0 as well)
    Windows1703,  // and per-monitor aware v2
    Windows1809,  // and unaware GDI-scaled
};
// The thread keeps its context where the system knows it, else takes the
// newest per-monitor one the system knows.
void PlayDpiSystem(DpiSystem system);

// The host's own change of its thread: not recorded. A context the played
// system does not know leaves the thread as it is.
void SetThreadDpiAwareness(intptr_t context);
intptr_t ThreadDpiAwareness();
// The context the window was made in; 0 for a window the seam did not make.
intptr_t WindowDpiAwareness(WindowHandle window);

struct DpiEvent {
    enum class Kind { Changed, Made } kind;
    intptr_t context;  // the thread's context after the change, or when made
    std::string what;  // what was made: "dialog NAME", "pop-up", "message box CAPTION"
};
// Every change and every window made since the last reset, oldest first.
std::vector<DpiEvent> DpiAwarenessLog();

// The density of the monitor the windows are on, 96 until set: a test or
// orlo3d plays a monitor at 150 % with 144 (kept within 96 .. 288). A window
// made DPI unaware is drawn at 96 whatever the monitor, as the system
// stretches it; one made aware at the monitor's density.
void SetMonitorDpi(int32_t dpi);
int32_t MonitorDpi();
// The window goes to a monitor of that density, as when the user drags it
// there: a window made per-monitor aware takes the new density and is sent
// kDpiChanged with the outer rectangle the system suggests (its top-left
// kept, its size in proportion); any other keeps its own, the system
// stretching it. Returns whether kDpiChanged was sent.
bool MoveToMonitor(WindowHandle window, int32_t dpi);

// The starting state: the newest system, a per-monitor-aware (v2) host, an
// empty log, a monitor at 96. ResetHeadlessWindows does this too.
void ResetDpiAwareness();

// For the backends: the density a window made now is drawn at.
int32_t DpiOfWindowMadeNow();
// For the backends: records a window made now.
void RecordWindowMade(std::string what);

}  // namespace orlo::platform::headless
