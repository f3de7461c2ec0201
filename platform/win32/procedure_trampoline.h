// Our window procedures behind a dialog procedure of the system's calling
// convention: the procedure travels in the initialisation's lParam and is kept
// in the dialog's user slot for every later message.
#pragma once

#include <windows.h>

#include "platform/windows.h"

namespace orlo::platform::win32 {

struct ProcedureStart {
    PopupProcedure procedure;
    intptr_t initParam;
};

inline INT_PTR CALLBACK ProcedureTrampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto seam = reinterpret_cast<WindowHandle>(window);
    if (message == WM_INITDIALOG) {
        const auto* start = reinterpret_cast<const ProcedureStart*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(start->procedure));
        return start->procedure(seam, message, uintptr_t(wParam), start->initParam);
    }
    // Messages before the initialisation (WM_SETFONT among them) get the
    // system's default handling: the procedure is not known yet.
    const auto procedure = reinterpret_cast<PopupProcedure>(GetWindowLongPtrA(window, DWLP_USER));
    if (procedure == nullptr) return FALSE;
    return procedure(seam, message, uintptr_t(wParam), intptr_t(lParam));
}

}  // namespace orlo::platform::win32
