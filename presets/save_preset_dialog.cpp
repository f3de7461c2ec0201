#include "presets/save_preset_dialog.h"

#include <algorithm>
#include <string_view>

#include "controls/button_control.h"
#include "controls/control_manager.h"
#include "controls/skin_bitmap.h"
#include "platform/dialogs.h"
#include "platform/scoped_graphics.h"
#include "presets/export_dialog.h"
#include "presets/preset_names.h"
#include "presets/registry_presets.h"
#include "presets/window_text.h"

namespace orlo {
namespace {

namespace pf = platform;
namespace msg = platform::message;

// Where a button sits: from the dialog's corner, or from the name field's.
enum class Anchor { Dialog, NameField };

struct SaveDialogButton {
    SavePresetCommand command;  // also its skin, for both faces
    Anchor anchor;
    int32_t dx, dy;
    int32_t width, height;
};

// In creation order; places and sizes at 100 %, scaled with the dialog.
constexpr SaveDialogButton kButtons[] = {
    {kExportPresetsCommand, Anchor::Dialog, 4, 4, 37, 20},
    {kDeletePresetCommand, Anchor::NameField, -45, 28, 56, 20},
    {kCancelSaveCommand, Anchor::NameField, 35, 28, 58, 20},
    {kSavePresetCommand, Anchor::NameField, 105, 28, 47, 20},
};

// Posted to itself after a move to a monitor of another density.
constexpr uint32_t kLayOutAgainMessage = 0x8001;  // WM_APP + 1

// The caption above the name field, from the field's corner.
constexpr int32_t kCaptionDx = 30, kCaptionDy = -20;

// A skin the dialog loads for itself, given back when the dialog's run ends.
struct OwnedSkin {
    SkinBitmap skin;
    OwnedSkin() = default;
    OwnedSkin(const OwnedSkin&) = delete;
    OwnedSkin& operator=(const OwnedSkin&) = delete;
    ~OwnedSkin() { skin.ReleaseSkin(); }
};

// What the running dialog works with; it exists only while the dialog runs,
// and its procedure finds it through the platform.
struct SaveDialogSession {
    // The background at the dialog's scale where that is not the main
    // dialog's; declared first, so that it goes after everything that draws.
    OwnedSkin scaledBackground;
    ControlHost host;  // of the dialog's buttons; outlives the manager
    ControlHost* mainHost = nullptr;
    std::unique_ptr<ControlManager> manager;
    std::string offeredName;
    // The names the field may hold as they stand: the one offered and those of its list.
    std::vector<std::string> chosenNames;
    std::string registryKey;
    uint32_t settingsLength = 0;
    SavePresetDecision decision;
};

uint16_t LowWord(uintptr_t value) { return uint16_t(value & 0xFFFF); }

// The button's rectangle in a dialog drawn at `scale` whose name field has
// that rectangle: its offset and size at 100 % times the scale.
pf::Rect ButtonRect(const SaveDialogButton& button, const pf::Rect& field, pf::DisplayScale scale) {
    const bool fromField = button.anchor == Anchor::NameField;
    const int32_t x = scale.Scaled(button.dx) + (fromField ? field.left : 0);
    const int32_t y = scale.Scaled(button.dy) + (fromField ? field.top : 0);
    return ControlManager::RectFromSize(x, y, scale.Scaled(button.width), scale.Scaled(button.height));
}

pf::WindowHandle NameField(pf::WindowHandle window) {
    return pf::DialogItem(window, kPresetNameComboId);
}

// What the dialog draws itself, at the window's scale: the back buffer, the
// background and the buttons, placed from the name field the system placed.
// A dialog moved to a monitor of another density is laid out again by it.
void LayOut(SaveDialogSession& session, pf::WindowHandle window) {
    ControlHost& host = session.host;
    // Drawn at the monitor's scale, which the main dialog (drawn at 100 % for
    // the system to scale) may not share.
    host.scale = pf::WindowScale(window);
    session.scaledBackground.skin.ReleaseSkin();
    host.background = session.mainHost->background;  // shared, not loaded again
    session.manager->CreateBackBuffer(window);
    const pf::WindowContext dc(window);
    host.currentDc = dc.get();
    if (host.scale != session.mainHost->scale) {
        session.scaledBackground.skin.LoadSkin(host.instance, dc.get(), ids::kBackgroundSkin, host.scale);
        host.background = &session.scaledBackground.skin;
    }
    const pf::Rect corner = ControlManager::ChildRect(window, kPresetNameComboId);
    for (const SaveDialogButton& button : kButtons) {
        session.manager->Adopt(std::make_unique<ButtonControl>(&host, ButtonRect(button, corner, host.scale),
                                                               button.command, button.command, button.command, ""));
    }
    host.currentDc = nullptr;
}

// After a move to a monitor of another density, once the system has sized the
// window and its name field for it: everything the dialog draws, again. The
// name typed so far stays in the field.
void LayOutAgain(SaveDialogSession& session, pf::WindowHandle window) {
    session.manager.reset();  // the old buttons, back buffer and skins
    session.manager = std::make_unique<ControlManager>(&session.host, session.mainHost->instance, nullptr);
    LayOut(session, window);
    pf::InvalidateWindow(window);
}

void Open(SaveDialogSession& session, pf::WindowHandle window) {
    // The hand of a link of the main dialog may still be showing.
    pf::SetCurrentCursor(pf::ArrowCursor());
    ControlHost& host = session.host;
    host.window = window;
    LayOut(session, window);
    {
        const pf::WindowHandle field = NameField(window);
        session.chosenNames.clear();
        for (const StoredPreset& preset : ReadRegistryPresets(session.registryKey, session.settingsLength)) {
            pf::SendWindowMessage(field, msg::kComboAddString, 0, reinterpret_cast<intptr_t>(preset.name.c_str()));
            session.chosenNames.push_back(preset.name);
        }

        const std::string offered = StripPresetName(session.offeredName);
        session.chosenNames.push_back(offered);
        pf::SendWindowMessage(field, msg::kSetText, 0, reinterpret_cast<intptr_t>(offered.c_str()));
    }
}

void Paint(SaveDialogSession& session, pf::WindowHandle window) {
    ControlManager& manager = *session.manager;
    manager.BeginDialogPaint();
    manager.PaintAll();
    const pf::Rect corner = ControlManager::ChildRect(window, kPresetNameComboId);
    const pf::DisplayScale scale = session.host.scale;
    Control::TextAt(session.host.currentDc, corner.left + scale.Scaled(kCaptionDx),
                    corner.top + scale.Scaled(kCaptionDy), kEnterPresetNameText);
    manager.EndDialogPaint();
}

intptr_t Close(SaveDialogSession& session, pf::WindowHandle window) {
    // The skin belongs to the main dialog: the save manager must not release it.
    session.host.background = nullptr;
    pf::EndModalDialog(window, 0);
    return 1;
}

// A button's command: 1 when the dialog closed.
intptr_t Decide(SaveDialogSession& session, pf::WindowHandle window, int32_t command) {
    SavePresetDecision& decision = session.decision;
    decision.presetName = DecidedPresetName(WholeWindowText(NameField(window)), session.chosenNames);
    decision.deleteRequested = false;
    switch (command) {
        case kCancelSaveCommand:
            decision.presetName.clear();
            break;
        case kDeletePresetCommand:
            decision.deleteRequested = true;
            break;
        case kExportPresetsCommand:
            // An export never saves or deletes a preset.
            decision.presetName.clear();
            if (ExportUserPresets(window, session.registryKey, session.settingsLength) ==
                ExportOutcome::StayOpen)
                return 0;
            break;
        default:
            break;
    }
    return Close(session, window);
}

}  // namespace

std::string DecidedPresetName(const std::string& fieldText, const std::vector<std::string>& chosenNames) {
    std::string_view name = fieldText;
    if (!name.empty() && name.back() == kMarkedNameSuffix) name.remove_suffix(1);
    if (!name.empty() && std::find(chosenNames.begin(), chosenNames.end(), name) != chosenNames.end())
        return fieldText;
    return fieldText.substr(0, kTypedNameLength);
}

const ControlHost* SaveControlHost(pf::WindowHandle saveDialog) {
    const auto* session = static_cast<const SaveDialogSession*>(pf::ProcedureData(saveDialog));
    return session ? &session->host : nullptr;
}

intptr_t SavePresetDialogProcedure(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    auto* session = static_cast<SaveDialogSession*>(pf::ProcedureData(window));
    if (!session || !session->manager) return 0;
    if (session->manager->DispatchMouse(window, message, LowWord(wParam), lParam)) return 0;
    switch (message) {
        case msg::kInitDialog:
            Open(*session, window);
            return 0;
        case msg::kPaint:
            Paint(*session, window);
            return 0;
        case msg::kCommand:
            // Enter saves and Escape cancels, as the buttons would.
            if (LowWord(wParam) == pf::kOkCommand)
                pf::SendWindowMessage(window, kControlNotifyMessage, kSavePresetCommand, 0);
            else if (LowWord(wParam) == pf::kCancelCommand)
                pf::SendWindowMessage(window, kControlNotifyMessage, kCancelSaveCommand, 0);
            return 0;
        case kControlNotifyMessage:
            return Decide(*session, window, int32_t(wParam));
        case msg::kDpiChanged:
            // The dialog manager sizes the window and its name field for the
            // new density when this returns; the rest is laid out after it.
            pf::PostWindowMessage(window, kLayOutAgainMessage, 0, 0);
            return 0;
        case kLayOutAgainMessage:
            LayOutAgain(*session, window);
            return 0;
        default:
            return 0;
    }
}

intptr_t RunSavePresetDialog(ControlHost& mainHost, const std::string& offeredName,
                             const std::string& registryKey, uint32_t settingsLength,
                             SavePresetDecision& decision) {
    SaveDialogSession session;
    session.mainHost = &mainHost;
    session.offeredName = offeredName;
    session.registryKey = registryKey;
    session.settingsLength = settingsLength;
    session.decision.presetName = offeredName;
    session.manager = std::make_unique<ControlManager>(&session.host, mainHost.instance, nullptr);
    const intptr_t result = pf::RunModalDialog(mainHost.instance, kSavePresetTemplate, mainHost.window,
                                               SavePresetDialogProcedure, 0, &session,
                                               pf::DpiDrawing::AtMonitorScale);
    // A dialog that ended without its Close still holds the borrowed skin.
    session.host.background = nullptr;
    session.manager.reset();  // deletes the buttons
    decision = session.decision;
    return result;
}

}  // namespace orlo
