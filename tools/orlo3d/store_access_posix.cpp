// On Linux the store is the headless module's registry file, opened here with
// the same headless registry the module uses.
#include "platform/headless/headless_registry.h"
#include "tools/orlo3d/store_values.h"

namespace orlo::cli {

StoreAccess::StoreAccess(const std::optional<std::filesystem::path>& registryFile) {
    if (registryFile) platform::headless::UseRegistryFile(registryFile->string());
}

StoreAccess::~StoreAccess() { platform::headless::ResetRegistry(); }

}  // namespace orlo::cli
