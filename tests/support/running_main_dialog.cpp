#include "tests/support/running_main_dialog.h"

#include "dialog/dialog_settings.h"
#include "platform/headless/headless_dialogs.h"

namespace orlo::testing {

MainDialogState& TheMainDialog() {
    static MainDialogState none;  // never filled: nothing runs
    const platform::WindowHandle dialog = platform::headless::RunningDialogOf(kMainDialogTemplate);
    MainDialogState* running = dialog != 0 ? MainDialogOf(dialog) : nullptr;
    return running != nullptr ? *running : none;
}

ControlHost& MainControlHost() { return TheMainDialog().host; }

}  // namespace orlo::testing
