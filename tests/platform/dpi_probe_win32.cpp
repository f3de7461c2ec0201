// The system's awareness functions, looked up as the module looks up its own:
// a system without them has nothing to probe.
#include <windows.h>

#include "tests/platform/dpi_probe.h"

namespace orlo::test {
namespace {

using GetThreadContext = void*(WINAPI*)();
using GetWindowContext = void*(WINAPI*)(HWND);
using AwarenessOf = int(WINAPI*)(void*);
using SetThreadContext = void*(WINAPI*)(void*);

template <typename Function>
Function LookUp(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), name)));
}

struct Functions {
    GetThreadContext threadContext = LookUp<GetThreadContext>("GetThreadDpiAwarenessContext");
    GetWindowContext windowContext = LookUp<GetWindowContext>("GetWindowDpiAwarenessContext");
    AwarenessOf awarenessOf = LookUp<AwarenessOf>("GetAwarenessFromDpiAwarenessContext");
    SetThreadContext setThreadContext = LookUp<SetThreadContext>("SetThreadDpiAwarenessContext");
};

const Functions& System() {
    static const Functions functions;
    return functions;
}

// The system's DPI_AWARENESS numbers: invalid -1, unaware 0, system 1, per monitor 2.
Awareness OfNumber(int awareness) {
    switch (awareness) {
        case 0: return Awareness::Unaware;
        case 1: return Awareness::SystemAware;
        case 2: return Awareness::PerMonitorAware;
        default: return Awareness::Unknown;
    }
}

Awareness OfContext(void* context) {
    return System().awarenessOf ? OfNumber(System().awarenessOf(context)) : Awareness::Unknown;
}

// The box being made on this thread: the thread's awareness then, which the
// box takes, and an OK for it to find once its loop runs.
Awareness g_boxAwareness = Awareness::Unknown;
HHOOK g_hook = nullptr;

LRESULT CALLBACK SeeBoxMade(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_boxAwareness == Awareness::Unknown) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if ((create->lpcs->style & WS_CHILD) == 0) {
            g_boxAwareness = ThreadAwareness();
            PostMessageA(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

bool DpiAwarenessProbed() {
    const Functions& f = System();
    return f.threadContext && f.windowContext && f.awarenessOf && f.setThreadContext;
}

void SetHostAwareness(intptr_t context) {
    if (System().setThreadContext) System().setThreadContext(reinterpret_cast<void*>(context));
}

Awareness ThreadAwareness() {
    return System().threadContext ? OfContext(System().threadContext()) : Awareness::Unknown;
}

Awareness WindowAwareness(platform::WindowHandle window) {
    return System().windowContext ? OfContext(System().windowContext(reinterpret_cast<HWND>(window)))
                                  : Awareness::Unknown;
}

Awareness AwarenessOfMessageBox(const std::function<void()>& show) {
    g_boxAwareness = Awareness::Unknown;
    g_hook = SetWindowsHookExA(WH_CBT, SeeBoxMade, nullptr, GetCurrentThreadId());
    show();
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    return g_boxAwareness;
}

}  // namespace orlo::test
