/*
 * Turns the procedure's two text arguments into one settings block, or none when both are empty.
 * The settings text is trimmed and then read by its first character: '{' means JSON, anything else
 * hex.
 */
#include "hosts/gimp/settings_arguments.h"

#include <string_view>

#include "hosts/common/block_options.h"
#include "hosts/common/host_error.h"
#include "hosts/common/module_presets.h"
#include "hosts/common/registry_presets.h"
#include "hosts/common/settings_values.h"

namespace orlo::gimp {
namespace {

// The result is a view into `text` and lives no longer than it. For two spaces, "0a1b" and a
// newline, first is 2 and the last kept position 5, so 4 characters remain.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The hex reader speaks of orlo3d's option; here the argument is the source.
hosts::Block HexBlock(std::string_view hex) {
    constexpr std::string_view kOption = "--hex";
    try {
        hosts::Block block = hosts::ParseHexBlock(hex);
        hosts::RequireValidBlock(block, std::string(kOption));
        return block;
    } catch (const hosts::HostError& error) {
        std::string message = error.what();
        // Only a leading "--hex" is replaced: "--hex: too short" would become "the settings block:
        // too short".
        if (message.starts_with(kOption)) message.replace(0, kOption.size(), "the settings block");
        throw hosts::HostError(message);
    }
}

}  // namespace

std::optional<hosts::Block> SettingsOfArguments(const hosts::PluginModule& module,
                                                const std::optional<std::filesystem::path>& store,
                                                const std::string& preset, const std::string& settings) {
    const std::string_view block = Trimmed(settings);
    // Settings made of blanks alone count as not given, so they may accompany a preset.
    if (!preset.empty() && !block.empty()) {
        throw hosts::HostError("give a preset or a settings block, not both");
    }
    if (!preset.empty()) return hosts::LoadPreset(module, hosts::ReadRegistryPresets(store), preset);
    if (block.empty()) return std::nullopt;
    if (block.front() == '{') return hosts::BlockFromJsonText(block, "the settings block");
    return HexBlock(block);
}

}  // namespace orlo::gimp
