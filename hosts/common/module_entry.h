// The filter entry of a loaded module, named by its PiPL for this platform.
#pragma once

#include "host/abi/filter_interface.h"
#include "hosts/common/plugin_module.h"

namespace orlo::hosts {

// Throws CliError naming the module when it is no filter this host can call.
abi::PluginEntryProc FindFilterEntry(const PluginModule& module);

}  // namespace orlo::hosts
