// The settings block a host's options name: a preset (of the module or the
// store), a block file, hex digits or JSON, then single-field edits.
#pragma once

#include <functional>
#include <optional>

#include "hosts/common/block_options.h"
#include "hosts/common/host_options.h"
#include "hosts/common/plugin_module.h"

namespace orlo::hosts {

bool HasSource(const BlockOptions& options);
// Everything that needs no module is checked before anything is loaded.
void CheckBlockOptions(const BlockOptions& options);
// The block of the options; `module` is opened only when a preset needs it.
std::optional<Block> ResolveBlock(const BlockOptions& options, const ModuleOptions& moduleOptions,
                                  const std::function<PluginModule&()>& module);

}  // namespace orlo::hosts
