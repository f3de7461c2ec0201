#include "dialog/dialog_settings.h"

#include <string_view>

#include "module_settings.h"

namespace orlo {

std::string DialogTitle() {
    return std::string(module::kMakerName) + " : " + module::kPluginName + " " + " v" +
           module::kVersionText;
}

std::string WebLinkText() {
    std::string_view domain = module::kWebDomain;
    // The full domain would run past the dialog's right edge.
    if (domain.starts_with("www.")) domain.remove_prefix(4);
    return std::string(domain);
}

std::string WebAddress() { return std::string("https://") + module::kWebDomain + "/"; }

}  // namespace orlo
