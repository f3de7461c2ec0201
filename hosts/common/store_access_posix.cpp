// On Linux the store is the headless module's settings store, opened here with
// the same headless registry the module uses.
#include "platform/headless/headless_registry.h"
#include "hosts/common/settings_store.h"
#include "hosts/common/store_values.h"

namespace orlo::hosts {

StoreAccess::StoreAccess(const std::optional<std::filesystem::path>& registryFile) {
    OpenStoreForWriting(registryFile);
}

StoreAccess::~StoreAccess() { platform::headless::ResetRegistry(); }

}  // namespace orlo::hosts
