// The main dialog: opened by a continue that asks for it, it lets the user
// edit the settings with a live preview and ends with Apply (0) or Cancel
// (-128), the result the entry hands on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "controls/control.h"
#include "controls/control_manager.h"
#include "controls/progress_strip.h"
#include "dialog/context_host_services.h"
#include "dialog/main_dialog_layout.h"
#include "dialog/main_dialog_preview.h"
#include "platform/windows.h"

namespace orlo {

class FilterContext;

inline constexpr int16_t kDialogApplied = 0;
inline constexpr int16_t kDialogCanceled = -128;

// Runs the modal dialog over the context and its renderer; the context's
// settings hold the collected values afterwards. A dialog that cannot be made
// says so in a message box and counts as cancelled.
int16_t RunMainDialog(FilterContext& context, void* moduleInstance, platform::WindowHandle owner);

// What the dialog keeps while it is open: one object per run of the dialog,
// which the run owns and its procedure finds through the platform.
struct MainDialogState {
    ControlHost host;  // of the dialog's controls; outlives the manager
    std::unique_ptr<ControlManager> manager;
    FilterContext* context = nullptr;
    MainDialogControls controls;
    std::unique_ptr<ProgressStrip> progressStrip;
    std::unique_ptr<MainDialogPreview> preview;
    // What the pane and the swatches read of the host, for as long as they live.
    std::unique_ptr<ContextHostServices> hostServices;
    bool maskFlag = false;
    int16_t dialogResult = kDialogApplied;
    // Where the system suggests the window's top-left corner after a move
    // to a monitor of another density, until the dialog is laid out there.
    std::optional<platform::Point> suggestedCorner;
};
// The state of the run of the main dialog `dialog`; only for the main
// dialog's own window, from its kInitDialog until it ends.
MainDialogState* MainDialogOf(platform::WindowHandle dialog);

intptr_t MainDialogProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam);

}  // namespace orlo
