// orlo3d: drives the Orlo 3D filter plug-in from the command line, as a host of
// the filter interface would, with or without its dialog.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "module_settings.h"
#include "settings/settings_fields.h"

#include "hosts/common/host_error.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/orlo3d/dialog_player.h"
#include "hosts/common/pixel_limit.h"
#include "hosts/common/interrupt.h"
#include "hosts/common/plugin_module.h"
#include "hosts/orlo3d/sample_picture.h"
#include "hosts/common/utf8_path.h"
#include "hosts/orlo3d/program_arguments.h"

namespace {

using namespace orlo::cli;

// Ties the options to the fields of render by reference: the parser writes them during app.parse,
// so the struct must live at least that long. main declares it beside the subcommand.
void AddRenderOptions(CLI::App* command, RenderOptions& render) {
    command->add_option("files", render.files,
                        "the picture and the output ('-' for standard input or output; on Linux any format libvips "
                        "reads and writes, orlo3d.exe PNG), or with --out-dir the pictures")
        ->required();
    command->add_option("--out-dir", render.outDir, "write each picture into this folder, named by --name");
    command->add_option("--name", render.namePattern,
                        "a batch's output names: {stem} of the input, {ext} its extension (or --format), {n} its "
                        "number (zero-padded to the count's digits)")
        ->capture_default_str();
    command->add_flag("--in-place", render.inPlace,
                      "let an output be its input (the same file, also through a link), which is then replaced");
    command->add_option("--format", render.output.format,
                        "the output's format (jpg, png, tif, webp, ...) instead of its extension's");
    command->add_option("--quality", render.output.quality,
                        "JPEG, WebP, HEIF quality, 1 to 100 (default: a JPEG input's own, else " +
                            std::to_string(kDefaultQuality) + ")")
        ->check(CLI::Range(1, 100));
    command->add_option("--compression", render.output.compression,
                        "PNG compression level, 0 to 9 (default " + std::to_string(kDefaultCompression) + ")")
        ->check(CLI::Range(0, 9));
    command->add_option("--jobs,-j", render.jobs,
                        "a batch's pictures rendered at once, each in a process of its own, reported in the batch's "
                        "order (default: the machine's cores, fewer for little memory; their render threads share the "
                        "cores)")
        ->check(CLI::Range(1, 1024));
    command->add_option("--job-picture", render.jobPicture)->group("");  // one picture of a batch, as a job
    command->add_option("--depth", render.depth,
                        "bits per sample to filter and write, 8 or 16 (default: 16 for 16-bit and deeper inputs "
                        "where the output's format holds them, else 8)")
        ->check(CLI::IsMember({8, 16}));
    command->add_flag("--quiet,-q", render.quiet, "no progress line and no notes; errors still show");
    command->add_option("--mask", render.mask, "a selection: a grey picture of the picture's size");
    command->add_option("--record", render.recordFile,
                        "write the 64-byte block the plug-in hands back to the scripting system");
    command->add_flag("--dialog", render.dialog,
                      std::string("let the plug-in open its dialog first") +
                          (DialogsWaitForUser() ? "" : "; without --script it opens in a window (needs a display)"));
    command->add_option("--script", render.script,
                        "play mouse and key steps from this file against the dialog (implies --dialog); "
                        "once they are played, Enter applies");
    // excludes looks the other option up by name, so --dialog has to be added before this. The
    // exclusion holds both ways; --script is left free to go with either.
    command
        ->add_flag("--dialog-by-descriptor", render.dialogByDescriptor,
                   "ask for the dialog in the scripting descriptor instead of by the parameters selector, as a host "
                   "replaying an action with its dialog switched on does (with --script as with --dialog)")
        ->excludes("--dialog");
}

void AddBlockOptions(CLI::App* command, BlockOptions& block) {
    auto* preset = command->add_option("--preset", block.preset, "a preset by its name in the plug-in's list: built-in (\"Behind Bars\") or a user preset of the registry (\"Last Used\")");
    auto* settings = command->add_option("--settings", block.settingsFile, "a 64-byte settings block file");
    auto* hex = command->add_option("--hex", block.hex, "a settings block as 128 hex digits");
    auto* json = command->add_option("--json", block.json, "the settings as `orlo3d decode` prints them (a JSON file)");
    // The four are alternative sources of one settings block. An exclusion holds in both
    // directions, so the six pairs are stated once: three from preset, two from settings, one from
    // hex. --set is in none of them and can be combined with whichever source is used.
    preset->excludes(settings)->excludes(hex)->excludes(json);
    settings->excludes(hex)->excludes(json);
    hex->excludes(json);
    // Without allow_extra_args(false) a repeatable option goes on taking words: in render --set
    // A=1 in.png out.png it would swallow the two pictures as further settings.
    command->add_option("--set", block.sets,
                        "change one setting: NAME=VALUE, names and ranges as `orlo3d settings` lists them; repeatable")
        ->allow_extra_args(false);
}

std::string RegistryHelp() {
    // The text follows what the platform does with --registry, so the help does not promise a file
    // where the option is ignored. An empty result of DefaultRegistryFile is shown as a registry
    // in memory.
    if (!RegistryFileHonoured()) {
        return "accepted and ignored here: on Windows the plug-in keeps its settings in the system registry";
    }
    const auto file = DefaultRegistryFile();
    return "settings store of the plug-in (an SQLite file; a new path makes a new store); default: " +
           (file ? file->string() : std::string("none, the registry is kept in memory"));
}

std::string VersionText(const ModuleOptions& module) {
    // Without --plugin the module is looked for beside the executable, not in the current folder.
    // A module that does not exist is no error here: the text then ends in (not found).
    const std::filesystem::path path = module.plugin.empty() ? ExecutableDirectory() / DefaultPluginFileName()
                                                              : Utf8Path(module.plugin);
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and the path is then printed
    // as it was given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return std::string("orlo3d ") + orlo::module::kVersionText + " (" + orlo::module::kPluginName +
           "), plug-in module " + (error ? path : absolute).string() +
           (std::filesystem::exists(path, error) ? "" : " (not found)");
}

// Where the first word that is neither an option nor an option's value stands
// (the subcommand asked for), or argc.
int FirstWordAt(const CLI::App& app, int argc, char** argv) {
    // argv[0] is the program, so the scan starts at 1. In --registry a.db render in.png the option
    // at 1 takes a value, so 2 is skipped and the result is 3, the place of render.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A lone - is a file name (standard input or output), not an option, and so counts as a
        // word.
        if (word.empty() || word[0] != '-' || word == "-") return i;
        if (word.find('=') != std::string::npos) continue;
        // A global option with a value takes the next word.
        try {
            // app knows the global options, and get_option throws for others, such as a
            // subcommand's option placed too early; those are passed over as a single word. A flag
            // has type size 0 and takes no next word.
            const CLI::Option* option = app.get_option(word);
            if (option->get_type_size() != 0) ++i;
        } catch (const CLI::OptionNotFound&) {
        }
    }
    return argc;
}

