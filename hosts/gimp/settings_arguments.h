// The procedure's preset and settings arguments as a settings block: a preset
// by the name `orlo3d presets` lists, or a block in hex or as the JSON `orlo3d
// decode` prints; neither: none, and the module takes "Last Used" or its
// first preset, as it does for orlo3d.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "hosts/common/descriptor_procs.h"
#include "hosts/common/plugin_module.h"

namespace orlo::gimp {

// Throws HostError for an unknown preset, a block that is not valid, or both given.
std::optional<hosts::Block> SettingsOfArguments(const hosts::PluginModule& module,
                                                const std::optional<std::filesystem::path>& store,
                                                const std::string& preset, const std::string& settings);

}  // namespace orlo::gimp
