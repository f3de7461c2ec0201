/*
 * Opens the plug-in module and walks from its PiPL resource to a callable entry. Each step of
 * FindEntry needs the result of the one before: the resource bytes, the parsed properties, the
 * entry name for this platform, then the exported symbol. The first step that fails throws with
 * the module's path in front.
 */
#include "hosts/common/module_entry.h"

#include <string>

#include "hosts/common/host_error.h"
#include "hosts/common/module_location.h"
#include "hosts/common/pipl.h"
#include "hosts/common/utf8_path.h"

namespace orlo::hosts {
namespace {

const std::string kPiplType = "PIPL";

// Resource numbers are spelled "#n", as Windows takes them in place of a name.
std::string NumberedResource(uint16_t number) {
    std::string name = "#";
    name += std::to_string(number);
    return name;
}

}  // namespace

std::unique_ptr<PluginModule> OpenModule(const ModuleOptions& options) {
    // An empty option means the default place; a given path is used as it stands, without a search
    // elsewhere.
    const std::filesystem::path path =
        options.plugin.empty() ? DefaultModulePath() : Utf8Path(options.plugin);
    return std::make_unique<PluginModule>(path);
}

abi::PluginEntryProc FindEntry(const PluginModule& module) {
    const std::string where = module.Path().string();
    const auto bytes = module.ResourceBytes(kPiplType, NumberedResource(kPiplResourceId));
    if (!bytes) throw HostError(where + ": the module has no PiPL resource");
    const auto properties = ParsePipl(*bytes);
    if (!properties) throw HostError(where + ": the module's PiPL resource is malformed");
    if (!IsFilterPlugin(*properties)) throw HostError(where + ": the module is not a filter plug-in");
    // A module may be a proper filter and still name no entry under this platform's keys, hence
    // the separate message.
    const auto name = FindEntryName(*properties, EntryArchitectureKeys());
    if (!name) throw HostError(where + ": the PiPL names no entry for this platform");
    void* entry = module.Symbol(*name);
    if (!entry) throw HostError(where + ": the module does not export its entry '" + *name + "'");
    return reinterpret_cast<abi::PluginEntryProc>(entry);
}

}  // namespace orlo::hosts
