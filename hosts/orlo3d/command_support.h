// What the subcommands share: the module and its entry, the store it keeps,
// and the settings block the options name.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/abi/filter_interface.h"
#include "hosts/common/block_options.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/common/plugin_module.h"
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

// The module's registry file, where the module keeps its registry in one;
// none with --fresh.
std::optional<std::filesystem::path> RegistryFileOf(const ModuleOptions& options);
std::unique_ptr<PluginModule> OpenModule(const ModuleOptions& options);
abi::PluginEntryProc FindEntry(const PluginModule& module);

bool HasSource(const BlockOptions& options);
// Everything that needs no module is checked before anything is loaded.
void CheckBlockOptions(const BlockOptions& options);
// The block of the options; `module` is opened only when a preset needs it.
std::optional<Block> ResolveBlock(const BlockOptions& options, const ModuleOptions& moduleOptions,
                                  const std::function<PluginModule&()>& module);

// One note for each --set of a setting the render does not use.
std::vector<std::string> UnrenderedSettingNotes(const BlockOptions& options);

// A note for the user on standard error: one line, after the orlo3d prefix.
void PrintNote(const std::string& text);

}  // namespace orlo::cli
