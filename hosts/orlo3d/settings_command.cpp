// `orlo3d settings`: every setting as --set and decode name them, with the
// dialog's ranges, the first preset's values as defaults and a few words each.
#include <cstdio>
#include <iostream>

#include "settings/settings_block.h"
#include "hosts/common/cli_error.h"
#include "hosts/orlo3d/command_support.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/common/module_presets.h"
#include "hosts/common/settings_values.h"

namespace orlo::cli {

int RunSettings(const ModuleOptions& moduleOptions) {
    const std::unique_ptr<PluginModule> module = OpenModule(moduleOptions);
    const std::vector<ModulePreset> presets = ListModulePresets(*module);
    if (presets.empty()) throw CliError(module->Path().string() + ": the module carries no presets");
    const Block first = LoadPreset(*module, {}, presets.front().resourceName);
    const nlohmann::ordered_json defaults = RenderedFieldsJson(first);

    std::printf("Settings for --set NAME=VALUE and --json; defaults are the first preset's, \"%s\".\n\n",
                presets.front().displayName.c_str());
    std::printf("%-22s %-46s %-20s %s\n", "NAME", "VALUES", "DEFAULT", "WHAT IT DOES");
    for (const FieldSpec& spec : kSettingsFields) {
        const nlohmann::ordered_json& value = defaults[std::string(spec.name)];
        const std::string shown = value.is_string() ? value.get<std::string>()
                                  : value.is_array() ? std::to_string(value[0].get<int>()) + "," +
                                                           std::to_string(value[1].get<int>())
                                                     : value.dump();
        std::printf("%-22s %-46s %-20s %s\n", std::string(spec.name).c_str(), RangeText(spec).c_str(), shown.c_str(),
                    std::string(spec.words).c_str());
    }
    return kExitOk;
}

}  // namespace orlo::cli
