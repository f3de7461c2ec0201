// The thread's DPI awareness on Windows. The function came with Windows 10
// 1607 and Wine has it only in some versions: it is looked up at run time, so
// that the module loads and runs everywhere, unchanged where it is absent.
#include <windows.h>

#include "platform/dpi_awareness.h"

namespace orlo::platform {
namespace {

// SetThreadDpiAwarenessContext: a context handle in, the thread's former one out.
using SetThreadContext = void*(WINAPI*)(void* context);

SetThreadContext LookUpSetThreadContext() {
    // The module imports from user32, so it is loaded.
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return nullptr;
    // Through a pointer to a function without parameters, which the compiler
    // lets any function pointer pass through.
    return reinterpret_cast<SetThreadContext>(reinterpret_cast<void (*)()>(
        GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
}

}  // namespace

intptr_t SwapThreadDpiAwareness(intptr_t context) {
    static const SetThreadContext setThreadContext = LookUpSetThreadContext();
    if (setThreadContext == nullptr) return 0;
    return reinterpret_cast<intptr_t>(setThreadContext(reinterpret_cast<void*>(context)));
}

}  // namespace orlo::platform
