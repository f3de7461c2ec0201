// How the plug-in's windows meet a monitor of more than 96 dots per inch.
// A window drawn at fixed pixel positions is made DPI unaware and the system
// scales it to its monitor (blurred). A window that draws itself at its
// monitor's scale (display_scale.h) is made per-monitor aware (v2) where the
// system has that, else system aware, and is drawn crisp. A host that
// declares itself per-monitor aware would otherwise get unscaled windows at
// their pixel size: on a 4K monitor at 200 % half as large as meant.
//
// The seam's runs of a dialog, a pop-up and a message box (dialogs.h,
// windows.h, message_box.h) each open a ThreadDpiScope around making and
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

// The contexts of windows drawn at their monitor's scale, the first the
// system takes: per-monitor v2, where the system also scales the frame and
// the standard controls and tells of a move to another monitor; else system
// aware, at the density the system started with. Per-monitor v1 is passed
// over: the system would leave the frame and the standard controls unscaled.
inline constexpr intptr_t kMonitorScaledContexts[] = {dpi_context::kPerMonitorAwareV2,
                                                      dpi_context::kSystemAware};

// Who scales a window of the module to its monitor.
enum class DpiDrawing {
    SystemScaled,    // the system stretches what is drawn at 100 %
    AtMonitorScale,  // the window draws itself at WindowScale (display_scale.h)
};

// While one lives, the calling thread makes its windows in the first context
// of the drawing's list that the system takes (kSystemScaledContexts or
// kMonitorScaledContexts); when it ends, the thread has the context it had
// before. Where the system has no awareness contexts it changes nothing.
class ThreadDpiScope {
public:
    explicit ThreadDpiScope(DpiDrawing drawing);
    ~ThreadDpiScope();
    ThreadDpiScope(const ThreadDpiScope&) = delete;
    ThreadDpiScope& operator=(const ThreadDpiScope&) = delete;

private:
    intptr_t previous_ = 0;  // 0: the thread's context was left as it was
};

// The backend's: gives the calling thread that awareness context and returns
// the one it had (a handle to give back later, not necessarily one of the
// predefined values), or 0 when the system refuses the context or has no such
// function; the thread keeps its context then.
intptr_t SwapThreadDpiAwareness(intptr_t context);

}  // namespace orlo::platform
