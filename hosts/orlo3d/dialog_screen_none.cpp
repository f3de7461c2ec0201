/*
 * For builds without GTK 2: the check always throws, and showing a dialog yields a null pointer.
 */
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/dialog_screen.h"

namespace orlo::cli {

void RequireDialogScreen() {
    throw HostError("this orlo3d was built without GTK 2, so --dialog needs --script to play against the dialog");
}

std::unique_ptr<DialogScreen> ShowDialogOnScreen(const PluginModule&) { return nullptr; }

}  // namespace orlo::cli
