// Where the plug-in's settings live for orlo3d: on Linux the settings store
// orlo3d names (an SQLite file, checked before anything runs), on Windows the
// system registry.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/common/host_options.h"

namespace orlo::hosts {

class PluginModule;

// The store of these options; none where the system registry serves, or
// when no home folder is known.
std::optional<std::filesystem::path> SettingsStorePath(const ModuleOptions& options);

// Attaches the module to its store for a run that may save settings, creating
// a store that does not exist yet. A store that can be read but not written
// (a read-only folder or mount, a full disk) is attached for reading: the run
// stores nothing, and the note returned says so and why. Throws HostError
// naming the file and what is wrong with it; the file is then untouched.
std::optional<std::string> AttachSettingsStore(const PluginModule& module, const ModuleOptions& options);

// After the run: throws HostError when a change the plug-in made was not saved.
void CheckSettingsSaved(const PluginModule& module, const ModuleOptions& options);

// This process's own registry reads the store (none: an empty registry),
// creating nothing. Throws HostError as AttachSettingsStore does.
void OpenStoreForReading(const std::optional<std::filesystem::path>& store);

// The same for a host that writes values itself, creating a store that does
// not exist yet.
void OpenStoreForWriting(const std::optional<std::filesystem::path>& store);

// One value for a key of the plug-in, below the root the plug-in writes.
struct PluginValue {
    std::string key;  // kSettingsRegistryKey or kVendorRegistryKey
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

// Writes the values where the plug-in reads them, all of them or (on a
// failure, which throws HostError) none; returns where they went.
std::string StorePluginValues(const ModuleOptions& options, std::span<const PluginValue> values);

}  // namespace orlo::hosts
