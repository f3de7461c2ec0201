// Windows and messages as the controls and their pop-ups see them: the message
// numbers of the system (window_messages.h), a modal pop-up run with a
// procedure of ours, and the geometry calls a pop-up needs. The headless
// build keeps a real message queue and runs the modal loop over it, so tests
// can script mouse input.
#pragma once

#include <cstdint>

#include "platform/dpi_awareness.h"
#include "platform/graphics.h"
#include "platform/window_messages.h"

namespace orlo::platform {

struct Point {
    int32_t x = 0, y = 0;
};

// The procedure of a pop-up: nonzero when it handled the message.
using PopupProcedure = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);

// Runs a modal pop-up owned by `owner` (a popup, border and modal frame, no
// items, zero size: the procedure places and sizes it when it gets kInitDialog
// with initParam as lParam; the frame takes 3 pixels on every side of the
// placed size). Returns what EndPopup was given, or -1 when the pop-up could
// not be made. The headless loop takes the pop-up's queued messages, then its
// paint, then asks the scripted input (headless_windows.h); when nothing comes
// it ends with -1, since no input can arrive while it waits. Made and run in
// the awareness `drawing` asks for, as its dialog is (dpi_awareness.h).
// `procedureData` is what ProcedureData (dialogs.h) answers for the pop-up:
// the state of its run.
intptr_t RunModalPopup(void* moduleInstance, WindowHandle owner, PopupProcedure procedure,
                       intptr_t initParam, void* procedureData = nullptr,
                       DpiDrawing drawing = DpiDrawing::SystemScaled);
void EndPopup(WindowHandle popup, intptr_t result);
intptr_t SendWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Position (screen coordinates) and outer size, frame included.
void PlaceWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height);
Point ClientOriginOnScreen(WindowHandle window);
Size ClientSize(WindowHandle window);

// The paint of a window in answer to kPaint: begin, draw, end. The headless
// build keeps no invalid region: its update rectangle is the whole client area.
struct PaintSession {
    DeviceContext dc = nullptr;
    Rect update;
    void* system = nullptr;  // the backend's own record of the paint
};
PaintSession BeginWindowPaint(WindowHandle window);
void EndWindowPaint(WindowHandle window, PaintSession& paint);

}  // namespace orlo::platform
