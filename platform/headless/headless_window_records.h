// The headless window records as the backends of the windows and the dialogs
// share them: what a window is, how it is made and destroyed, the message
// queue they take from and the modal loop. Not for tests: they use
// headless_windows.h and headless_dialogs.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless_surface.h"
#include "platform/headless/headless_windows.h"
#include "platform/windows.h"

namespace orlo::platform::headless {

// Pixels of frame (border and caption) around the client area.
struct Frame {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The behaviour the system gives its own window classes (combo box, button,
// edit field); a dialog's items have one instead of a procedure.
class BuiltInControl {
public:
    virtual ~BuiltInControl() = default;
    virtual intptr_t Handle(WindowHandle self, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) = 0;
    // The outer size the control takes when asked for `requested`.
    virtual Size Fit(Size requested) const { return requested; }
    // The user's input: typed text replacing the field's, and the choice of
    // a list entry. False where the control takes no such input.
    virtual bool Type(std::string_view) { return false; }
    virtual bool Choose(intptr_t) { return false; }
    // Draws the control as it looks now into its window's client surface,
    // for a real window to show; false where the control has no look here.
    virtual bool Draw(Surface&) const { return false; }
};

struct Timer {
    uintptr_t id = 0;
    uint32_t period = 0;
    bool firedThisIdle = false;  // see the modal loop
    uint64_t dueAt = 0;          // on ClockMilliseconds, where a person waits at a real window
};

// A steady clock in milliseconds, for the timers of a loop that waits (OnModalWait).
uint64_t ClockMilliseconds();

enum class ModalKind { None, Popup, Dialog };

struct Window {
    WindowHandle owner = 0;
    WindowHandle parent = 0;  // a dialog item's dialog
    int32_t id = 0;           // a dialog item's id
    uint32_t style = 0;
    PopupProcedure procedure = nullptr;
    void* procedureData = nullptr;  // what ProcedureData answers
    std::unique_ptr<BuiltInControl> control;
    // Of the outer rectangle: on the screen, or for a child in its parent's
    // client area, as the system's window positions are.
    Point position;
    Size outer;  // as last asked for, frame included
    Frame frame;
    Surface client;
    std::string text;  // the title of a window without a built-in control
    std::string templateName;  // a dialog's, as RunModalDialog was given it
    std::vector<Timer> timers;
    ModalKind modal = ModalKind::None;
    bool paintPending = false;
    bool ended = false;
    intptr_t dpiContext = 0;  // the thread's when the seam made the window
    int32_t dpi = 96;         // what the window is drawn at (WindowScale)
    // A dialog item's place in its template, in dialog units.
    std::optional<Rect> templateUnits;
    intptr_t result = 0;
};

Window* FindRecord(WindowHandle window);
// Handles step by 4, as the system's do, and are never reused.
WindowHandle AddRecord(std::unique_ptr<Window> window);
// Destroys the window, its children and their queued messages and timers.
void DestroyWindowTree(WindowHandle window);
// The window itself or any window below it.
bool IsWindowOrDescendant(WindowHandle ancestor, WindowHandle window);
// The windows whose parent is `parent`, in the order they were made.
std::vector<WindowHandle> ChildrenOf(WindowHandle parent);
// The first child of the dialog with that id; 0 when none.
WindowHandle FindChild(WindowHandle parent, int32_t id);

// Moves and sizes by the outer rectangle; the client area keeps the pixels
// that still fit. Built-in controls fit the size to their class.
void MoveWindowRecord(Window& window, int32_t x, int32_t y, int32_t width, int32_t height);
Point ClientOrigin(WindowHandle window);  // on the screen

// Removes and returns the oldest queued message that the filter accepts.
std::optional<QueuedMessage> TakeQueued(const std::function<bool(const QueuedMessage&)>& accept);
// The same message, left in the queue.
std::optional<QueuedMessage> FindQueued(const std::function<bool(const QueuedMessage&)>& accept);

// Runs the modal loop of a window made by the caller: initialisation with
// `initParam`, then queued messages, paints, timers and scripted input until
// the window ends or nothing is left; destroys the window and returns its
// result (-1 when nothing was left).
intptr_t RunModalWindow(WindowHandle modal, uintptr_t focus, intptr_t initParam);

// The innermost window whose modal loop runs and that is of that kind (None:
// of any kind); 0 when none.
WindowHandle InnermostModal(ModalKind kind);

// Clears the dialog services' test state (screen, web pages, save answers).
void ResetDialogServices();

// For a dialog or pop-up about to be made: true when a test asked it to fail
// (FailNextWindows), counting it off.
bool TakeWindowFailure();
// What the dialog manager does with a per-monitor dialog moved to a monitor of
// another density when its procedure leaves kDpiChanged to it: the window
// takes the suggested outer rectangle and its frame and items the new
// density's dialog units.
void RescaleDialog(WindowHandle dialog, const Rect& suggested);
// Marks a dialog or pop-up made now with the thread's awareness context and
// records it (headless_dpi_awareness.h).
void MarkWindowMade(Window& window, std::string what);

}  // namespace orlo::platform::headless
