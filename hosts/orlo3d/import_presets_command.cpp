// orlo3d import-presets: a registry script of presets into the plug-in's settings.
#include <iostream>

#include "hosts/common/import_presets.h"
#include "hosts/orlo3d/commands.h"

namespace orlo::cli {

int RunImportPresets(const ModuleOptions& module, const std::string& file) {
    const ImportedValues imported = ImportRegistryScript(module, file);
    std::cout << "imported " << imported.values << (imported.values == 1 ? " value" : " values") << " into "
              << imported.where << '\n';
    return kExitOk;
}

}  // namespace orlo::cli
