// Our window procedures behind a dialog procedure of the system's calling
// convention: the procedure and its data travel in the initialisation's lParam
// and are kept in the dialog's user slot for every later message. The start
// record lives on the stack of the modal call, which outlasts the dialog.
#pragma once

#include <windows.h>

#include "platform/windows.h"

namespace orlo::platform::win32 {

struct ProcedureStart {
    PopupProcedure procedure;
    intptr_t initParam;
    void* procedureData;
};

inline const ProcedureStart* StartOf(HWND window) {
    return reinterpret_cast<const ProcedureStart*>(GetWindowLongPtrA(window, DWLP_USER));
}

inline INT_PTR CALLBACK ProcedureTrampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto seam = reinterpret_cast<WindowHandle>(window);
    if (message == WM_INITDIALOG) {
        const auto* start = reinterpret_cast<const ProcedureStart*>(lParam);
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(start));
        return start->procedure(seam, message, uintptr_t(wParam), start->initParam);
    }
    // Messages before the initialisation (WM_SETFONT among them) get the
    // system's default handling: the procedure is not known yet.
    const ProcedureStart* start = StartOf(window);
    if (start == nullptr) return FALSE;
    return start->procedure(seam, message, uintptr_t(wParam), intptr_t(lParam));
}

}  // namespace orlo::platform::win32
