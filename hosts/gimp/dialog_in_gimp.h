// The module's dialog in GIMP: its windows made with GIMP's toolkit, the main
// one transient for GIMP's image window.
#pragma once

#include "hosts/common/plugin_module.h"
#include "hosts/window/module_windows.h"

namespace orlo::gimp {

class DialogInGimp {
public:
    // Throws HostError when there is no display to show it on.
    explicit DialogInGimp(const hosts::PluginModule& module);

    // While the module renders: the screen stays drawn.
    void Update() { windows_->Update(); }

private:
    std::unique_ptr<hosts::ModuleWindows> windows_;
};

}  // namespace orlo::gimp
