// The headless module keeps its registry in a settings store and can always
// write the machine root there, so its settings key is the machine's. This
// host reads the store with the same headless registry the module uses,
// opening the key without creating anything, so the store is never written.
#include "host/registry_access.h"
#include "platform/headless/headless_registry.h"
#include "platform/registry.h"
#include "hosts/common/registry_presets.h"
#include "hosts/common/settings_store.h"

namespace orlo::hosts {

namespace pf = platform;

RegistryPresets ReadRegistryPresets(const std::optional<std::filesystem::path>& registryFile) {
    RegistryPresets result{pf::RegistryRootName(pf::RegistryRoot::LocalMachine), {}};
    OpenStoreForReading(registryFile);
    {
        pf::RegistryKey key;
        if (key.Open(pf::RegistryRoot::LocalMachine, kSettingsRegistryKey) == pf::kRegistryOk) {
            result.presets = ReadUserPresets([&key](char* name, uint8_t* block, int position, uint32_t capacity) {
                uint32_t size = capacity;
                return key.EnumValue(uint32_t(position - 1), name, capacity, block, &size);
            });
        }
    }
    pf::headless::ResetRegistry();  // detached from the file again
    return result;
}

}  // namespace orlo::hosts