// The first word that is neither an option nor an option's value: the subcommand asked for.
std::string FirstWord(const CLI::App& app, int argc, char** argv) {
    const int at = FirstWordAt(app, argc, argv);
    return at < argc ? argv[at] : std::string();
}

// One line in the house's manner for any failure of the parser.
std::string ParserMessage(CLI::App& app, int argc, char** argv, const CLI::ParseError& error) {
    const std::string word = FirstWord(app, argc, argv);
    bool known = false;
    // get_subcommands with an empty filter returns the declared subcommands; without an argument,
    // as below, it returns those the parse has met.
    for (const CLI::App* command : app.get_subcommands({})) known = known || command->check_name(word);
    // Checked before the parser's own text is used, so that rendr a.png b.png is answered with the
    // unknown name rather than with a complaint about its arguments.
    if (!word.empty() && !known) return "unknown subcommand '" + word + "' (orlo3d --help lists them)";
    if (word.empty() && !app.get_subcommands().size()) return "a subcommand is needed (orlo3d --help lists them)";
    std::string text = OneLine(error.what());
    if (!word.empty()) return word + ": " + text + " (orlo3d " + word + " --help)";
    return text + " (orlo3d --help)";
}

}  // namespace

int main(int systemArgc, char** systemArgv) {
    // words owns the text and argv points into it, so words must not be changed while argv is in
    // use, which lasts until the command line has been copied into render. There is no closing
    // null pointer as in the system's argv; argc marks the end.
    std::vector<std::string> words = ProgramArguments(systemArgc, systemArgv);
    std::vector<char*> wordPointers;
    for (std::string& word : words) wordPointers.push_back(word.data());
    const int argc = int(wordPointers.size());
    char** argv = wordPointers.data();

    CLI::App app{"orlo3d: runs the Orlo 3D filter plug-in on pictures, as a host of the filter interface would"};
    app.require_subcommand(1);
    // Lets a global option stand after the subcommand, as in render --fresh in.png out.png.
    // Subcommands copy this setting and the next one when they are added, so both must come before
    // the first add_subcommand.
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
    app.add_flag("--fresh", module.fresh,
                 "run on an empty store in memory: no \"Last Used\" or user preset is read (the first preset "
                 "applies unless a settings option is given) and nothing is stored");
    // The lambda captures module by reference and reads it when the flag is handled; at this point
    // --plugin has not been parsed yet.
    app.set_version_flag("--version", [&module] { return VersionText(module); }, "print the version and the module");

    BlockOptions renderBlock;
    RenderOptions render;
    CLI::App* renderCommand = app.add_subcommand(
        "render", "filter a picture: render IN OUT, or render IN... --out-dir DIR; without a settings option the "
                  "plug-in's own choice applies (\"Last Used\", else its first preset)");
    AddRenderOptions(renderCommand, render);
    AddBlockOptions(renderCommand, renderBlock);
    AddRenderTuningOptions(renderCommand, render.tuning);

    BlockOptions decodeBlock;
    std::string decodeWrite;
    CLI::App* decodeCommand = app.add_subcommand(
        "decode", "print the settings that render as JSON (`render --json` takes it back); without a settings option, "
                  "what a render would use: \"Last Used\", else the first preset");
    AddBlockOptions(decodeCommand, decodeBlock);
    decodeCommand->add_option("--write", decodeWrite, "also write the block (after --set) to this file");

    CLI::App* presetsCommand = app.add_subcommand(
        "presets", "list the presets as the plug-in's list shows them: the user presets of the registry, marked '>' "
                   "(valid), '#' (valid, with the user-preset marker) or '?' (not valid), then the built-in presets");

    std::string exportFile;
    CLI::App* exportCommand = app.add_subcommand(
        "export-presets", "write every user preset of the registry into a registry script, as the plug-in's Export does");
    exportCommand->add_option("file", exportFile, "the registry script (.reg) to write")->required();

    std::string importFile;
    CLI::App* importCommand = app.add_subcommand(
        "import-presets", "read the user presets, \"Last Used\" and the export folder from a registry script (as "
                          "Export writes it on Windows or Linux) into the plug-in's settings: all of them or none");
    importCommand->add_option("file", importFile, "the registry script (.reg) to read")->required();

    std::string compareFirst, compareSecond;
    int tolerance = 0;
    CLI::App* compareCommand = app.add_subcommand(
        "compare", "compare two pictures; exit 0 when no channel differs by more than the tolerance, else 1");
    compareCommand->add_option("first", compareFirst, "a picture")->required();
    compareCommand->add_option("second", compareSecond, "a picture")->required();
    compareCommand->add_option("--tolerance", tolerance, "largest allowed channel difference")
        ->check(CLI::Range(0, 255))
        ->capture_default_str();
    std::vector<int> compareArea;
    // 0,0,64,64 is split at the commas into the four numbers expected; without the option the
    // vector stays empty, and RunCompare gets it that way.
    compareCommand->add_option("--area", compareArea, "compare only this part: LEFT,TOP,RIGHT,BOTTOM in pixels")
        ->delimiter(',')
        ->expected(4);

    std::string sampleOutput;
    // The defaults must be set before the options are added: capture_default_str copies them into
    // the help at that moment.
    int sampleWidth = kSampleWidth, sampleHeight = kSampleHeight, sampleChannels = 3;
    CLI::App* sampleCommand = app.add_subcommand("sample", "write the deterministic sample picture");
    sampleCommand->add_option("output", sampleOutput, "the picture (PNG)")->required();
    sampleCommand->add_option("--width", sampleWidth)->check(CLI::Range(1, 32767))->capture_default_str();
    sampleCommand->add_option("--height", sampleHeight)->check(CLI::Range(1, 32767))->capture_default_str();
    sampleCommand->add_option("--channels", sampleChannels, "1 grey, 2 grey + alpha, 3 RGB, 4 RGBA")
        ->check(CLI::Range(1, 4))
        ->capture_default_str();

    CLI::App* settingsCommand = app.add_subcommand(
        "settings", "list the " + std::to_string(orlo::kFieldCount) +
                        " settings: names, the dialog's ranges, the first preset's values, a few words each");

    BlockOptions saveBlock;
    std::string saveName;
    CLI::App* saveCommand = app.add_subcommand(
        "save-preset", "store the given settings as a user preset, as the dialog's save does (a name ending in ` sets "
                       "the user-preset marker)");
    saveCommand->add_option("name", saveName, "the preset's name")->required();
    AddBlockOptions(saveCommand, saveBlock);

    std::string deleteName;
    CLI::App* deleteCommand = app.add_subcommand("delete-preset", "remove a user preset from the store");
    deleteCommand->add_option("name", deleteName, "the preset's name, as `orlo3d presets` lists it")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version also arrive as exceptions, with exit code 0, and app.exit prints
        // their text. The parser's own codes for real errors are not passed on: those end in one
        // line on stderr and kExitError.
        if (error.get_exit_code() == 0) return app.exit(error) == 0 ? kExitOk : kExitError;
        std::fprintf(stderr, "orlo3d: %s\n", OneLine(ParserMessage(app, argc, argv, error)).c_str());
        return kExitError;
    }
    // Placed after the parse, when maxPixels holds the user's value, and before a command can read
    // a picture.
    SetPixelLimit(maxPixels);
    CatchInterrupt();
    // The names are converted in place, once, before a command sees them. All five are handled
    // without asking which subcommand was given; another option that needs the conversion has to
    // join this list.
    for (std::string* name : {&renderBlock.preset, &decodeBlock.preset, &saveBlock.preset, &saveName, &deleteName}) {
        *name = ModuleText(*name);
    }
    render.commandLine.assign(argv + 1, argv + argc);
    // commandLine starts at argv[1], hence the minus one. For orlo3d --fresh render in.png out.png
    // FirstWordAt gives 2, and commandLine[1] is render. The parse has required a subcommand, so
    // there is a word to find.
    render.renderWordAt = size_t(FirstWordAt(app, argc, argv) - 1);

    try {
        // A subcommand converts to true when the parse has met it. require_subcommand(1) lets
        // exactly one through, so the order of these tests does not matter.
        if (*renderCommand) return RunRender(module, renderBlock, render);
        if (*decodeCommand) return RunDecode(module, decodeBlock, decodeWrite);
        if (*presetsCommand) return RunPresets(module);
        if (*exportCommand) return RunExportPresets(module, exportFile);
        if (*importCommand) return RunImportPresets(module, importFile);
        if (*compareCommand) return RunCompare(compareFirst, compareSecond, tolerance, compareArea);
        if (*sampleCommand) return RunSample(sampleOutput, sampleWidth, sampleHeight, sampleChannels);
        if (*settingsCommand) return RunSettings(module);
        if (*saveCommand) return RunSavePreset(module, saveBlock, saveName);
        if (*deleteCommand) return RunDeletePreset(module, deleteName);
    } catch (const HostError& error) {
        // After an interrupt a HostError is taken as its consequence: its message is dropped and
        // the exit code tells the caller of the interrupt. Other exceptions are reported as
        // unexpected even then.
        if (InterruptRequested()) {
            std::fprintf(stderr, "orlo3d: interrupted\n");
            return kExitInterrupted;
        }
        std::fprintf(stderr, "orlo3d: %s\n", OneLine(error.what()).c_str());
        return kExitError;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orlo3d: unexpected failure: %s\n", OneLine(error.what()).c_str());
        return kExitError;
    }
    // Not reached after a successful parse, since one of the ten tests above holds; it gives main
    // a failing result if a subcommand is added without a test there.
    return kExitError;
}
