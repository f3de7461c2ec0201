// What the subcommands share: the module and its entry and the settings block
// the options name (from the host library), the store the module keeps.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/abi/filter_interface.h"
#include "hosts/common/block_options.h"
#include "hosts/common/block_sources.h"
#include "hosts/common/module_entry.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/common/plugin_module.h"
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

// The module's registry file, where the module keeps its registry in one;
// none with --fresh.
std::optional<std::filesystem::path> RegistryFileOf(const ModuleOptions& options);

// A note for the user on standard error: one line, after the orlo3d prefix.
void PrintNote(const std::string& text);

}  // namespace orlo::cli
