// Test controls of the headless windows: make a window with a client surface,
// read its pixels, script mouse input into the message queue, look at what
// was posted, and steer the clock and the cursor. The modal loops of
// RunModalPopup and RunModalDialog take only their own window's messages and
// those of its items; messages for any other window (the owner of a nested
// pop-up among them) stay queued until a test or an outer loop takes them.
//
// One turn of a modal loop: the oldest queued message of the window or its
// items (Enter and Escape keys become its OK and Cancel commands); else its
// pending paint; else its timers: time does not flow here, so every running
// timer is due when the loop is idle and posts one kTimer per idle spell;
// else the scripted input below. When that brings nothing, the loop ends
// with -1.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/graphics.h"
#include "platform/windows.h"

namespace orlo::platform::headless {

// --- Windows ------------------------------------------------------------------

// A top-level window whose client area (no frame) is `client` large, at
// `origin` on the screen, starting black. With a procedure, SendWindowMessage
// and DispatchMessages call it; without one they answer 0.
WindowHandle CreateTestWindow(Size client, Point origin = {}, PopupProcedure procedure = nullptr);
// Also drops its queued messages. Window contexts still held draw nothing.
void DestroyTestWindow(WindowHandle window);
bool WindowExists(WindowHandle window);
// The window that owns a window (a pop-up's owner); 0 when none.
WindowHandle WindowOwner(WindowHandle window);

// Client pixels, rows top to bottom; kInvalidColor outside or for no window.
Color ClientPixel(WindowHandle window, int32_t x, int32_t y);
std::vector<Color> ClientPixels(WindowHandle window);

// The innermost pop-up that RunModalPopup is running; 0 when none.
WindowHandle RunningPopup();
// The innermost window whose modal loop runs, pop-up or dialog; 0 when none.
WindowHandle RunningModalWindow();

// --- The message queue ----------------------------------------------------------

struct QueuedMessage {
    WindowHandle window = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// The queue accepts any handle, so a test may post to a window it never made.
// A mouse message carries (x, y) as PackPoint does and the key flags as wParam.
void PostMouse(WindowHandle window, uint32_t message, int32_t x, int32_t y, uintptr_t keys = 0);
// The oldest message for the window, removed from the queue.
std::optional<QueuedMessage> TakeMessage(WindowHandle window);
// Every message queued for the window, oldest first, left in the queue.
std::vector<QueuedMessage> PeekMessages(WindowHandle window);
// Takes every message queued for the window and hands it to the window's
// procedure; returns how many there were.
int DispatchMessages(WindowHandle window);

// Called by the modal loop when the innermost modal window (a pop-up or a
// dialog) has nothing left to handle, with that window; it may post more
// input (or end the window). When it brings nothing, the loop ends with -1.
// An empty function removes it.
void OnModalIdle(std::function<void(WindowHandle popup)> scriptedInput);

// A real window on a screen (orlo3d's, GIMP's) that shows the modal windows
// and brings a person's input. While one is set, time flows: timers fire by
// the clock, and a loop with nothing to handle calls it with its window and
// the milliseconds until its next timer is due (none: no timer is running)
// instead of ending. It returns once it has posted input or the time has
// passed (true), or false when no one can answer any more: the loop then ends
// with -1. Scripted input (OnModalIdle) is not asked while it is set. An
// empty function removes it.
using ModalWait = std::function<bool(WindowHandle modal, std::optional<uint32_t> timeout)>;
void OnModalWait(ModalWait wait);

// The next `count` dialogs and pop-ups cannot be made: RunModalDialog and
// RunModalPopup answer -1, as the system's do when it has no window to give.
void FailNextWindows(int count);

// --- Clock and cursor -------------------------------------------------------------

// TickCount answers this value until set again or released.
void SetTickCount(uint32_t milliseconds);
void AdvanceTickCount(uint32_t milliseconds);
void UseSystemTickCount();
// True while TickCount answers a value a test set.
bool TickCountIsSet();

// The cursor last given to SetCurrentCursor, and the resource id it came from.
Cursor CurrentCursor();
uint16_t CursorId(Cursor cursor);

// Destroys every window, empties the queue, removes the scripted input,
// restores the clock and the cursor, forgets the dialog services' state
// (headless_dialogs.h), the windows asked to fail and the DPI awareness's
// (headless_dpi_awareness.h): a clean start for each test.
void ResetHeadlessWindows();

}  // namespace orlo::platform::headless
