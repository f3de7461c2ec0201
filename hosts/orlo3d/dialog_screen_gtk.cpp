/*
 * Shows the module's dialog in a window. The object handed back owns the module's windows, so they
 * last as long as it does; the display check is a separate call that throws HostError.
 */
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/dialog_screen.h"
#include "hosts/window/module_windows.h"

namespace orlo::cli {
namespace {

class WindowScreen final : public DialogScreen {
public:
    explicit WindowScreen(const PluginModule& module) : windows_(module) {}

private:
    ModuleWindows windows_;
};

}  // namespace

void RequireDialogScreen() {
    if (!OpenWindowDisplay()) {
        throw HostError("--dialog without --script shows the dialog in a window, and no display can be opened "
                       "(is DISPLAY set?)");
    }
}

std::unique_ptr<DialogScreen> ShowDialogOnScreen(const PluginModule& module) {
    return std::make_unique<WindowScreen>(module);
}

}  // namespace orlo::cli
