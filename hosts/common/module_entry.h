// Loading the module and finding its entry, as a host of the filter
// interface does: the module named by the options (else the one beside the
// executable), its PiPL resource, and the entry it names for this platform.
#pragma once

#include <memory>

#include "host/abi/filter_interface.h"
#include "hosts/common/host_options.h"
#include "hosts/common/plugin_module.h"

namespace orlo::hosts {

std::unique_ptr<PluginModule> OpenModule(const ModuleOptions& options);
// Throws HostError saying why a module is not a filter plug-in with an entry
// for this platform.
abi::PluginEntryProc FindEntry(const PluginModule& module);

}  // namespace orlo::hosts
