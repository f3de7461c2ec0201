// Windows and the modal pop-up of the Windows build: thin forwarding to USER.
// A pop-up runs from an in-memory dialog template with a procedure of ours
// behind a dialog procedure of the system's calling convention.
#include <windows.h>

#include <cstring>
#include <memory>

#include "platform/dpi_awareness.h"
#include "platform/windows.h"
#include "platform/win32/procedure_trampoline.h"

namespace orlo::platform {
namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// WS_POPUP | WS_BORDER | DS_MODALFRAME; no items, zero position and size.
constexpr DWORD kPopupStyle = 0x80800080;
// The DLGTEMPLATE header and empty menu, class and title words, padded as the
// toolkit lays it out.
constexpr size_t kPopupTemplateSize = 28;

}  // namespace

intptr_t RunModalPopup(void* moduleInstance, WindowHandle owner, PopupProcedure procedure,
                       intptr_t initParam, void* procedureData, DpiDrawing drawing) {
    if (procedure == nullptr) return -1;
    // A dialog template must be aligned on a double word.
    alignas(4) unsigned char popupTemplate[kPopupTemplateSize] = {};
    std::memcpy(popupTemplate, &kPopupStyle, sizeof kPopupStyle);
    win32::ProcedureStart start{procedure, initParam, procedureData};
    const ThreadDpiScope dpiScope(drawing);
    return DialogBoxIndirectParamA(static_cast<HINSTANCE>(moduleInstance),
                                   reinterpret_cast<LPCDLGTEMPLATEA>(popupTemplate), Hwnd(owner),
                                   win32::ProcedureTrampoline, reinterpret_cast<LPARAM>(&start));
}

void EndPopup(WindowHandle popup, intptr_t result) { EndDialog(Hwnd(popup), INT_PTR(result)); }

intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam) {
    return SendMessageA(Hwnd(window), message, WPARAM(wParam), LPARAM(lParam));
}

void PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    SetWindowPos(Hwnd(window), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

Point ClientOriginOnScreen(WindowHandle window) {
    POINT origin{0, 0};
    if (!ClientToScreen(Hwnd(window), &origin)) return Point{};
    return Point{int32_t(origin.x), int32_t(origin.y)};
}

Size ClientSize(WindowHandle window) {
    RECT client{};
    if (!GetClientRect(Hwnd(window), &client)) return Size{};
    return Size{int32_t(client.right - client.left), int32_t(client.bottom - client.top)};
}

PaintSession BeginWindowPaint(WindowHandle window) {
    PaintSession paint;
    auto record = std::make_unique<PAINTSTRUCT>();
    HDC dc = BeginPaint(Hwnd(window), record.get());
    if (dc == nullptr) return paint;
    paint.dc = reinterpret_cast<DeviceContext>(dc);
    paint.update = Rect{int32_t(record->rcPaint.left), int32_t(record->rcPaint.top),
                        int32_t(record->rcPaint.right), int32_t(record->rcPaint.bottom)};
    paint.system = record.release();
    return paint;
}

void EndWindowPaint(WindowHandle window, PaintSession& paint) {
    std::unique_ptr<PAINTSTRUCT> record(static_cast<PAINTSTRUCT*>(paint.system));
    if (record) EndPaint(Hwnd(window), record.get());
    paint = PaintSession{};
}

}  // namespace orlo::platform
