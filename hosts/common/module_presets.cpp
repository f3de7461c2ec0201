/*
 * Lists, finds and compares presets from two sources: the user presets already read from the
 * registry and the built-in ones held as module resources. Both end up as a settings block that is
 * validated before it is used. Loading by name throws on a bad block, while the search for a
 * preset that renders like a given block passes over bad ones and goes on.
 */
#include "hosts/common/module_presets.h"

#include <algorithm>
#include <cstring>

#include "host/registry_access.h"
#include "presets/preset_names.h"
#include "presets/user_presets.h"
#include "hosts/common/block_options.h"
#include "hosts/common/host_error.h"
#include "hosts/common/settings_values.h"

namespace orlo::hosts {
namespace {

const std::string kPresetResourceType = "#2000";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The preset list matches texts without regard to letter case.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::optional<ModulePreset> FindModulePreset(const std::vector<ModulePreset>& presets, std::string_view name) {
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const ModulePreset& preset) {
        // The display name is compared without regard to case, the resource name exactly, after
        // ResourceName has converted the given text.
        return SameText(preset.displayName, name) || preset.resourceName == ResourceName(name);
    });
    if (found == presets.end()) return std::nullopt;
    return *found;
}

std::string KnownNames(const std::vector<std::string>& names) {
    std::string known;
    for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
    return known.empty() ? "none" : known;
}

Block LoadFoundModulePreset(const PluginModule& module, const ModulePreset& found) {
    const auto bytes = module.ResourceBytes(kPresetResourceType, found.resourceName);
    // A longer resource is accepted, as only the leading block is copied; a shorter one must be
    // refused before the copy, which would read past its end.
    if (!bytes || bytes->size() < size_t(kSettingsLength)) {
        throw HostError("preset '" + found.displayName + "': the module's resource is not a settings block");
    }
    Block block{};
    std::memcpy(block.data(), bytes->data(), block.size());
    RequireValidBlock(block, "preset '" + found.displayName + "'");
    return block;
}

Block LoadUserPreset(const StoredPreset& preset) {
    Block block{};
    std::memcpy(block.data(), preset.block.data(), block.size());
    RequireValidBlock(block, "user preset '" + preset.name + "'");
    return block;
}

}  // namespace

std::vector<ModulePreset> ListModulePresets(const PluginModule& module) {
    std::vector<ModulePreset> presets;
    for (std::string& name : module.ResourceNames(kPresetResourceType)) {
        // The display name has to be made first, because the next line moves the resource name
        // away.
        std::string display = DisplayName(name);
        presets.push_back({std::move(name), std::move(display)});
    }
    return presets;
}

std::vector<std::string> ListPresetEntries(const PluginModule& module, const RegistryPresets& user) {
    std::vector<std::string> entries;
    for (const StoredPreset& preset : user.presets) entries.push_back(UserPresetListText(preset));
    for (const ModulePreset& preset : ListModulePresets(module)) entries.push_back(preset.displayName);
    return entries;
}

Block LoadPreset(const PluginModule& module, const RegistryPresets& user, std::string_view name) {
    // Three passes set the precedence: a user preset's list text, then a built-in preset, then a
    // bare user name. With a user preset and a built-in one both called "Mist", "Mist" gives the
    // built-in one and ">Mist" the user's, if that is its list text. The first match decides, so
    // an invalid block throws and no later pass is tried.
    for (const StoredPreset& preset : user.presets) {
        if (SameText(UserPresetListText(preset), name)) return LoadUserPreset(preset);
    }
    const std::vector<ModulePreset> builtIn = ListModulePresets(module);
    if (const std::optional<ModulePreset> found = FindModulePreset(builtIn, name))
        return LoadFoundModulePreset(module, *found);
    for (const StoredPreset& preset : user.presets) {
        if (SameText(preset.name, name)) return LoadUserPreset(preset);
    }
    throw HostError("unknown preset '" + std::string(name) + "' (presets: " +
                   KnownNames(ListPresetEntries(module, user)) + ")");
}

std::optional<std::string> PresetRenderingAs(const PluginModule& module, const RegistryPresets& user,
                                             const Block& block) {
    // Blocks are compared by the parameters they render with, not byte by byte, so two blocks that
    // differ elsewhere can still match.
    const Params wanted = RenderedParams(block);
    for (const StoredPreset& preset : user.presets) {
        Block stored{};
        std::memcpy(stored.data(), preset.block.data(), stored.size());
        // The last used settings are no named choice, and would otherwise match before a real
        // preset. Validation comes first so that RenderedParams sees only valid stored blocks.
        if (preset.name == kLastUsedValueName || !ValidateBlock(stored.data())) continue;
        if (RenderedParams(stored) == wanted) return preset.name;
    }
    for (const ModulePreset& preset : ListModulePresets(module)) {
        const auto bytes = module.ResourceBytes(kPresetResourceType, preset.resourceName);
        // A missing or short resource is no match here, so one bad preset does not hide those
        // after it.
        if (!bytes || bytes->size() < size_t(kSettingsLength)) continue;
        Block stored{};
        std::memcpy(stored.data(), bytes->data(), stored.size());
        if (ValidateBlock(stored.data()) && RenderedParams(stored) == wanted) return preset.displayName;
    }
    return std::nullopt;
}

}  // namespace orlo::hosts
