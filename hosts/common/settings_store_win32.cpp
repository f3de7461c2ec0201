// On Windows the plug-in keeps its settings in the system registry, on the
// root it may write; orlo3d has no store to check and writes imports there.
#include "host/registry_access.h"
#include "platform/registry.h"
#include "hosts/common/host_error.h"
#include "hosts/common/settings_store.h"

namespace orlo::hosts {

std::optional<std::filesystem::path> SettingsStorePath(const ModuleOptions&) { return std::nullopt; }

std::optional<std::string> AttachSettingsStore(const PluginModule&, const ModuleOptions&) { return std::nullopt; }

void CheckSettingsSaved(const PluginModule&, const ModuleOptions&) {}

void OpenStoreForReading(const std::optional<std::filesystem::path>&) {}

void OpenStoreForWriting(const std::optional<std::filesystem::path>&) {}

// Value by value: the system registry has no transaction to offer, so the
// script was read whole before the first write.
std::string StorePluginValues(const ModuleOptions&, std::span<const PluginValue> values) {
    const platform::RegistryRoot root = SettingsRegistryRoot();
    for (const PluginValue& value : values) {
        platform::RegistryKey key;
        long result = key.Create(root, value.key.c_str());
        if (result == platform::kRegistryOk) {
            result = key.SetValue(value.name.c_str(), platform::RegistryValueType(value.type), value.data.data(),
                                  uint32_t(value.data.size()));
        }
        if (result != platform::kRegistryOk) {
            throw HostError(std::string(platform::RegistryRootName(root)) + "\\" + value.key + ": \"" + value.name +
                           "\" could not be written (error " + std::to_string(result) + ")");
        }
    }
    return std::string("the registry (") + platform::RegistryRootName(root) + ")";
}

}  // namespace orlo::hosts
