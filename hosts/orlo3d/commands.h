// The subcommands of orlo3d, each taking its parsed options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/common/image_io.h"
#include "hosts/common/host_options.h"
#include "hosts/orlo3d/render_tuning.h"
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

struct RenderOptions {
    // INPUT OUTPUT, or with outDir every file is an input.
    std::vector<std::string> files;
    std::string outDir;
    std::string namePattern = "{stem}.{ext}";  // a batch's output names
    OutputOptions output;
    bool quiet = false;  // no progress, no notes
    std::string mask;
    std::string recordFile;  // the block the plug-in hands back to scripting
    bool dialog = false;     // the plug-in opens its dialog
    std::string script;      // played against the dialog; implies dialog
    // The dialog is asked for in the scripting descriptor, as a host replaying
    // an action with its dialog switched on does, instead of by the parameters
    // selector.
    bool dialogByDescriptor = false;
    RenderTuning tuning;     // --threads, --timings
};

int RunRender(const ModuleOptions& module, const BlockOptions& block, const RenderOptions& render);
int RunDecode(const ModuleOptions& module, const BlockOptions& block, const std::string& writeFile);
// The preset list as the plug-in's dialog shows it: user presets, then built-in ones.
int RunPresets(const ModuleOptions& module);
// The file the dialog's Export writes, from the plug-in's registry.
int RunExportPresets(const ModuleOptions& module, const std::string& file);
// The plug-in's values of a registry script (an Export, or the key as the
// registry editor exports it) into its store, all or none.
int RunImportPresets(const ModuleOptions& module, const std::string& file);
// `area`: empty, or left, top, right and bottom of the part to compare.
int RunCompare(const std::string& first, const std::string& second, int tolerance, const std::vector<int>& area);
int RunSample(const std::string& output, int width, int height, int channels);
// The settings of the field table: names, ranges, defaults, a few words each.
int RunSettings(const ModuleOptions& module);
// A user preset of the given settings, stored as the dialog's save stores it.
int RunSavePreset(const ModuleOptions& module, const BlockOptions& block, const std::string& name);
int RunDeletePreset(const ModuleOptions& module, const std::string& name);

}  // namespace orlo::cli
