// The state of the main dialog running now, for the tests and benchmarks
// that script it (headless only): each run owns its state, and these find
// it through the running dialog's window.
#pragma once

#include "controls/control.h"
#include "dialog/main_dialog.h"

namespace orlo::testing {

// The state of the running main dialog, also while a pop-up or the
// save-preset dialog runs over it; an empty state when none runs.
MainDialogState& TheMainDialog();
// The host of its controls.
ControlHost& MainControlHost();

}  // namespace orlo::testing
