// Any bytes as the registry script `orlo3d import-presets` reads: refused with
// one line that says where and why, or read whole. What it accepts goes the
// way of an import and an export: into the headless registry as the import
// stores it, out again as the preset list reads it and as export-presets
// writes it, and that export must import back to the same presets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/registry_access.h"
#include "platform/headless/headless_registry.h"
#include "platform/registry.h"
#include "presets/preset_export.h"
#include "presets/registry_script_reader.h"
#include "presets/user_presets.h"
#include "hosts/common/import_presets.h"

namespace {

using namespace orlo;
namespace hl = platform::headless;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

bool PrintsAsOneLine(const std::string& text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x20; });
}

bool SameNoCase(const std::string& a, const std::string& b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

// What the settings key holds after the import: one value per name (names
// differ by case only in the script's spelling), the last one written, in
// the order the names first came.
std::vector<hosts::PluginValue> SettingsKeyAfterImport(std::span<const hosts::PluginValue> values) {
    std::vector<hosts::PluginValue> held;
    for (const hosts::PluginValue& value : values) {
        if (value.key != kSettingsRegistryKey) continue;
        const auto same = std::find_if(held.begin(), held.end(),
                                       [&](const hosts::PluginValue& h) { return SameNoCase(h.name, value.name); });
        if (same == held.end()) {
            held.push_back(value);
        } else {
            same->type = value.type;
            same->data = value.data;
        }
    }
    return held;
}

// The presets as the preset list and export-presets read them: every value of
// the first kMostUserPresets but those that do not fit a settings-sized buffer.
std::vector<StoredPreset> ExpectedPresets(const std::vector<hosts::PluginValue>& held) {
    std::vector<StoredPreset> presets;
    for (size_t position = 0; position < held.size() && position < size_t(kMostUserPresets); ++position) {
        const hosts::PluginValue& value = held[position];
        if (value.name.size() + 1 > kSettingsLength || value.data.size() > kSettingsLength) continue;
        StoredPreset preset;
        preset.name = value.name;
        std::copy(value.data.begin(), value.data.end(), preset.block.begin());
        presets.push_back(preset);
    }
    return presets;
}

std::vector<StoredPreset> PresetsInRegistry() {
    std::vector<StoredPreset> presets;
    platform::RegistryKey key;
    if (key.Open(platform::RegistryRoot::LocalMachine, kSettingsRegistryKey) == platform::kRegistryOk) {
        presets = ReadUserPresets([&key](char* name, uint8_t* block, int position, uint32_t capacity) {
            uint32_t size = capacity;
            return key.EnumValue(uint32_t(position - 1), name, capacity, block, &size);
        });
    }
    return presets;
}

bool SamePresets(const std::vector<StoredPreset>& a, const std::vector<StoredPreset>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StoredPreset& x, const StoredPreset& y) {
        return x.name == y.name && x.block == y.block;
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RegistryScriptReading reading = ReadRegistryScript(std::span<const uint8_t>(data, size));
    if (reading.error) {
        Require(reading.keys.empty());
        Require(reading.error->line >= 1 && size_t(reading.error->line) <= size + 1);
        Require(PrintsAsOneLine(reading.error->reason));
        return 0;
    }
    for (const ScriptKey& key : reading.keys) {
        Require(!key.path.empty() && key.path.find('\0') == std::string::npos);
        for (const ScriptValue& value : key.values) {
            Require(value.name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        }
    }

    // The import: the plug-in's values into the registry, as the store keeps them.
    const hosts::PluginValueSelection selection = hosts::SelectPluginValues(reading.keys);
    std::vector<hl::StoreValue> rows;
    for (const hosts::PluginValue& value : selection.values) {
        rows.push_back({platform::RegistryRoot::LocalMachine, value.key, value.name, value.type, value.data});
    }
    hl::ResetRegistry();
    Require(hl::WriteRegistryValues(rows).empty());
    const std::vector<StoredPreset> presets = PresetsInRegistry();
    Require(SamePresets(presets, ExpectedPresets(SettingsKeyAfterImport(selection.values))));

    // The export of those presets, read back as import-presets reads it.
    const std::optional<std::string> script = FormatPresetExport(
        platform::RegistryRootName(platform::RegistryRoot::LocalMachine), kSettingsRegistryKey, presets);
    Require(script.has_value());  // no name the reader accepts holds a line break
    const RegistryScriptReading again =
        ReadRegistryScript(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(script->data()), script->size()));
    Require(!again.error);
    const hosts::PluginValueSelection back = hosts::SelectPluginValues(again.keys);
    Require(back.pluginKeyFound && back.skipped.empty());
    Require(back.values.size() == presets.size());
    for (size_t i = 0; i < presets.size(); ++i) {
        const hosts::PluginValue& value = back.values[i];
        Require(value.key == kSettingsRegistryKey && value.type == kScriptBinaryType);
        Require(value.name == presets[i].name);
        Require(std::equal(value.data.begin(), value.data.end(), presets[i].block.begin(), presets[i].block.end()));
    }
    return 0;
}
