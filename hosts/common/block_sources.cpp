#include "hosts/common/block_sources.h"

#include <string>
#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/common/module_presets.h"
#include "hosts/common/registry_presets.h"
#include "hosts/common/settings_store.h"
#include "hosts/common/settings_values.h"
#include "hosts/common/utf8_path.h"

namespace orlo::hosts {
namespace {

std::vector<FieldAssignment> ParseAssignments(const BlockOptions& options) {
    std::vector<FieldAssignment> assignments;
    for (const std::string& text : options.sets) assignments.push_back(ParseFieldAssignment(text));
    return assignments;
}

}  // namespace

std::vector<std::string> UnrenderedSettingNotes(const BlockOptions& options) {
    std::vector<std::string> notes;
    for (const FieldAssignment& assignment : ParseAssignments(options)) {
        if (const auto note = UnrenderedFieldNote(kSettingsFields[assignment.field])) notes.push_back(*note);
    }
    return notes;
}

bool HasSource(const BlockOptions& options) {
    return !options.preset.empty() || !options.settingsFile.empty() || !options.hex.empty() || !options.json.empty();
}

void CheckBlockOptions(const BlockOptions& options) {
    if (!options.sets.empty() && !HasSource(options)) {
        throw HostError("--set changes a block: give --preset, --settings, --hex or --json as well");
    }
    if (!options.hex.empty()) RequireValidBlock(ParseHexBlock(options.hex), "--hex");
}

std::optional<Block> ResolveBlock(const BlockOptions& options, const ModuleOptions& moduleOptions,
                                  const std::function<PluginModule&()>& module) {
    const std::vector<FieldAssignment> assignments = ParseAssignments(options);
    std::optional<Block> block;
    if (!options.preset.empty()) {
        block = LoadPreset(module(), ReadRegistryPresets(SettingsStorePath(moduleOptions)), options.preset);
    } else if (!options.settingsFile.empty()) {
        block = ReadBlockFile(Utf8Path(options.settingsFile));
        RequireValidBlock(*block, options.settingsFile);
    } else if (!options.hex.empty()) {
        block = ParseHexBlock(options.hex);
        RequireValidBlock(*block, "--hex");
    } else if (!options.json.empty()) {
        block = ReadJsonBlock(options.json);
    }
    if (block) ApplyFieldAssignments(*block, assignments);
    return block;
}

}  // namespace orlo::hosts
