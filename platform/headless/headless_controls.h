// The headless build's stand-ins for the system's own controls that dialog
// templates name: the combo box, the button and the edit field, answering the
// messages the dialogs send them as the system's controls do.
#pragma once

#include <memory>

#include "platform/headless/dialog_template.h"
#include "platform/headless/headless_window_records.h"

namespace orlo::platform::headless {

inline constexpr uint32_t kComboStyleMask = 0x3;  // CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST
inline constexpr uint32_t kComboDropDownList = 0x3;
inline constexpr uint32_t kComboSimple = 0x1;
// A closed combo box is as high as its selection field, whatever height it
// is given (that height is its dropped-down list's): 8-point text and frame.
inline constexpr int32_t kComboFieldHeight = 21;

// Classes the headless build does not know keep a text and answer nothing else.
std::unique_ptr<BuiltInControl> MakeBuiltInControl(const DialogItemTemplate& item);

}  // namespace orlo::platform::headless
