// Modal message boxes with fixed texts; the owner window may be none.
#pragma once

#include <cstdint>

namespace orlo::platform {

enum class MessageBoxStyle {
    Ok,                // an OK button
    Error,             // an error icon and an OK button
    Warning,           // a warning icon and an OK button
    QuestionOkCancel,  // a question icon, OK and Cancel
};

// True when the user pressed OK; a box with only OK always answers true. The
// system draws the box, so it is made aware of the monitor's density and drawn
// at its scale (dpi_awareness.h), whatever the dialog it stands over.
bool ShowMessageBox(intptr_t ownerWindow, const char* text, const char* caption,
                    MessageBoxStyle style);

}  // namespace orlo::platform
