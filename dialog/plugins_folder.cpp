#include "dialog/plugins_folder.h"

#include "host/registry_access.h"
#include "platform/dialogs.h"

namespace orlo {
namespace {

constexpr const char* kPluginsFolderValue = "PluginsDir";

}  // namespace

std::string FolderOf(const std::string& path) {
    for (size_t i = path.size(); i-- > 1;) {
        if (path[i] == '\\') return path.substr(0, i + 1);
    }
    return path;
}

void RecordPluginsFolder(void* moduleInstance) {
    const std::string folder = FolderOf(platform::ModuleFileName(moduleInstance));
    WriteRegistryValue(kPluginsFolderValue, kVendorRegistryKey, folder.c_str(), uint32_t(folder.size()),
                       true);
}

}  // namespace orlo
