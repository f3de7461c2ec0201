#include "settings/settings_fields.h"

namespace orlo {

std::optional<int> FindFieldByName(std::string_view name) {
    for (const FieldSpec& spec : kSettingsFields) {
        if (spec.name == name) return spec.index;
    }
    return std::nullopt;
}

}  // namespace orlo
