// Dialogs as the main dialog and the save-preset dialog need them: a modal
// dialog from a template of the module, its standard child windows (a combo
// box, buttons, an edit field), timers, the queue peeking of a render that
// gives way to the mouse, the screen, the shell and the save-file dialog.
// The headless build runs the dialog over its own message queue; tests and
// orlo3d script it through headless_windows.h and headless_dialogs.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dpi_awareness.h"
#include "platform/graphics.h"
#include "platform/window_messages.h"
#include "platform/windows.h"

namespace orlo::platform {

using DialogProcedure = PopupProcedure;

// Runs the modal dialog of the module's dialog template `templateName` owned
// by `owner`; the procedure gets kInitDialog with initParam as lParam. The
// dialog manager turns Enter into kCommand kOkCommand and Escape into kCommand
// kCancelCommand. Returns what EndModalDialog was given, or -1 when the
// dialog could not be made (no such template, no window). The dialog is made
// and runs in the awareness `drawing` asks for (dpi_awareness.h): DPI unaware
// for the system to scale, or aware to draw itself at WindowScale.
// `procedureData` is what ProcedureData answers for the dialog.
intptr_t RunModalDialog(void* moduleInstance, const char* templateName, WindowHandle owner,
                        DialogProcedure procedure, intptr_t initParam,
                        void* procedureData = nullptr,
                        DpiDrawing drawing = DpiDrawing::SystemScaled);
// The pointer a dialog or pop-up was run with (RunModalDialog, RunModalPopup),
// from its kInitDialog until it ends: how a procedure finds the state of its
// own run instead of a process-wide one. Null when it was run with none.
// Only for a window those two run: another window's answer means nothing.
void* ProcedureData(WindowHandle window);
void EndModalDialog(WindowHandle dialog, intptr_t result);
// The child window of the dialog with that id; 0 when none.
WindowHandle DialogItem(WindowHandle dialog, int32_t id);
bool IsChildWindow(WindowHandle parent, WindowHandle window);
void SetWindowTitle(WindowHandle window, const char* title);

// The outer rectangle of a window, frame included, on the screen.
Rect WindowRectOnScreen(WindowHandle window);
// A child's rectangle in its parent's client coordinates.
Rect ChildRectInParent(WindowHandle parent, WindowHandle child);
// Moves and sizes a window (outer rectangle; a child in its parent's client
// coordinates) without repainting it.
void MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height);
// The screen's size in pixels, as the calling thread's awareness sees it:
// inside a dialog's run, in the coordinates of the dialog and its rectangles.
Size ScreenSize();
// Marks the whole client area for repainting.
void InvalidateWindow(WindowHandle window);

// A timer posts kTimer with its id as wParam to the window every period.
void StartTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds);
void StopTimer(WindowHandle window, uintptr_t id);

struct Message {
    WindowHandle window = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};
// Removes the oldest message between first and last (both included) that is
// addressed to the window or one of its children, without dispatching it.
// As the system's: window 0 takes any window's messages, and first = last = 0
// any message.
std::optional<Message> TakeQueuedMessage(WindowHandle window, uint32_t first, uint32_t last);
// The message TakeQueuedMessage would remove, left in the queue.
std::optional<Message> PeekQueuedMessage(WindowHandle window, uint32_t first, uint32_t last);

// Waits; the headless build only advances its clock when a test set it.
void Pause(uint32_t milliseconds);

// Opens a web address in the user's browser (maximised).
void OpenWebPage(const char* address);

// The module's file path, or empty.
std::string ModuleFileName(void* moduleInstance);

struct SaveFileRequest {
    WindowHandle owner = 0;
    // Pairs of description and pattern, as the system's filter string has them.
    const char* filterDescription = "";
    const char* filterPattern = "";
    const char* title = "";
    const char* initialFolder = "";  // empty: the system's choice
    std::string fileName;            // proposed name in, chosen path out
    const char* defaultExtension = "";
    // Out, with the chosen path: its file name without the folder, and where
    // that name starts in the path (the folder's length, separator included).
    std::string fileTitle;
    size_t fileNameOffset = 0;
};
// Asks for a file to save into; false when the user cancels.
bool AskSaveFileName(SaveFileRequest& request);

}  // namespace orlo::platform
