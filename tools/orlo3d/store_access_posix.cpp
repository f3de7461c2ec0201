// On Linux the store is the headless module's settings store, opened here with
// the same headless registry the module uses.
#include "platform/headless/headless_registry.h"
#include "tools/orlo3d/settings_store.h"
#include "tools/orlo3d/store_values.h"

namespace orlo::cli {

StoreAccess::StoreAccess(const std::optional<std::filesystem::path>& registryFile) {
    OpenStoreForWriting(registryFile);
}

StoreAccess::~StoreAccess() { platform::headless::ResetRegistry(); }

}  // namespace orlo::cli
