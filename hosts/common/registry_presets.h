// The user presets of the plug-in's registry, read as its preset list reads
// them: from the registry file of the headless module on Linux, from the
// system registry on Windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "presets/user_presets.h"

namespace orlo::hosts {

struct RegistryPresets {
    std::string rootName;  // the root the plug-in keeps them under, as a registry script names it
    std::vector<StoredPreset> presets;
};

// registryFile: where the headless module keeps its registry (none: an empty
// registry); ignored where the system registry serves.
RegistryPresets ReadRegistryPresets(const std::optional<std::filesystem::path>& registryFile);

}  // namespace orlo::hosts
