/*
 * Tries the executable's own directory first and the install places, when the build defines them,
 * after it.
 */
#include "hosts/common/module_location.h"

#include <array>

#include "hosts/common/plugin_module.h"

namespace orlo::hosts {

std::filesystem::path DefaultModulePath() {
    const std::filesystem::path beside = ExecutableDirectory() / DefaultPluginFileName();
    std::error_code error;
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::exists(beside, error)) return beside;
#if defined(ORLO_MODULE_DIR_FROM_EXECUTABLE) && defined(ORLO_INSTALLED_MODULE_DIR)
    // An installed tree moved as a whole, then the place it was installed to.
    const std::array<std::filesystem::path, 2> installed = {
        ExecutableDirectory() / ORLO_MODULE_DIR_FROM_EXECUTABLE / DefaultPluginFileName(),
        std::filesystem::path(ORLO_INSTALLED_MODULE_DIR) / DefaultPluginFileName()};
    for (const std::filesystem::path& path : installed) {
        // Folds the ".." parts by text alone, so bin/../lib becomes lib.
        if (std::filesystem::exists(path, error)) return path.lexically_normal();
    }
#endif
    return beside;
}

}  // namespace orlo::hosts
