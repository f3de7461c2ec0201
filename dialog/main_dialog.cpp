#include "dialog/main_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "controls/color_picker.h"
#include "controls/preview_control.h"
#include "controls/control_manager.h"
#include "dialog/dependent_visibility.h"
#include "dialog/dialog_settings.h"
#include "dialog/plugins_folder.h"
#include "controls/progress_strip.h"
#include "editing/quick_edits.h"
#include "editing/settings_controls.h"
#include "editing/undo_steps.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/scoped_graphics.h"
#include "presets/preset_list.h"

namespace orlo {
namespace {

namespace pf = platform;
namespace msg = platform::message;

constexpr int32_t kPresetListId = ids::kPresetListId;
// Posted by kDpiChanged: the dialog lays itself out at the new scale once the
// dialog manager has moved it into the suggested rectangle.
constexpr uint32_t kLayOutAgainMessage = 0x8002;  // WM_APP + 2

enum Command : int32_t {
    kApply = ids::kApplyCommand,
    kCancel = ids::kCancelCommand,
    kUndo = ids::kUndoCommand,
    kRedo = ids::kRedoCommand,
    kHelp = ids::kHelpCommand,
    kWebLink = ids::kWebLinkCommand,
};

uint16_t LowWord(uintptr_t value) { return uint16_t(value & 0xFFFF); }
uint16_t HighWord(uintptr_t value) { return uint16_t((value >> 16) & 0xFFFF); }

void WarnAboutSmallScreen(pf::WindowHandle window, pf::Size pixels, pf::DisplayScale scale) {
    // Measured and named in the dialog's 100 % pixels, as it always was where
    // the system scaled the dialog: 1920 x 1080 at 150 % is 1280 x 720.
    const pf::Size screen{scale.Unscaled(pixels.width), scale.Unscaled(pixels.height)};
    if (screen.width >= kSmallestScreenWidth && screen.height >= kSmallestScreenHeight) return;
    char text[128];
    std::snprintf(text, sizeof text, kSmallScreenFormat, int(screen.width), int(screen.height));
    pf::ShowMessageBox(window, text, kSmallScreenCaption, pf::MessageBoxStyle::Warning);
}

void PlaceOnScreen(pf::WindowHandle window, pf::Size screen, pf::DisplayScale scale) {
    const pf::Rect place =
        MainWindowPlacement(screen, pf::WindowRectOnScreen(window), pf::ClientSize(window), scale);
    pf::MoveWindowTo(window, place.left, place.top, place.Width(), place.Height());
}

// The preset list and the controls at the host's scale, with the window's DC
// as the host's current one: the list's place, the help line, the back
// buffer and background, every control and the progress strip.
void LayOutControls(MainDialogState& state, pf::WindowHandle window) {
    ControlHost& host = *state.manager->host;
    const pf::DisplayScale scale = host.scale;
    const pf::Rect list = scale.Scaled(pf::Rect{kPresetListPlace.left, kPresetListPlace.top,
                                                kPresetListPlace.left + kPresetListPlace.right,
                                                kPresetListPlace.top + kPresetListPlace.bottom});
    pf::MoveWindowTo(pf::DialogItem(window, kPresetListId), list.left, list.top, list.Width(), list.Height());
    const pf::Rect helpArea = scale.Scaled(kHelpArea);
    state.manager->Attach(window, kBackgroundSkin, kHandCursor, &helpArea);
    state.controls = CreateMainDialogControls(*state.manager);
    {
        const pf::Font previous = pf::SelectFont(host.currentDc, host.DialogFont(false));
        FitToDialogFont(state.controls, host.currentDc);
        pf::SelectFont(host.currentDc, previous);
    }
    state.progressStrip =
        std::make_unique<ProgressStrip>(&host, scale.Scaled(kProgressStripPlace), kProgressCellSkin);
}

void OpenDialog(MainDialogState& state, pf::WindowHandle window) {
    FilterContext& context = *state.context;
    ControlHost& host = *state.manager->host;
    state.maskFlag = context.filterRecord && context.filterRecord->haveMask;
    host.scale = pf::WindowScale(window);
    {
        // The window's DC is the controls' while they are made and the list filled.
        const pf::WindowContext dc(window);
        host.currentDc = dc.get();

        const pf::Size screen = pf::ScreenSize();
        WarnAboutSmallScreen(window, screen, host.scale);
        PlaceOnScreen(window, screen, host.scale);
        LayOutControls(state, window);
        state.preview = std::make_unique<MainDialogPreview>(state);
        state.hostServices->UsePreviewTarget(state.preview.get());
        FillPresetList(*state.manager, kPresetListId);
        host.currentDc = nullptr;
    }
    HideUnusedControls(state.controls);
    pf::SetWindowTitle(window, DialogTitle().c_str());
    std::srand(pf::TickCount());
}

// The window has moved to a monitor of another density: the dialog keeps its
// top-left corner, takes a client area of its size at the new scale and makes
// its controls again at it, with every value, look and state they had. The
// undo history is the renderer's and stays; the new pane renders at its
// first paint.
void LayOutAgain(MainDialogState& state, pf::WindowHandle window) {
    ControlHost& host = *state.manager->host;
    const pf::DisplayScale scale = pf::WindowScale(window);
    const pf::Rect outer = pf::WindowRectOnScreen(window);
    const pf::Point corner = state.suggestedCorner.value_or(pf::Point{outer.left, outer.top});
    state.suggestedCorner.reset();
    if (scale == host.scale) return;
    const MainDialogSnapshot snapshot = TakeSnapshot(state.controls);
    state.progressStrip.reset();
    state.controls = MainDialogControls{};
    state.manager->DropControls();
    host.scale = scale;

    const pf::Size client = pf::ClientSize(window);
    const pf::Size wanted = MainClientSize(scale);
    pf::MoveWindowTo(window, corner.x, corner.y, outer.Width() - client.width + wanted.width,
                     outer.Height() - client.height + wanted.height);
    {
        const pf::WindowContext dc(window);
        host.currentDc = dc.get();
        LayOutControls(state, window);
        host.currentDc = nullptr;
    }
    RestoreSnapshot(snapshot, state.controls);
    if (state.context && state.context->renderer) state.context->renderer->RenderShownStateAgain();
    pf::InvalidateWindow(window);
}

// The closed dialog starts no more previews; the target lives on until the
// dialog's run ends, for a render that was running when it closed.
void EndPreviews(MainDialogState& state) {
    if (state.hostServices) state.hostServices->UsePreviewTarget(nullptr);
    state.progressStrip.reset();
}

intptr_t Close(MainDialogState& state, pf::WindowHandle window, int16_t result) {
    state.dialogResult = result;
    pf::EndModalDialog(window, 0);
    EndPreviews(state);
    return 1;
}

void Paint(MainDialogState& state) {
    ControlManager& manager = *state.manager;
    manager.BeginDialogPaint();
    // A plain repaint has no drawing time to report.
    if (state.controls.preview) state.controls.preview->startTime = 0;
    ApplyDependentVisibility(state.controls, state.maskFlag);
    manager.PaintAll();
    manager.EndDialogPaint();
}

void RenderPreview(MainDialogState& state) {
    if (state.hostServices) state.hostServices->RenderPreview();
}

// Every control's value into the renderer's params and the context's block.
void CollectIntoContext(MainDialogState& state) {
    FilterContext* context = state.context;
    if (!context || !context->renderer) return;
    CollectSettings(*state.manager->host, context->renderer->params, context->settings.data(),
                    context->revisionByte);
}

void RunCommand(MainDialogState& state, pf::WindowHandle window, int32_t command) {
    ControlHost& host = *state.manager->host;
    StripRenderer* renderer = state.context ? state.context->renderer : nullptr;
    switch (command) {
        case kApply:
            // The values of this moment, even when the last render was abandoned.
            CollectIntoContext(state);
            pf::SendWindowMessage(window, msg::kCommand, pf::kOkCommand, 0);
            return;
        case kCancel:
            pf::SendWindowMessage(window, msg::kCommand, pf::kCancelCommand, 0);
            return;
        case kUndo:
            if (renderer) UndoStep(*renderer, &host);
            return;
        case kRedo:
            if (renderer) RedoStep(*renderer, &host);
            return;
        case kHelp:
            return;
        case kWebLink:
            pf::OpenWebPage(WebAddress().c_str());
            return;
        case kWhiteCanvasCommandId:
            ApplyBrightnessRatioRule(state.controls);
            break;
        default:
            RunQuickEdit(host, command);  // nothing for the other commands
            break;
    }
    RenderPreview(state);
}

// Enter applies the settings of the last render without collecting them. A
// built-in preset clears the block until the next render collects it; applied
// before that render, the final image would be drawn from a cleared block.
void CollectWhenTheBlockIsCleared(MainDialogState& state) {
    FilterContext* context = state.context;
    if (!context || !context->renderer) return;
    const uint8_t* block = context->settings.data();
    if (StoredChecksum(block) == ComputeChecksum(block, context->settingsLength) &&
        block[kFormatOffset] == context->formatByte)
        return;
    CollectIntoContext(state);
}

intptr_t HandleCommand(MainDialogState& state, pf::WindowHandle window, uintptr_t wParam) {
    switch (LowWord(wParam)) {
        case pf::kOkCommand:
            CollectWhenTheBlockIsCleared(state);
            return Close(state, window, kDialogApplied);
        case pf::kCancelCommand:
            return Close(state, window, kDialogCanceled);
        case kPresetListId:
            if (HighWord(wParam) == pf::kComboSelectionChange && state.context) {
                const pf::WindowHandle list = pf::DialogItem(window, kPresetListId);
                ApplyPreset(*state.context, state.manager.get(),
                            int32_t(pf::SendWindowMessage(list, msg::kComboGetCurSel, 0, 0)));
            }
            return 0;
        default:
            return 0;
    }
}

// A click on the disabled dialog while the colour picker is open closes the
// picker as Escape would.
void CancelPopupOnClick(const ControlHost& host, intptr_t lParam) {
    const int16_t hitTest = int16_t(LowWord(uintptr_t(lParam)));
    const uint16_t mouseMessage = HighWord(uintptr_t(lParam));
    if (hitTest != pf::kHitError) return;
    if (mouseMessage != msg::kLeftButtonDown && mouseMessage != msg::kRightButtonDown) return;
    ColorPicker::Cancel(host);
}

// The pane's zoom takes the mouse no control took; a changed view renders.
bool ZoomPane(MainDialogState& state, pf::WindowHandle window, uint32_t message, uintptr_t wParam,
              intptr_t lParam) {
    PreviewControl* pane = state.controls.preview;
    if (!pane) return false;
    const PreviewControl::ZoomInput input = pane->OnZoomMouse(window, message, wParam, lParam);
    if (input == PreviewControl::ZoomInput::ViewChanged) RenderPreview(state);
    return input != PreviewControl::ZoomInput::Ignored;
}

}  // namespace

MainDialogState* MainDialogOf(pf::WindowHandle dialog) {
    return static_cast<MainDialogState*>(pf::ProcedureData(dialog));
}

intptr_t MainDialogProcedure(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) {
    MainDialogState* run = MainDialogOf(window);
    if (!run || !run->manager) return 0;
    MainDialogState& state = *run;
    if (state.manager->DispatchMouse(window, message, wParam, lParam)) return 0;
    if (ZoomPane(state, window, message, wParam, lParam)) return 0;
    switch (message) {
        case msg::kPaint:
            Paint(state);
            return 0;
        case msg::kSetCursor:
            CancelPopupOnClick(*state.manager->host, lParam);
            return 0;
        case msg::kHelp:
            pf::SendWindowMessage(window, kControlNotifyMessage, kHelp, 0);
            return 0;
        case msg::kInitDialog:
            OpenDialog(state, window);
            return 0;
        case msg::kCommand:
            return HandleCommand(state, window, wParam);
        case msg::kTimer:
            if (state.progressStrip) state.progressStrip->Step(-1);
            pf::StopTimer(window, kProgressTimer);
            return 0;
        case msg::kExtraButtonUp:
            if (HighWord(wParam) == pf::kExtraButton1)
                pf::SendWindowMessage(window, kControlNotifyMessage, kUndo, 0);
            else if (HighWord(wParam) == pf::kExtraButton2)
                pf::SendWindowMessage(window, kControlNotifyMessage, kRedo, 0);
            return 1;
        case kControlNotifyMessage:
            RunCommand(state, window, int32_t(wParam));
            return 0;
        case msg::kDpiChanged:
            // The dialog manager may move the window into the suggested
            // rectangle when this returns; the dialog takes its corner and
            // its own size at the new scale after it.
            if (lParam != 0) {
                const auto* suggested = reinterpret_cast<const pf::Rect*>(lParam);
                state.suggestedCorner = pf::Point{suggested->left, suggested->top};
            }
            pf::PostWindowMessage(window, kLayOutAgainMessage, 0, 0);
            return 0;
        case kLayOutAgainMessage:
            LayOutAgain(state, window);
            return 0;
        default:
            return 0;
    }
}

int16_t RunMainDialog(FilterContext& context, void* moduleInstance, pf::WindowHandle owner) {
    MainDialogState state;
    state.context = &context;
    state.hostServices = std::make_unique<ContextHostServices>(context);
    state.host.services = state.hostServices.get();
    state.manager = std::make_unique<ControlManager>(&state.host, moduleInstance, &context);
    RecordPluginsFolder(moduleInstance);
    const intptr_t outcome =
        pf::RunModalDialog(moduleInstance, kMainDialogTemplate, owner, MainDialogProcedure, 0, &state,
                           pf::DpiDrawing::AtMonitorScale);
    if (outcome != 0) {
        pf::ShowMessageBox(owner, kDialogNotMadeText, kDialogNotMadeCaption, pf::MessageBoxStyle::Error);
        state.dialogResult = kDialogCanceled;
    }
    // A dialog that ended without closing (it could not be made) still owns these.
    EndPreviews(state);
    state.preview.reset();
    state.manager.reset();  // deletes every control, the preview pane with them
    state.controls = MainDialogControls{};
    state.host.services = nullptr;
    state.hostServices.reset();
    const int16_t result = state.dialogResult;
    state.context = nullptr;
    return result;
}

}  // namespace orlo
