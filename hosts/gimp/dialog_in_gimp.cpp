#include "hosts/gimp/dialog_in_gimp.h"

#include <libgimp/gimp.h>
#include <libgimp/gimpui.h>

#include "hosts/common/host_error.h"

namespace orlo::gimp {
namespace {

hosts::ModuleWindows::MainWindowMade OverGimpsWindow() {
    return [](void* window) { gimp_window_set_transient(GTK_WINDOW(window)); };
}

std::unique_ptr<hosts::ModuleWindows> OpenWindows(const hosts::PluginModule& module) {
    // GIMP's toolkit set-up ends the process when there is no display: it is
    // asked for only once one is open.
    if (!hosts::OpenWindowDisplay()) throw hosts::HostError("no display to show the dialog on");
    gimp_ui_init("orlo3d-gimp", FALSE);
    return std::make_unique<hosts::ModuleWindows>(module, OverGimpsWindow());
}

}  // namespace

DialogInGimp::DialogInGimp(const hosts::PluginModule& module) : windows_(OpenWindows(module)) {}

}  // namespace orlo::gimp
