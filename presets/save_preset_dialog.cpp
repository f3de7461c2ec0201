#include "presets/save_preset_dialog.h"

#include <algorithm>
#include <string_view>

#include "controls/button_control.h"
#include "controls/control_manager.h"
#include "platform/dialogs.h"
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

// In creation order.
constexpr SaveDialogButton kButtons[] = {
    {kExportPresetsCommand, Anchor::Dialog, 4, 4, 37, 20},
    {kDeletePresetCommand, Anchor::NameField, -45, 28, 56, 20},
    {kCancelSaveCommand, Anchor::NameField, 35, 28, 58, 20},
    {kSavePresetCommand, Anchor::NameField, 105, 28, 47, 20},
};

// The caption above the name field, from the field's corner.
constexpr int32_t kCaptionDx = 30, kCaptionDy = -20;

// What the running dialog works with; it exists only while the dialog runs.
struct SaveDialogSession {
    ControlHost* mainHost = nullptr;
    std::unique_ptr<ControlManager> manager;
    std::string offeredName;
    // The names the field may hold as they stand: the one offered and those of its list.
    std::vector<std::string> chosenNames;
    std::string registryKey;
    uint32_t settingsLength = 0;
    SavePresetDecision decision;
};
SaveDialogSession* g_session = nullptr;

uint16_t LowWord(uintptr_t value) { return uint16_t(value & 0xFFFF); }

pf::WindowHandle NameField(pf::WindowHandle window) {
    return pf::DialogItem(window, kPresetNameComboId);
}

void Open(SaveDialogSession& session, pf::WindowHandle window) {
    // The hand of a link of the main dialog may still be showing.
    pf::SetCurrentCursor(pf::ArrowCursor());
    ControlHost& host = SaveControlHost();
    host.window = window;
    host.background = session.mainHost->background;  // shared, not loaded again
    session.manager->CreateBackBuffer(window);
    host.currentDc = pf::GetWindowContext(window);

    const pf::WindowHandle field = NameField(window);
    session.chosenNames.clear();
    for (const StoredPreset& preset : ReadRegistryPresets(session.registryKey, session.settingsLength)) {
        pf::SendWindowMessage(field, msg::kComboAddString, 0, reinterpret_cast<intptr_t>(preset.name.c_str()));
        session.chosenNames.push_back(preset.name);
    }

    const pf::Rect corner = ControlManager::ChildRect(window, kPresetNameComboId);
    for (const SaveDialogButton& button : kButtons) {
        const int32_t x = button.dx + (button.anchor == Anchor::NameField ? corner.left : 0);
        const int32_t y = button.dy + (button.anchor == Anchor::NameField ? corner.top : 0);
        new ButtonControl(&host, ControlManager::RectFromSize(x, y, button.width, button.height),
                          button.command, button.command, button.command, "");
    }

    const std::string offered = StripPresetName(session.offeredName);
    session.chosenNames.push_back(offered);
    pf::SendWindowMessage(field, msg::kSetText, 0, reinterpret_cast<intptr_t>(offered.c_str()));
    pf::ReleaseWindowContext(window, host.currentDc);
    host.currentDc = nullptr;
}

void Paint(SaveDialogSession& session, pf::WindowHandle window) {
    ControlManager& manager = *session.manager;
    manager.BeginDialogPaint();
    manager.PaintAll();
    const pf::Rect corner = ControlManager::ChildRect(window, kPresetNameComboId);
    Control::TextAt(SaveControlHost().currentDc, corner.left + kCaptionDx, corner.top + kCaptionDy,
                    kEnterPresetNameText);
    manager.EndDialogPaint();
}

intptr_t Close(pf::WindowHandle window) {
    // The skin belongs to the main dialog: the save manager must not release it.
    SaveControlHost().background = nullptr;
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
    return Close(window);
}

}  // namespace

std::string DecidedPresetName(const std::string& fieldText, const std::vector<std::string>& chosenNames) {
    std::string_view name = fieldText;
    if (!name.empty() && name.back() == kMarkedNameSuffix) name.remove_suffix(1);
    if (!name.empty() && std::find(chosenNames.begin(), chosenNames.end(), name) != chosenNames.end())
        return fieldText;
    return fieldText.substr(0, kTypedNameLength);
}

ControlHost& SaveControlHost() {
    static ControlHost host;
    return host;
}

intptr_t SavePresetDialogProcedure(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    SaveDialogSession* session = g_session;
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
    session.manager = std::make_unique<ControlManager>(&SaveControlHost(), mainHost.instance, nullptr);
    SaveDialogSession* outer = g_session;
    g_session = &session;
    const intptr_t result = pf::RunModalDialog(mainHost.instance, kSavePresetTemplate, mainHost.window,
                                               SavePresetDialogProcedure, 0);
    g_session = outer;
    // A dialog that ended without its Close still holds the borrowed skin.
    SaveControlHost().background = nullptr;
    session.manager.reset();  // deletes the buttons
    decision = session.decision;
    return result;
}

}  // namespace orlo
