#include "presets/preset_list.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "controls/preview_control.h"
#include "controls/control_manager.h"
#include "editing/settings_controls.h"
#include "host/builtin_presets.h"
#include "host/filter_context.h"
#include "host/registry_access.h"
#include "host/strip_renderer.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/module_resources.h"
#include "presets/preset_names.h"
#include "presets/registry_presets.h"
#include "presets/save_preset_dialog.h"

namespace orlo {
namespace {

namespace pf = platform;
namespace msg = platform::message;

// Applied without a selection: the list's next-to-last preset (its presets
// end with the built-in ones, the save entry not counted), as the plug-in
// always has.
constexpr int32_t kUnselectedPresetFromEnd = 2;

// The list's filling lives in its dialog's manager (ControlManager): the
// number of entries and the registry value names of the user entries. The
// list stops at the first value it cannot read; the values after it are in
// the registry but not in the list, and the entries there are built-in
// presets. Entries are looked up by these names: another host process may add
// or remove values while the list is open, which moves every position after
// them. Without a dialog the list has no entries.
int32_t EntryCount(const ControlManager* manager) {
    return manager ? manager->presetEntryCount : 0;
}

int32_t UserEntryCount(const ControlManager* manager) {
    return manager ? int32_t(manager->userPresetNames.size()) : 0;
}

pf::WindowHandle ListWindow(const ControlHost& host) {
    return pf::DialogItem(host.window, host.presetsComboId);
}

intptr_t SendToList(const ControlHost& host, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return pf::SendWindowMessage(ListWindow(host), message, wParam, lParam);
}

void AddEntry(const ControlHost& host, const std::string& text) {
    SendToList(host, msg::kComboAddString, 0, reinterpret_cast<intptr_t>(text.c_str()));
}

void SelectEntry(const ControlHost& host, intptr_t entry) {
    SendToList(host, msg::kComboSetCurSel, uintptr_t(entry), 0);
}

intptr_t FindEntry(const ControlHost& host, intptr_t searchAfter, const std::string& text) {
    return SendToList(host, msg::kComboFindStringExact, uintptr_t(searchAfter),
                      reinterpret_cast<intptr_t>(text.c_str()));
}

// Nothing for an index the list does not have.
std::optional<std::string> EntryText(const ControlHost& host, int32_t entry) {
    const intptr_t length = SendToList(host, msg::kComboGetLbTextLen, uintptr_t(entry), 0);
    if (length < 0) return std::nullopt;
    std::vector<char> text(size_t(length) + 1, '\0');
    if (SendToList(host, msg::kComboGetLbText, uintptr_t(entry), reinterpret_cast<intptr_t>(text.data())) < 0)
        return std::nullopt;
    return std::string(text.data());
}

// The hidden button beside the list takes a click after every change of the
// list; the main dialog ignores the command it sends.
void ClickButtonBesideList(const ControlHost& host) {
    pf::SendWindowMessage(pf::DialogItem(host.window, host.presetsComboId + 1), msg::kButtonClick, 0, 0);
}

pf::WindowHandle MessageOwner(const ControlManager* manager) {
    return manager ? manager->host->window : 0;
}

// The context's block into the renderer and the dialog's controls.
void PushIntoControls(FilterContext& context, ControlManager* manager) {
    if (!context.renderer) return;
    context.renderer->params = DecodeSettings(context.settings.data());
    if (manager) PushSettings(*manager->host, context.renderer->params);
}

void RefreshPreview(ControlManager* manager) {
    PreviewControl* pane = manager ? manager->host->previewPane : nullptr;
    if (!pane || !pane->sourceLoaded) return;
    pane->renderOnNextPaint = true;
    pf::PostWindowMessage(manager->host->window, msg::kPaint, 0, 0);
}

void SelectApplied(ControlManager* manager, int32_t entry) {
    if (!manager) return;
    SelectEntry(*manager->host, entry);
    manager->selectedPreset = entry;
}

// A replayed action's dialog opens on the action's settings, which no entry
// of the list holds: none is selected, and the save dialog offers no name.
void OpenOnScriptedSettings(FilterContext& context, ControlManager& manager) {
    PushIntoControls(context, &manager);
    RefreshPreview(&manager);
    SelectApplied(&manager, -1);
}

// The value of a user entry of the list went away since the list was filled:
// the list shows the registry as it is now, on the entry applied last when it
// is still there, and nothing is applied.
void RefillAfterValueGone(ControlManager& manager) {
    const ControlHost& host = *manager.host;
    const std::optional<std::string> applied = EntryText(host, manager.selectedPreset);
    FillPresetList(manager, host.presetsComboId);
    const intptr_t found = applied ? FindEntry(host, -1, *applied) : pf::kComboError;
    SelectApplied(&manager, found == pf::kComboError ? -1 : int32_t(found));
}

// Reads the value a user entry stands for: with a list, by the entry's name;
// without one, by its position among the values.
long ReadUserEntry(const FilterContext& context, const ControlManager* manager, int32_t entry,
                   SettingsBytes& block) {
    const uint32_t capacity = uint32_t(context.settingsLength);
    if (manager) {
        const std::string& entryName = manager->userPresetNames[size_t(entry)];
        std::vector<char> name(entryName.begin(), entryName.end());
        name.push_back('\0');
        return ReadRegistryValue(context.registryKey.c_str(), name.data(), block.data(), kReadValueByName,
                                 capacity);
    }
    char name[kSettingsLength + 1] = {};
    return ReadRegistryValue(context.registryKey.c_str(), name, block.data(), entry + 1, capacity);
}

// Entry `entry` as a user preset; false when it is none.
bool ApplyUserPreset(FilterContext& context, ControlManager* manager, int32_t entry) {
    SettingsBytes block{};
    if (ReadUserEntry(context, manager, entry, block) != pf::kRegistryOk) {
        if (!manager) return false;
        RefillAfterValueGone(*manager);
        return true;
    }
    if (ValidateBlock(block.data(), context.formatByte)) {
        context.settings = block;
        PushIntoControls(context, manager);
        RefreshPreview(manager);
    } else {
        pf::ShowMessageBox(MessageOwner(manager), kInvalidPresetText, kPresetErrorCaption,
                           pf::MessageBoxStyle::Error);
    }
    SelectApplied(manager, entry);
    return true;
}

void ApplyBuiltInPreset(FilterContext& context, ControlManager& manager, int32_t entry,
                        const std::string& resourceName) {
    SelectEntry(*manager.host, entry);
    SettingsBytes block{};
    if (LoadBuiltInPresetBlock(resourceName, block.data(), context.formatByte)) {
        context.settings = block;
        PushIntoControls(context, &manager);
        SelectApplied(&manager, entry);
        RefreshPreview(&manager);
    }
    // The controls hold the preset now; the next preview render collects the
    // block from them again.
    std::fill_n(context.settings.begin(), context.settingsLength, uint8_t(0));
}

void DeleteUserPreset(FilterContext& context, ControlManager& manager, const std::string& name) {
    std::vector<char> valueName(name.begin(), name.end());
    valueName.push_back('\0');
    uint8_t unused[kSettingsLength] = {};
    if (ReadRegistryValue(context.registryKey.c_str(), valueName.data(), unused, kDeleteValueByName,
                          uint32_t(context.settingsLength)) != pf::kRegistryOk) {
        pf::ShowMessageBox(manager.host->window, kMissingPresetText, kPresetErrorCaption,
                           pf::MessageBoxStyle::Error);
        return;
    }
    FillPresetList(manager, manager.host->presetsComboId);
    ApplyPreset(context, &manager, 0);
}

void SaveUserPreset(FilterContext& context, ControlManager& manager, std::string name) {
    if (context.settingsLength <= kRevisionOffset) return;
    const bool marked = name.back() == kMarkedNameSuffix;
    if (marked) name.pop_back();
    const std::string valueName = StripPresetName(name);
    // A name of blanks or a lone prefix would name the key's unnamed value.
    if (valueName.empty()) return;

    uint8_t* block = context.settings.data();
    // The controls are the master copy while the dialog is open; after a
    // built-in preset the block itself is cleared until the next render.
    if (context.renderer)
        CollectSettings(*manager.host, context.renderer->params, block, context.revisionByte);
    uint8_t& last = block[context.settingsLength - 1];
    last = marked ? uint8_t(last | kUserPresetMarker) : uint8_t(last & ~kUserPresetMarker);
    block[kFormatOffset] = context.formatByte;
    block[kRevisionOffset] = context.revisionByte;
    StoreChecksum(block, context.settingsLength);
    WriteRegistryValue(valueName.c_str(), context.registryKey.c_str(), block,
                       uint32_t(context.settingsLength), false);

    const ControlHost& host = *manager.host;
    FillPresetList(manager, host.presetsComboId);
    const intptr_t found =
        FindEntry(host, -1, PrefixName(valueName, marked ? kMarkedPresetPrefix : kValidPresetPrefix));
    manager.selectedPreset = int32_t(found);
    SelectEntry(host, found);
}

// The last entry: the save-preset dialog, then the save or delete it asked for.
void RunSaveDialog(FilterContext& context, ControlManager& manager) {
    ControlHost& host = *manager.host;
    SelectEntry(host, manager.selectedPreset);
    // The entry shown again is the name offered for saving, whole: a longer
    // name than a user may type must still reach its own value.
    const std::string offered = EntryText(host, manager.selectedPreset).value_or(std::string());
    SavePresetDecision decision;
    const intptr_t result = RunSavePresetDialog(host, offered, context.registryKey,
                                                uint32_t(context.settingsLength), decision);
    if (result != 0 || decision.presetName.empty()) return;
    if (decision.deleteRequested)
        DeleteUserPreset(context, manager, decision.presetName);
    else
        SaveUserPreset(context, manager, decision.presetName);
}

}  // namespace

void FillPresetList(ControlManager& manager, int32_t listId) {
    ControlHost& host = *manager.host;
    manager.presetEntryCount = 0;
    manager.userPresetNames.clear();
    const bool firstFilling = listId != host.presetsComboId;
    host.presetsComboId = listId;
    SendToList(host, msg::kComboResetContent, 0, 0);

    if (const FilterContext* context = host.context) {
        for (const StoredPreset& preset :
             ReadRegistryPresets(context->registryKey, uint32_t(context->settingsLength))) {
            AddEntry(host, UserPresetListText(preset, context->formatByte));
            manager.userPresetNames.push_back(preset.name);
            ++manager.presetEntryCount;
        }
    }
    for (const std::string& name : BuiltInPresetNames()) {
        AddEntry(host, DisplayName(name));
        ++manager.presetEntryCount;
    }
    AddEntry(host, kSavePresetEntry);
    SelectEntry(host, 0);
    ClickButtonBesideList(host);
    if (!firstFilling) return;
    if (host.context && host.context->scriptedSettings)
        OpenOnScriptedSettings(*host.context, manager);
    else
        SelectPresetByName(manager, kLastUsedEntry);
}

void SelectPresetByName(ControlManager& manager, const std::string& text) {
    const ControlHost& host = *manager.host;
    // Searching after entry 0 covers the whole list, entry 0 last.
    intptr_t entry = FindEntry(host, 0, text);
    if (entry == pf::kComboError) entry = 0;
    SelectEntry(host, entry);
    if (host.context) ApplyPreset(*host.context, &manager, int32_t(entry));
}

int32_t ApplyPreset(FilterContext& context, ControlManager* manager, int32_t entry) {
    if (entry == -1) {
        entry = EntryCount(manager) - kUnselectedPresetFromEnd;
    }
    // Index 0 and -1 of the registry helper read and delete by name: no
    // entry may reach them.
    if (entry < 0) entry = 0;

    // With a list, only its user entries are user presets.
    const bool userEntry = !manager || entry < UserEntryCount(manager);
    if (!userEntry || !ApplyUserPreset(context, manager, entry)) {
        if (!manager) return 0;  // built-in presets are reached only through the list
        // An index the list does not have names nothing to apply.
        if (const std::optional<std::string> text = EntryText(*manager->host, entry)) {
            const std::string resourceName = ResourceName(*text);
            if (pf::FindModuleResource(pf::ResourceId::Number(kPresetResourceType),
                                       pf::ResourceId::Text(resourceName)))
                ApplyBuiltInPreset(context, *manager, entry, resourceName);
            else
                RunSaveDialog(context, *manager);
        }
    }
    if (manager) ClickButtonBesideList(*manager->host);
    return 1;
}

}  // namespace orlo
