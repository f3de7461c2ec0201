#include "platform/message_box.h"

#include <windows.h>

namespace orlo::platform {

void ShowMessageBox(intptr_t ownerWindow, const char* text, const char* caption,
                    MessageBoxStyle style) {
    const UINT flags = style == MessageBoxStyle::Error ? MB_OK | MB_ICONERROR : MB_OK;
    MessageBoxA(reinterpret_cast<HWND>(ownerWindow), text, caption, flags);
}

}  // namespace orlo::platform
