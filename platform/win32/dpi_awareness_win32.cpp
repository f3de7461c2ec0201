// The thread's DPI awareness on Windows. The function came with Windows 10
// 1607 and Wine has it only in some versions: it is looked up at run time, so
// that the module loads and runs everywhere, unchanged where it is absent.
#include <windows.h>

#include "platform/display_scale.h"
#include "platform/dpi_awareness.h"

namespace orlo::platform {
namespace {

// SetThreadDpiAwarenessContext: a context handle in, the thread's former one out.
using SetThreadContext = void*(WINAPI*)(void* context);

// GetDpiForWindow: the density the window is drawn at, 96 for an unaware one.
using DpiForWindow = UINT(WINAPI*)(HWND window);

template <typename Function>
Function LookUpUser32(const char* name) {
    // The module imports from user32, so it is loaded.
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    // Through a pointer to a function without parameters, which the compiler
    // lets any function pointer pass through.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

}  // namespace

intptr_t SwapThreadDpiAwareness(intptr_t context) {
    static const SetThreadContext setThreadContext =
        LookUpUser32<SetThreadContext>("SetThreadDpiAwarenessContext");
    if (setThreadContext == nullptr) return 0;
    return reinterpret_cast<intptr_t>(setThreadContext(reinterpret_cast<void*>(context)));
}

DisplayScale WindowScale(WindowHandle window) {
    const HWND hwnd = reinterpret_cast<HWND>(window);
    if (hwnd == nullptr || !IsWindow(hwnd)) return DisplayScale();
    static const DpiForWindow dpiForWindow = LookUpUser32<DpiForWindow>("GetDpiForWindow");
    if (dpiForWindow != nullptr) return DisplayScale(int32_t(dpiForWindow(hwnd)));
    // Older systems: the density the process sees, which is the system's
    // where the process is aware and 96 where the system stretches it.
    const HDC dc = GetDC(hwnd);
    if (dc == nullptr) return DisplayScale();
    const int32_t dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(hwnd, dc);
    return DisplayScale(dpi);
}

}  // namespace orlo::platform
