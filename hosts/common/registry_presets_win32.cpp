// On Windows the plug-in keeps its presets in the system registry; this host
// runs in the same kind of process and reads them with the plug-in's own
// helpers, on the root the plug-in would choose.
#include "host/registry_access.h"
#include "presets/registry_presets.h"
#include "hosts/common/registry_presets.h"

namespace orlo::hosts {

RegistryPresets ReadRegistryPresets(const std::optional<std::filesystem::path>&) {
    return RegistryPresets{platform::RegistryRootName(SettingsRegistryRoot()),
                           orlo::ReadRegistryPresets(kSettingsRegistryKey)};
}

}  // namespace orlo::hosts
