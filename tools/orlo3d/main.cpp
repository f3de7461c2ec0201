// orlo3d: drives the Orlo 3D filter plug-in from the command line, as a host of
// the filter interface would, with or without its dialog.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/orlo3d/cli_error.h"
#include "tools/orlo3d/commands.h"
#include "tools/orlo3d/dialog_player.h"
#include "tools/orlo3d/pixel_limit.h"
#include "tools/orlo3d/plugin_module.h"
#include "tools/orlo3d/sample_picture.h"

namespace {

using namespace orlo::cli;

void AddBlockOptions(CLI::App* command, BlockOptions& block) {
    auto* preset = command->add_option("--preset", block.preset, "a preset by its name in the plug-in's list: built-in (\"Behind Bars\") or a user preset of the registry (\"Last Used\")");
    auto* settings = command->add_option("--settings", block.settingsFile, "a 64-byte settings block file");
    auto* hex = command->add_option("--hex", block.hex, "a settings block as 128 hex digits");
    preset->excludes(settings)->excludes(hex);
    settings->excludes(hex);
    command->add_option("--set", block.sets, "change one field of the block: NAME=VALUE (names as decode prints them); repeatable")
        ->allow_extra_args(false);
}

std::string RegistryHelp() {
    if (!RegistryFileHonoured()) {
        return "accepted and ignored here: on Windows the plug-in keeps its settings in the system registry";
    }
    const auto file = DefaultRegistryFile();
    return "registry file of the plug-in (REGEDIT4 text); default: " +
           (file ? file->string() : std::string("none, the registry is kept in memory"));
}

// Messages may quote file names or system texts; the report stays one line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"orlo3d: runs the Orlo 3D filter plug-in on PNG pictures, as a host of the filter interface would"};
    app.require_subcommand(1);
    app.fallthrough();
    // Paths such as /home/... are file names everywhere, also under Wine.
    app.allow_windows_style_options(false);

    ModuleOptions module;
    app.add_option("--plugin", module.plugin,
                   std::string("the plug-in module (default: ") + DefaultPluginFileName() + " beside orlo3d)");
    app.add_option("--registry", module.registry, RegistryHelp());
    uint64_t maxPixels = kDefaultPixelLimit;
    app.add_option("--max-pixels", maxPixels,
                   "refuse pictures of more pixels than this before reading them (default: 16383 x 16383)")
        ->check(CLI::PositiveNumber);

    BlockOptions renderBlock;
    RenderOptions render;
    CLI::App* renderCommand = app.add_subcommand(
        "render", "filter a PNG picture; without --preset, --settings or --hex the plug-in's own choice applies "
                  "(\"Last Used\", else its first preset)");
    renderCommand->add_option("input", render.input, "the picture (PNG; grey becomes RGB)")->required();
    renderCommand->add_option("output", render.output, "the filtered picture (PNG)")->required();
    renderCommand->add_option("--mask", render.mask, "a selection: grey PNG of the picture's size");
    renderCommand->add_option("--record", render.recordFile,
                              "write the 64-byte block the plug-in hands back to the scripting system");
    renderCommand->add_flag("--dialog", render.dialog,
                            std::string("let the plug-in open its dialog first") +
                                (DialogsWaitForUser() ? "" : "; without --script it applies at once"));
    renderCommand->add_option("--script", render.script,
                              "play mouse and key steps from this file against the dialog (implies --dialog); "
                              "once they are played, Enter applies");
    AddBlockOptions(renderCommand, renderBlock);

    BlockOptions decodeBlock;
    std::string decodeWrite;
    CLI::App* decodeCommand = app.add_subcommand("decode", "print a settings block's fields as JSON");
    AddBlockOptions(decodeCommand, decodeBlock);
    decodeCommand->add_option("--write", decodeWrite, "also write the block (after --set) to this file");

    CLI::App* presetsCommand = app.add_subcommand(
        "presets", "list the presets as the plug-in's list shows them: the user presets of the registry, marked '>' "
                   "(valid), '#' (valid, with the user-preset marker) or '?' (not valid), then the built-in presets");

    std::string exportFile;
    CLI::App* exportCommand = app.add_subcommand(
        "export-presets", "write every user preset of the registry into a registry script, as the plug-in's Export does");
    exportCommand->add_option("file", exportFile, "the registry script (.reg) to write")->required();

    std::string compareFirst, compareSecond;
    int tolerance = 0;
    CLI::App* compareCommand = app.add_subcommand(
        "compare", "compare two PNG pictures; exit 0 when no channel differs by more than the tolerance, else 1");
    compareCommand->add_option("first", compareFirst, "a PNG picture")->required();
    compareCommand->add_option("second", compareSecond, "a PNG picture")->required();
    compareCommand->add_option("--tolerance", tolerance, "largest allowed channel difference")
        ->check(CLI::Range(0, 255))
        ->capture_default_str();
    std::vector<int> compareArea;
    compareCommand->add_option("--area", compareArea, "compare only this part: LEFT,TOP,RIGHT,BOTTOM in pixels")
        ->delimiter(',')
        ->expected(4);

    std::string sampleOutput;
    int sampleWidth = kSampleWidth, sampleHeight = kSampleHeight, sampleChannels = 3;
    CLI::App* sampleCommand = app.add_subcommand("sample", "write the deterministic sample picture");
    sampleCommand->add_option("output", sampleOutput, "the picture (PNG)")->required();
    sampleCommand->add_option("--width", sampleWidth)->check(CLI::Range(1, 32767))->capture_default_str();
    sampleCommand->add_option("--height", sampleHeight)->check(CLI::Range(1, 32767))->capture_default_str();
    sampleCommand->add_option("--channels", sampleChannels, "1 grey, 2 grey + alpha, 3 RGB, 4 RGBA")
        ->check(CLI::Range(1, 4))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? kExitOk : kExitError;
    }
    SetPixelLimit(maxPixels);

    try {
        if (*renderCommand) return RunRender(module, renderBlock, render);
        if (*decodeCommand) return RunDecode(module, decodeBlock, decodeWrite);
        if (*presetsCommand) return RunPresets(module);
        if (*exportCommand) return RunExportPresets(module, exportFile);
        if (*compareCommand) return RunCompare(compareFirst, compareSecond, tolerance, compareArea);
        if (*sampleCommand) return RunSample(sampleOutput, sampleWidth, sampleHeight, sampleChannels);
    } catch (const CliError& error) {
        std::fprintf(stderr, "orlo3d: %s\n", OneLine(error.what()).c_str());
        return kExitError;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orlo3d: unexpected failure: %s\n", OneLine(error.what()).c_str());
        return kExitError;
    }
    return kExitError;
}
