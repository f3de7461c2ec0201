// The module's own dialog for a person at the screen: every modal window of
// the headless module (the main dialog and each pop-up over it) shown in a GTK 2
// window of its own, its surface drawn as the module drew it, the person's
// mouse and keys posted into the module's message queue, and the module's
// loops waiting for them. The windows hold no control of their own: all
// they show and do is the module's. Message boxes are the toolkit's, as the
// system's are on Windows. Shared by orlo3d and the GIMP plug-in.
#pragma once

#include <functional>
#include <memory>

#include "hosts/common/plugin_module.h"

namespace orlo::hosts {

// True when a display can be opened; the toolkit is then ready.
bool OpenWindowDisplay();

class ModuleWindows {
public:
    // Called with each top-level GtkWindow* made for the module's first
    // window, so that a host can make it transient for its own.
    using MainWindowMade = std::function<void(void* gtkWindow)>;

    // Arms the module while this lives; needs OpenWindowDisplay() first.
    // Throws HostError when the module offers no way to show its windows.
    ModuleWindows(const PluginModule& module, MainWindowMade mainWindowMade = {});
    ~ModuleWindows();
    ModuleWindows(const ModuleWindows&) = delete;
    ModuleWindows& operator=(const ModuleWindows&) = delete;

    // Between the module's waits (while it renders): windows it has closed
    // go, and the screen is kept drawn, without waiting for anything.
    void Update();

private:
    class Screen;
    std::unique_ptr<Screen> screen_;
};

}  // namespace orlo::hosts
