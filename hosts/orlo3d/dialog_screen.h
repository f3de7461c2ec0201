// `orlo3d render --dialog` without a script where the module's dialog has no
// window of the system's (Linux): the real dialog in a window for the person
// at the screen.
#pragma once

#include <memory>

#include "hosts/common/plugin_module.h"
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

class DialogScreen {
public:
    virtual ~DialogScreen() = default;
};

// Throws HostError, before anything runs, when no window can be shown: no
// display, or a build without the toolkit.
void RequireDialogScreen();

// Shows the module's dialog on the screen while the result lives.
std::unique_ptr<DialogScreen> ShowDialogOnScreen(const PluginModule& module);

}  // namespace orlo::cli
