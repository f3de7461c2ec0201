// A registry script (as the dialog's Export writes it on Windows or Linux, or
// Windows' registry editor exports the plug-in's key) read whole into the
// plug-in's settings.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "presets/registry_script_reader.h"
#include "hosts/common/host_options.h"
#include "hosts/common/settings_store.h"

namespace orlo::hosts {

struct PluginValueSelection {
    std::vector<PluginValue> values;
    std::vector<std::string> skipped;  // one note per key of another program: "line 3: [KEY]"
    bool pluginKeyFound = false;
};

// The values of the script's keys that are the plug-in's, under either root
// (and the 32-bit view's WOW6432Node), in the order the script gives them.
PluginValueSelection SelectPluginValues(std::span<const ScriptKey> keys);

struct ImportedValues {
    size_t values = 0;
    std::string where;  // the store that took them
};

// The plug-in's values of the script into the module's store: all of them or,
// with a HostError saying where and why, none.
ImportedValues ImportRegistryScript(const ModuleOptions& module, const std::string& file);

// Earlier versions kept the Linux module's registry as a registry script,
// registry.reg, beside where the default store now lives. While that store
// does not exist yet, the script's settings are imported into it, once; the
// script itself is left as it is. Notes on stderr say what happened.
void AdoptEarlierRegistryFile(const std::filesystem::path& store);

}  // namespace orlo::hosts
