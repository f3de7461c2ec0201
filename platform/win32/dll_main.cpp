// The module's attach hook: the instance handle is where dialogs, bitmaps and
// preset resources are loaded from.
#include <windows.h>

#include "platform/module_resources.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) orlo::platform::SetModuleInstance(instance);
    return TRUE;
}
