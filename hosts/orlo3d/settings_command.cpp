// `orlo3d settings`: every setting as --set and decode name them, with the
// dialog's ranges, the first preset's values as defaults and a few words each.
#include <cstdio>
#include <iostream>

#include "settings/settings_block.h"
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/command_support.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/common/module_presets.h"
#include "hosts/common/settings_values.h"

namespace orlo::cli {

// Builds the table by walking kSettingsFields and joining two views of the first preset to it: the
// JSON by the field's name for DEFAULT, and the rendered parameters by its index for DIALOG.
int RunSettings(const ModuleOptions& moduleOptions) {
    const std::unique_ptr<PluginModule> module = OpenModule(moduleOptions);
    const std::vector<ModulePreset> presets = ListModulePresets(*module);
    // Checked before front() is used below, which is undefined on an empty vector.
    if (presets.empty()) throw HostError(module->Path().string() + ": the module carries no presets");
    const Block first = LoadPreset(*module, {}, presets.front().resourceName);
    const nlohmann::ordered_json defaults = RenderedFieldsJson(first);

    const Params rendered = RenderedParams(first);

    std::printf("Settings for --set NAME=VALUE and --json; defaults are the first preset's, \"%s\". The values are "
                "the stored ones; a centred slider of the dialog shows them counted from its middle (DIALOG).\n\n",
                presets.front().displayName.c_str());
    std::printf("%-22s %-46s %-20s %-8s %s\n", "NAME", "VALUES", "DEFAULT", "DIALOG", "WHAT IT DOES");
    for (const FieldSpec& spec : kSettingsFields) {
        // On a const JSON object this lookup inserts nothing and is undefined for an absent key,
        // so RenderedFieldsJson has to supply each name listed in kSettingsFields.
        const nlohmann::ordered_json& value = defaults[std::string(spec.name)];
        // Strings are taken out as text because dump() would put quotes round them. An array is
        // shown as its first two integers, so [3,7] becomes 3,7.
        const std::string shown = value.is_string() ? value.get<std::string>()
                                  : value.is_array() ? std::to_string(value[0].get<int>()) + "," +
                                                           std::to_string(value[1].get<int>())
                                                     : value.dump();
        // Empty text means there is no separate dialog number to show, and the column gets a dash.
        const std::string dialogShows = DialogNumberText(spec, uint32_t(rendered[spec.index]));
        std::printf("%-22s %-46s %-20s %-8s %s\n", std::string(spec.name).c_str(), RangeText(spec).c_str(),
                    shown.c_str(), dialogShows.empty() ? "-" : dialogShows.c_str(), std::string(spec.words).c_str());
    }
    return kExitOk;
}

}  // namespace orlo::cli
