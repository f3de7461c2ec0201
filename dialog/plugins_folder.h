// The folder the plug-in module was loaded from, recorded as "PluginsDir"
// under the vendor's key whenever the main dialog opens.
#pragma once

#include <string>

namespace orlo {

// The module's folder with its trailing backslash: the path cut after the
// last backslash that is not the first character.
std::string FolderOf(const std::string& path);

void RecordPluginsFolder(void* moduleInstance);

}  // namespace orlo
