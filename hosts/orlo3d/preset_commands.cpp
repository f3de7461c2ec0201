// `orlo3d save-preset NAME` and `orlo3d delete-preset NAME`: the user presets
// of the plug-in's store, written as the dialog's save and delete write them.
#include "host/registry_access.h"
#include "presets/preset_names.h"
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/command_support.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/common/store_values.h"

namespace orlo::cli {

int RunSavePreset(const ModuleOptions& moduleOptions, const BlockOptions& blockOptions, const std::string& name) {
    // Refused before the block is resolved or the store opened, so nothing is touched.
    if (moduleOptions.fresh) throw HostError("save-preset stores a preset: it cannot run with --fresh");
    CheckBlockOptions(blockOptions);
    // The result of ResolveBlock is dereferenced below without a test, and RunRender shows that it
    // can be empty.
    if (!HasSource(blockOptions)) {
        throw HostError("save-preset needs the settings to save: --preset, --settings, --hex or --json");
    }
    // Declared outside the callback so that the reference it returns stays valid; the module is
    // opened on the first request and reused on later ones.
    std::unique_ptr<PluginModule> module;
    const Block block = *ResolveBlock(blockOptions, moduleOptions, [&]() -> PluginModule& {
        if (!module) module = OpenModule(moduleOptions);
        return *module;
    });
    const StoreAccess store(RegistryFileOf(moduleOptions));
    SaveUserPreset(store, name, block);
    // Printed after the save, so that a save that throws leaves its error without these notes.
    for (const std::string& note : UnrenderedSettingNotes(blockOptions)) PrintNote(note);
    return kExitOk;
}

int RunDeletePreset(const ModuleOptions& moduleOptions, const std::string& name) {
    if (moduleOptions.fresh) throw HostError("delete-preset changes the store: it cannot run with --fresh");
    // The reserved-name test and the deletion both use the stripped name, while the error below
    // quotes the name as typed.
    const std::string valueName = StripPresetName(name);
    if (valueName == kLastUsedValueName) {
        throw HostError("delete-preset: \"Last Used\" is the plug-in's own, not a user preset");
    }
    const StoreAccess store(RegistryFileOf(moduleOptions));
    // The empty name is tested first, so Delete is never called with it.
    if (valueName.empty() || !store.Delete(valueName)) {
        throw HostError("delete-preset: no user preset named '" + name + "' (orlo3d presets lists them)");
    }
    return kExitOk;
}

}  // namespace orlo::cli
