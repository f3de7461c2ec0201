/*
 * Carries out the decode, presets, export-presets, compare and sample subcommands. Each function
 * takes options that are already parsed, does its work through the shared host library, prints to
 * standard output or writes a file, and returns an exit code. Failures found here leave as
 * HostError instead of a code. The functions share no state: one that needs the plug-in opens its
 * own module, and user presets are read afresh from the registry file.
 */
#include "hosts/orlo3d/commands.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "host/registry_access.h"
#include "presets/preset_export.h"
#include "hosts/common/block_options.h"
#include "hosts/orlo3d/command_support.h"
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/dialog_player.h"
#include "hosts/orlo3d/dialog_script.h"
#include "hosts/common/filter_session.h"
#include "hosts/common/image_io.h"
#include "hosts/common/module_entry.h"
#include "hosts/common/module_presets.h"
#include "hosts/orlo3d/pixel_compare.h"
#include "hosts/common/plugin_module.h"
#include "hosts/orlo3d/progress_bar.h"
#include "hosts/common/registry_presets.h"
#include "hosts/orlo3d/sample_picture.h"
#include "hosts/common/settings_store.h"
#include "hosts/common/settings_values.h"
#include "hosts/common/utf8_path.h"

namespace orlo::cli {
namespace {

// The buffer fits exactly: "0x", eight digits and the terminator make 11. The digits are padded
// with zeros, so 0x1A2B gives "0x00001A2B".
std::string Hex32(uint32_t value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
    return text;
}

}  // namespace

// The module's settings store, where the module keeps its registry in one.
std::optional<std::filesystem::path> RegistryFileOf(const ModuleOptions& options) {
    return SettingsStorePath(options);
}

// Goes to standard error so that notes never mix with the results on standard output, such as the
// JSON of RunDecode.
void PrintNote(const std::string& text) { std::fprintf(stderr, "orlo3d: %s\n", text.c_str()); }

int RunDecode(const ModuleOptions& moduleOptions, const BlockOptions& blockOptions, const std::string& writeFile) {
    CheckBlockOptions(blockOptions);
    std::unique_ptr<PluginModule> module;
    // Opens the module on the first call and returns the same one afterwards. The module lives in
    // the outer pointer, so the reference stays good until RunDecode returns.
    const auto openModule = [&]() -> PluginModule& {
        if (!module) module = OpenModule(moduleOptions);
        return *module;
    };
    // An empty result means that the options name no settings, and the fallback below chooses a
    // block.
    std::optional<Block> resolved = ResolveBlock(blockOptions, moduleOptions, openModule);
    std::string source;
    if (!resolved) {
        // What a render without settings options would use: "Last Used", else the first preset.
        const RegistryPresets user = ReadRegistryPresets(RegistryFileOf(moduleOptions));
        const bool lastUsed = std::any_of(user.presets.begin(), user.presets.end(),
                                          [](const StoredPreset& p) { return p.name == kLastUsedValueName; });
        // Opens the module even when "Last Used" exists, since LoadPreset needs it in both cases.
        const std::vector<ModulePreset> presets = ListModulePresets(openModule());
        // Must come before the calls to front() below, which are undefined on an empty list.
        if (!lastUsed && presets.empty()) throw HostError("no \"Last Used\" and no preset to decode");
        // A built-in preset is reported by its display name but loaded by its resource name; "Last
        // Used" goes by one name for both.
        source = lastUsed ? kLastUsedValueName : presets.front().displayName;
        resolved = LoadPreset(openModule(), user, lastUsed ? source : presets.front().resourceName);
    }
    const Block& block = *resolved;

    // The ordered variant prints the keys in the order they are added here.
    nlohmann::ordered_json json;
    // Present only when the fallback chose the block; its absence tells the reader that the
    // options did.
    if (!source.empty()) json["source"] = source;
    json["checksum"] = Hex32(StoredChecksum(block.data()));
    json["format"] = block[kFormatOffset];
    json["revision"] = block[kRevisionOffset];
    // The marker is a bit in the last byte of the block.
    json["userPreset"] = (block[kSettingsLength - 1] & kUserPresetMarker) != 0;
    // The values that render: an older revision's rule is applied.
    json["fields"] = RenderedFieldsJson(block);
    // Taken from the block as resolved, so it can disagree with "fields" where an older revision's
    // rule changes a value.
    json["hex"] = BlockToHex(block);
    std::cout << json.dump(2) << '\n';
    if (!writeFile.empty()) WriteBlockFile(Utf8Path(writeFile), block);
    for (const std::string& note : UnrenderedSettingNotes(blockOptions)) PrintNote(note);
    return kExitOk;
}

int RunPresets(const ModuleOptions& moduleOptions) {
    const std::unique_ptr<PluginModule> module = OpenModule(moduleOptions);
    const RegistryPresets user = ReadRegistryPresets(RegistryFileOf(moduleOptions));
    for (const std::string& entry : ListPresetEntries(*module, user)) std::cout << entry << '\n';
    return kExitOk;
}

// Works from the registry file alone and opens no module.
int RunExportPresets(const ModuleOptions& moduleOptions, const std::string& file) {
    const RegistryPresets user = ReadRegistryPresets(RegistryFileOf(moduleOptions));
    // No script comes back when a name cannot be written. That is checked before the file is
    // touched, so a failed export leaves an existing file alone.
    const std::optional<std::string> script = FormatPresetExport(user.rootName, kSettingsRegistryKey, user.presets);
    if (!script) {
        throw HostError("a user preset's name holds a line break, which no registry script can carry: nothing exported");
    }
    std::string reason;
    if (!WriteExportFile(file, *script, &reason, platform::NameEncoding::Utf8)) {
        throw HostError(file + ": cannot be written: " + reason);
    }
    return kExitOk;
}

// Both pictures are brought to RGBA first, so files with different channel layouts can be
// compared.
int RunCompare(const std::string& first, const std::string& second, int tolerance, const std::vector<int>& area) {
    Image a = LoadAsRgba(Utf8Path(first));
    Image b = LoadAsRgba(Utf8Path(second));
    if (!area.empty()) {
        // A list that is neither empty nor at least four long makes at() throw. Both pictures are
        // cut by the same rectangle, so their pixels still correspond.
        const PictureArea part{area.at(0), area.at(1), area.at(2), area.at(3)};
        a = CropPicture(a, part);
        b = CropPicture(b, part);
    }
    const PictureDifference difference = ComparePictures(a, b, tolerance);
    // Runs after the crop, so the sizes printed are those of the compared parts.
    if (!difference.sameSize) {
        std::cout << "sizes differ: " << a.width << "x" << a.height << " and " << b.width << "x" << b.height << '\n';
        return kExitPicturesDiffer;
    }
    std::cout << difference.differingPixels << " of " << difference.pixels << " pixels differ, largest channel difference "
              << difference.largestChannelDifference;
    if (tolerance > 0) std::cout << ", " << difference.beyondTolerance << " beyond the tolerance of " << tolerance;
    std::cout << '\n';
    // The verdict rests on the pixels beyond the tolerance, not on those that differ: with 5
    // differing pixels and 0 beyond a tolerance of 2, the text reports the 5 and the exit code is
    // still kExitOk.
    return difference.beyondTolerance == 0 ? kExitOk : kExitPicturesDiffer;
}

int RunSample(const std::string& output, int width, int height, int channels) {
    WritePng(Utf8Path(output), MakeSamplePicture(width, height, channels));
    return kExitOk;
}

}  // namespace orlo::cli
