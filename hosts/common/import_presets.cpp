/*
 * Reads a registry script whole, picks out the values that belong to the plug-in and hands them to
 * the settings store. A key path is matched by stripping its root and the 32-bit view's prefix,
 * without regard to letter case, and both the name check and the selection rely on that one match.
 * Reading, parsing and the name check come before the single store call, so a script that fails
 * one of them changes nothing. An earlier registry file beside the default store goes through the
 * same import, with a refusal reduced to a note.
 */
#include "hosts/common/import_presets.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "host/registry_access.h"
#include "presets/preset_names.h"
#include "hosts/common/host_error.h"
#include "hosts/common/plugin_module.h"
#include "hosts/common/utf8_path.h"

namespace orlo::hosts {
namespace {

// Far above any export of presets; a bigger file is not one.
constexpr std::uintmax_t kLargestScript = 64u << 20;

constexpr std::string_view kRoots[] = {"HKEY_LOCAL_MACHINE\\", "HKEY_CURRENT_USER\\"};
// A 32-bit module on 64-bit Windows writes the machine root through this.
constexpr std::string_view kWow64Prefix = "Software\\WOW6432Node\\";

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, 'Q' (81) to 'q' (113); the bytes of UTF-8 sequences must match
        // exactly, whatever the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool StartsNoCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && SameNoCase(text.substr(0, start.size()), start);
}

// The plug-in's name for the key of `path`, or nothing when it is not one of its own.
const char* PluginKeyOf(std::string_view path) {
    bool rooted = false;
    for (std::string_view root : kRoots) {
        if (StartsNoCase(path, root)) {
            path.remove_prefix(root.size());
            rooted = true;
            break;
        }
    }
    if (!rooted) return nullptr;
    std::string below(path);
    // The prefix is looked for after the root is gone, so
    // HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\X becomes Software\X and compares like a path from
    // the 64-bit view.
    if (StartsNoCase(below, kWow64Prefix)) below = "Software\\" + below.substr(kWow64Prefix.size());
    for (const char* key : {kSettingsRegistryKey, kVendorRegistryKey}) {
        // The whole remainder must match, so a subkey of a plug-in key does not count. The
        // constant is returned instead of the script's spelling, which lets callers compare
        // pointers and store under one name.
        if (SameNoCase(below, key)) return key;
    }
    return nullptr;
}

std::vector<uint8_t> ReadWholeFile(const std::string& file) {
    const std::filesystem::path path = Utf8Path(file);
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw HostError(file + ": is a folder, not a registry script");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size that cannot be had is let through, since a missing file, for one, is reported with
    // its reason by the open below. Exactly 64 MiB still passes.
    if (!error && size > kLargestScript) throw HostError(file + ": too large for a registry script of presets");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError(file + ": cannot be read: " + std::strerror(errno));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw HostError(file + ": cannot be read: " + std::strerror(errno));
    return bytes;
}

}  // namespace

PluginValueSelection SelectPluginValues(std::span<const ScriptKey> keys) {
    PluginValueSelection selection;
    for (const ScriptKey& key : keys) {
        const char* pluginKey = PluginKeyOf(key.path);
        if (!pluginKey) {
            selection.skipped.push_back("line " + std::to_string(key.line) + ": [" + key.path + "]");
            continue;
        }
        // Set even for a key without values, so a script with an empty plug-in key imports zero
        // values and is not an error.
        selection.pluginKeyFound = true;
        for (const ScriptValue& value : key.values)
            selection.values.push_back({pluginKey, value.name, value.type, value.data});
    }
    return selection;
}

// The whole script or nothing; throws HostError saying where and why.
ImportedValues ImportRegistryScript(const ModuleOptions& module, const std::string& file) {
    const std::vector<uint8_t> bytes = ReadWholeFile(file);
    const RegistryScriptReading reading = ReadRegistryScript(bytes);
    if (reading.error) {
        throw HostError(file + ":" + std::to_string(reading.error->line) + ": " + reading.error->reason +
                       "; nothing imported");
    }
    for (const ScriptKey& key : reading.keys) {
        // The null result for another program's key differs from the constant too, so such keys
        // are passed over here and end up among the skipped ones below.
        if (PluginKeyOf(key.path) != kSettingsRegistryKey) continue;  // the vendor key holds no presets
        for (const ScriptValue& value : key.values) {
            if (PresetNameFits(value.name)) continue;
            throw HostError(file + ":" + std::to_string(value.line) + ": the preset name '" + value.name + "' has " +
                           std::to_string(value.name.size()) + " characters; the plug-in's list takes at most " +
                           std::to_string(kLongestPresetName) + "; nothing imported");
        }
    }
    const PluginValueSelection selection = SelectPluginValues(reading.keys);
    if (!selection.pluginKeyFound) {
        throw HostError(file + ": holds no key of the plug-in (" + std::string(kSettingsRegistryKey) +
                       "); nothing imported");
    }
    // The one step that writes. It has to stay after the checks above, or a script refused halfway
    // would leave some of its values behind.
    const std::string where = StorePluginValues(module, selection.values);
    for (const std::string& note : selection.skipped) {
        std::fprintf(stderr, "orlo3d: note: %s: %s skipped: not a key of the plug-in\n", file.c_str(), note.c_str());
    }
    return {selection.values.size(), where};
}

void AdoptEarlierRegistryFile(const std::filesystem::path& store) {
    const std::optional<std::filesystem::path> defaultStore = DefaultRegistryFile();
    if (!defaultStore || store != *defaultStore) return;
    const std::filesystem::path earlier = store.parent_path() / "registry.reg";
    std::error_code error;
    // A store that exists ends the matter, so settings changed since are not overwritten by the
    // old script on a later run.
    if (std::filesystem::exists(store, error) || !std::filesystem::is_regular_file(earlier, error)) return;
    ModuleOptions options;
    options.registry = store.string();
    // A HostError becomes a note, so an old script that is refused does not stop the host from
    // starting.
    try {
        const ImportedValues imported = ImportRegistryScript(options, earlier.string());
        std::fprintf(stderr, "orlo3d: note: the settings of %s (%zu values) now live in %s\n",
                     earlier.string().c_str(), imported.values, store.string().c_str());
    } catch (const HostError& failure) {
        std::fprintf(stderr, "orlo3d: note: %s; its settings stay there until orlo3d import-presets reads them\n",
                     failure.what());
    }
}

}  // namespace orlo::hosts
