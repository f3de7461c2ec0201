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

// The number of user and built-in entries of the last filling; the entry that
// saves a user preset is not counted.
int32_t g_entryCount = 0;
// The registry value names of the user entries, in list order. The list
// stops at the first value it cannot read; the values after it are in the
// registry but not in the list, and the entries there are built-in presets.
// Entries are looked up by these names: another host process may add or remove
// values while the list is open, which moves every position after them.
std::vector<std::string> g_userEntryNames;

int32_t UserEntryCount() { return int32_t(g_userEntryNames.size()); }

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

pf::WindowHandle MessageOwner(const FilterContext& context) {
    return context.manager ? context.manager->host->window : 0;
}

// The context's block into the renderer and the dialog's controls.
void PushIntoControls(FilterContext& context) {
    if (!context.renderer || !context.fieldTable) return;
    context.renderer->params = DecodeSettings(context.settings.data(), context.fieldTable);
    if (context.manager) PushSettings(*context.manager->host, context.renderer->params, context.fieldTable);
}

void RefreshPreview(FilterContext& context) {
    PreviewControl* pane = context.previewPane;
    if (!pane || !pane->sourceLoaded) return;
    pane->renderOnNextPaint = true;
    if (context.manager) pf::PostWindowMessage(context.manager->host->window, msg::kPaint, 0, 0);
}

void SelectApplied(FilterContext& context, int32_t entry) {
    if (!context.manager) return;
    SelectEntry(*context.manager->host, entry);
    context.manager->selectedPreset = entry;
}

// A replayed action's dialog opens on the action's settings, which no entry
// of the list holds: none is selected, and the save dialog offers no name.
void OpenOnScriptedSettings(FilterContext& context) {
    PushIntoControls(context);
    RefreshPreview(context);
    SelectApplied(context, -1);
}

// The value of a user entry of the list went away since the list was filled:
// the list shows the registry as it is now, on the entry applied last when it
// is still there, and nothing is applied.
void RefillAfterValueGone(FilterContext& context) {
    ControlManager& manager = *context.manager;
    const ControlHost& host = *manager.host;
    const std::optional<std::string> applied = EntryText(host, manager.selectedPreset);
    FillPresetList(manager, host.presetsComboId);
    const intptr_t found = applied ? FindEntry(host, -1, *applied) : pf::kComboError;
    SelectApplied(context, found == pf::kComboError ? -1 : int32_t(found));
}

// Reads the value a user entry stands for: with a list, by the entry's name;
// without one, by its position among the values.
long ReadUserEntry(const FilterContext& context, int32_t entry, SettingsBytes& block) {
    const uint32_t capacity = uint32_t(context.settingsLength);
    if (context.manager) {
        const std::string& entryName = g_userEntryNames[size_t(entry)];
        std::vector<char> name(entryName.begin(), entryName.end());
        name.push_back('\0');
        return ReadRegistryValue(context.registryKey.c_str(), name.data(), block.data(), kReadValueByName,
                                 capacity);
    }
    char name[kSettingsLength + 1] = {};
    return ReadRegistryValue(context.registryKey.c_str(), name, block.data(), entry + 1, capacity);
}

// Entry `entry` as a user preset; false when it is none.
bool ApplyUserPreset(FilterContext& context, int32_t entry) {
    SettingsBytes block{};
    if (ReadUserEntry(context, entry, block) != pf::kRegistryOk) {
        if (!context.manager) return false;
        RefillAfterValueGone(context);
        return true;
    }
    if (ValidateBlock(block.data(), context.formatByte)) {
        context.settings = block;
        PushIntoControls(context);
        RefreshPreview(context);
    } else {
        pf::ShowMessageBox(MessageOwner(context), kInvalidPresetText, kPresetErrorCaption,
                           pf::MessageBoxStyle::Error);
    }
    SelectApplied(context, entry);
    return true;
}

void ApplyBuiltInPreset(FilterContext& context, int32_t entry, const std::string& resourceName) {
    SelectEntry(*context.manager->host, entry);
    SettingsBytes block{};
    if (LoadBuiltInPresetBlock(resourceName, block.data(), context.formatByte)) {
        context.settings = block;
        PushIntoControls(context);
        SelectApplied(context, entry);
        RefreshPreview(context);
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
    ApplyPreset(context, 0);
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
    if (context.renderer && context.fieldTable)
        CollectSettings(*manager.host, context.renderer->params, block, context.revisionByte,
                        context.fieldTable);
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
    g_entryCount = 0;
    g_userEntryNames.clear();
    const bool firstFilling = listId != host.presetsComboId;
    host.presetsComboId = listId;
    SendToList(host, msg::kComboResetContent, 0, 0);

    if (const FilterContext* context = host.context) {
        for (const StoredPreset& preset :
             ReadRegistryPresets(context->registryKey, uint32_t(context->settingsLength))) {
            AddEntry(host, UserPresetListText(preset, context->formatByte));
            g_userEntryNames.push_back(preset.name);
            ++g_entryCount;
        }
    }
    for (const std::string& name : BuiltInPresetNames()) {
        AddEntry(host, DisplayName(name));
        ++g_entryCount;
    }
    AddEntry(host, kSavePresetEntry);
    SelectEntry(host, 0);
    ClickButtonBesideList(host);
    if (!firstFilling) return;
    if (host.context && host.context->scriptedSettings)
        OpenOnScriptedSettings(*host.context);
    else
        SelectPresetByName(manager, kLastUsedEntry);
}

void SelectPresetByName(ControlManager& manager, const std::string& text) {
    const ControlHost& host = *manager.host;
    // Searching after entry 0 covers the whole list, entry 0 last.
    intptr_t entry = FindEntry(host, 0, text);
    if (entry == pf::kComboError) entry = 0;
    SelectEntry(host, entry);
    if (host.context) ApplyPreset(*host.context, int32_t(entry));
}

int32_t ApplyPreset(FilterContext& context, int32_t entry) {
    if (entry == -1) {
        entry = g_entryCount - context.presetListOffset;
        if (entry < 0) entry = g_entryCount - 2;
    }
    // Index 0 and -1 of the registry helper read and delete by name: no
    // entry may reach them.
    if (entry < 0) entry = 0;

    // With a list, only its user entries are user presets.
    const bool userEntry = !context.manager || entry < UserEntryCount();
    if (!userEntry || !ApplyUserPreset(context, entry)) {
        if (!context.manager) return 0;  // built-in presets are reached only through the list
        ControlManager& manager = *context.manager;
        // An index the list does not have names nothing to apply.
        if (const std::optional<std::string> text = EntryText(*manager.host, entry)) {
            const std::string resourceName = ResourceName(*text);
            if (pf::FindModuleResource(pf::ResourceId::Number(kPresetResourceType),
                                       pf::ResourceId::Text(resourceName)))
                ApplyBuiltInPreset(context, entry, resourceName);
            else
                RunSaveDialog(context, manager);
        }
    }
    if (context.manager) ClickButtonBesideList(*context.manager->host);
    return 1;
}

}  // namespace orlo
