// The small modal pop-up next to a colour swatch: four rows (the host's
// foreground colour, its background colour, the swatch's own colour through
// the host's colour picker, transparent), one click chooses. Only one picker
// can be open at a time, which the modal pop-up guarantees, so its state is
// process-wide.
#pragma once

#include <cstdint>

#include "platform/display_scale.h"
#include "platform/windows.h"

namespace orlo {

class ColorSwatchControl;
struct ControlHost;

inline constexpr int32_t kNoPickerChoice = -1;

// The row under a click at height y in the picker: (y - 6) / 22, truncated,
// never below 0. Row 3 (transparent) is refused with kNoPickerChoice unless
// the image has exactly 4 planes; rows from 4 on choose nothing to apply.
int32_t PickerRow(int32_t y, int32_t planes);

class ColorPicker {
public:
    // Runs the picker for `swatch` with its lower-right corner at `anchor`
    // (screen coordinates) over the dialog `owner`; returns the choice, or
    // kNoPickerChoice when the picker was closed without one. While it runs,
    // the swatch's host names it as its open picker.
    static int32_t Run(ColorSwatchControl& swatch, platform::WindowHandle owner,
                       platform::Point anchor);
    // The pop-up open over the host's dialog, 0 when none is open or it has
    // not painted yet.
    static platform::WindowHandle OpenWindow(const ControlHost& host);
    // Closes the host's open picker without a choice (a click on the dialog
    // behind it); nothing when none is open.
    static void Cancel(const ControlHost& host);

    ColorPicker(const ColorPicker&) = delete;
    ColorPicker& operator=(const ColorPicker&) = delete;

private:
    explicit ColorPicker(ColorSwatchControl& swatch) : swatch_(swatch) {}
    static intptr_t Procedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                              intptr_t lParam);
    intptr_t Handle(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                    intptr_t lParam);
    void Paint(platform::WindowHandle window);
    void Cancel() const;
    // Its dialog's scale, which the pop-up is drawn at.
    platform::DisplayScale Scale() const;

    ColorSwatchControl& swatch_;
    int32_t choice_ = kNoPickerChoice;
    platform::WindowHandle window_ = 0;  // set by its first paint
};

}  // namespace orlo
