// What a control test can learn from the platform it runs on. The headless
// build lets a test make a window and read what was posted to it; the Windows
// suite has neither, so its notification checks come back empty-handed and
// it checks the control's state and pixels only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics.h"
#include "platform/windows.h"

namespace orlo::test {

// A window the controls may post to: a headless window, or on Windows none
// (posts then go to the thread's queue, where nobody reads them).
platform::WindowHandle MakeProbeWindow(platform::Size client);
void DropProbeWindow(platform::WindowHandle window);

// The command ids of the control notifications posted to the window so far,
// taken from the queue; nothing when this platform cannot read the queue.
std::optional<std::vector<uintptr_t>> TakeNotifications(platform::WindowHandle window);
// A pixel of the window's client area, where the platform lets a test read it.
std::optional<platform::Color> WindowPixel(platform::WindowHandle window, int32_t x, int32_t y);
// The resource id of the cursor a control last set, where that can be read.
std::optional<uint16_t> CurrentCursorId();

// Makes the dialog font's characters `pixels` wider while it lives, where
// the platform's font can be set so (the headless one); Windows draws its own
// font, whose digits are wider than 6 pixels already.
class WiderDialogFont {
public:
    explicit WiderDialogFont(int32_t pixels);
    ~WiderDialogFont();
    WiderDialogFont(const WiderDialogFont&) = delete;
    WiderDialogFont& operator=(const WiderDialogFont&) = delete;
};

}  // namespace orlo::test
