// How the plug-in's windows meet a monitor of more than 96 dots per inch.
// The dialogs are bitmaps and texts at fixed pixel positions, so their
// windows are made DPI unaware and the system scales each to its monitor. A
// host that declares itself per-monitor aware would otherwise get them at
// their pixel size: on a 4K monitor at 200 % half as large as meant.
//
// The seam's runs of a dialog, a pop-up and a message box (dialogs.h,
// windows.h, message_box.h) each open a DpiUnawareScope around making and
// running their window, so every way out of them restores the thread.
#pragma once

#include <cstdint>

namespace orlo::platform {

// The system's predefined awareness contexts, as the values of their handles.
namespace dpi_context {
inline constexpr intptr_t kUnaware = -1;
inline constexpr intptr_t kSystemAware = -2;
inline constexpr intptr_t kPerMonitorAware = -3;
inline constexpr intptr_t kPerMonitorAwareV2 = -4;  // Windows 10 1703 and later
inline constexpr intptr_t kUnawareGdiScaled = -5;   // Windows 10 1809 and later
}  // namespace dpi_context

// The contexts our windows are made in, the one the system takes first:
// GDI-scaled, where the system draws the text and lines at the monitor's
// density and stretches only the bitmaps; else plain unaware, where the whole
// window is stretched as a picture.
inline constexpr intptr_t kSystemScaledContexts[] = {dpi_context::kUnawareGdiScaled,
                                                     dpi_context::kUnaware};

// While one lives, the calling thread makes its windows, and sees the screen
// and every window's coordinates, in the first of kSystemScaledContexts the
// system takes; when it ends, the thread has the context it had before. Where
// the system has no awareness contexts (Windows before 10 1607, Wine versions
// without them) it changes nothing and the windows come up as they always did.
class DpiUnawareScope {
public:
    DpiUnawareScope();
    ~DpiUnawareScope();
    DpiUnawareScope(const DpiUnawareScope&) = delete;
    DpiUnawareScope& operator=(const DpiUnawareScope&) = delete;

    // Device pixels per design pixel of the windows made in the scope: 1, the
    // system does the scaling. A dialog drawn natively at a monitor's density
    // would be made in a per-monitor context and take that monitor's factor.
    int32_t PixelScale() const { return 1; }

private:
    intptr_t previous_ = 0;  // 0: the thread's context was left as it was
};

// The backend's: gives the calling thread that awareness context and returns
// the one it had (a handle to give back later, not necessarily one of the
// predefined values), or 0 when the system refuses the context or has no such
// function; the thread keeps its context then.
intptr_t SwapThreadDpiAwareness(intptr_t context);

}  // namespace orlo::platform
