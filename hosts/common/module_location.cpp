#include "hosts/common/module_location.h"

#include "hosts/common/plugin_module.h"

namespace orlo::hosts {

std::filesystem::path DefaultModulePath() {
    const std::filesystem::path beside = ExecutableDirectory() / DefaultPluginFileName();
    std::error_code error;
    if (std::filesystem::exists(beside, error)) return beside;
#ifdef ORLO_INSTALLED_MODULE_DIR
    const std::filesystem::path installed = std::filesystem::path(ORLO_INSTALLED_MODULE_DIR) / DefaultPluginFileName();
    if (std::filesystem::exists(installed, error)) return installed;
#endif
    return beside;
}

}  // namespace orlo::hosts
