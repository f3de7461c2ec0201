// `orlo3d render`: one picture, or a batch into a folder. Everything that can be
// checked is checked before the plug-in runs; each picture is read, rendered
// and written in turn, holding only the picture and its output.
#include <cstdio>
#include <map>
#include <memory>

#include "host/registry_access.h"
#include "hosts/common/cli_error.h"
#include "hosts/orlo3d/command_line_words.h"
#include "hosts/orlo3d/command_support.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/orlo3d/dialog_player.h"
#include "hosts/orlo3d/dialog_script.h"
#include "hosts/common/filter_session.h"
#include "hosts/common/image_io.h"
#include "hosts/common/interrupt.h"
#include "hosts/common/module_presets.h"
#include "hosts/orlo3d/progress_bar.h"
#include "hosts/common/registry_presets.h"
#include "hosts/common/settings_store.h"
#include "hosts/common/store_values.h"
#include "hosts/common/utf8_path.h"

namespace orlo::cli {
namespace {

constexpr int kLargestPictureSide = 32767;  // the interface's 16-bit coordinates

struct RenderTarget {
    std::string input;
    OutputPlan output;
};

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The format a name suggests: its extension, for standard output's default.
std::string FormatOfName(const std::string& name) {
    if (name == kStandardStream) return {};
    const std::string extension = Lower(std::filesystem::path(name).extension().string());
    return extension.size() > 1 ? extension.substr(1) : std::string();
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// "{stem}", "{ext}" and "{n}" of a batch's name pattern.
std::string OutputName(const std::string& pattern, const std::string& input, size_t number,
                       const OutputOptions& output) {
    const std::filesystem::path path = Utf8Path(input);
    std::string extension = output.format.empty() ? path.extension().string() : "." + output.format;
    if (extension.size() > 1) extension.erase(0, 1);
    if (extension.empty()) extension = "png";
    std::string name = Replace(pattern, "{stem}", path.stem().string());
    name = Replace(name, "{ext}", extension);
    return Replace(name, "{n}", std::to_string(number));
}

std::vector<RenderTarget> PlanTargets(const RenderOptions& options) {
    std::vector<RenderTarget> targets;
    if (options.outDir.empty()) {
        if (options.files.size() != 2) {
            throw CliError("render takes INPUT OUTPUT, or several inputs with --out-dir DIR");
        }
        const std::string& input = options.files[0];
        targets.push_back({input, PlanOutput(options.files[1], options.output, FormatOfName(input))});
        return targets;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(Utf8Path(options.outDir), error)) {
        throw CliError("--out-dir " + options.outDir + ": no such folder");
    }
    if (options.namePattern.empty() || options.namePattern.find('/') != std::string::npos) {
        throw CliError("--name " + options.namePattern + ": a file name in the folder, with {stem}, {ext} or {n}");
    }
    std::map<std::filesystem::path, std::string> claimed;
    for (size_t i = 0; i < options.files.size(); ++i) {
        const std::string& input = options.files[i];
        if (input == kStandardStream) throw CliError("a batch reads files: '-' (standard input) takes one picture");
        if (IsNamePattern(input) && !std::filesystem::exists(Utf8Path(input), error)) {
            throw CliError(input + ": no file matches this pattern");
        }
        const std::filesystem::path output =
            Utf8Path(options.outDir) / Utf8Path(OutputName(options.namePattern, input, i + 1, options.output));
        const std::filesystem::path key = std::filesystem::weakly_canonical(output, error);
        if (std::filesystem::equivalent(Utf8Path(input), output, error)) {
            throw CliError(input + ": the batch would write over it; choose another --out-dir or --name");
        }
        const auto [at, added] = claimed.emplace(key, input);
        if (!added) throw CliError(at->second + " and " + input + " would both be written to " + output.string());
        targets.push_back({input, PlanOutput(output.string(), options.output, FormatOfName(input))});
    }
    return targets;
}

void ThrowIfInterrupted() {
    if (InterruptRequested()) throw CliError("interrupted");
}

// One picture through the plug-in. Notes are returned, to be printed once the
// progress line is out of the way.
class PictureRun {
public:
    PictureRun(abi::PluginEntryProc entry, const FilterJob& settings, const std::optional<Image>& mask,
               ProgressBar* bar)
        : entry_(entry), settings_(settings), mask_(mask), bar_(bar) {}

    std::optional<Block> Run(const RenderTarget& target, std::vector<std::string>& notes,
                             std::vector<std::string>& messages) {
        const IoProgress progress = [this](int percent) {
            if (bar_) bar_->Percent(percent);
            return !InterruptRequested();
        };
        PhaseTimes times;
        if (bar_) bar_->Phase("reading");
        Picture picture = ReadPicture(target.input, progress, kLargestPictureSide, ReadDepth{depth_});
        ThrowIfInterrupted();
        notes.insert(notes.end(), picture.notes.begin(), picture.notes.end());
        const std::string origin = target.input == kStandardStream ? "standard input" : target.input;
        if (mask_ && (mask_->width != picture.image.width || mask_->height != picture.image.height)) {
            throw CliError("the mask is " + std::to_string(mask_->width) + "x" + std::to_string(mask_->height) +
                           ", the picture " + origin + " " + std::to_string(picture.image.width) + "x" +
                           std::to_string(picture.image.height));
        }

        times.EndRead();
        FilterJob job = settings_;
        job.picture = &picture.image;
        job.mask = mask_ ? &*mask_ : nullptr;
        if (bar_) bar_->Phase("rendering");
        const ProgressSink sink = [this](int32_t done, int32_t total) {
            if (bar_) bar_->Update(done, total);
        };
        FilterOutcome outcome = RunFilter(entry_, job, sink);
        ThrowIfInterrupted();
        if (player_) player_->ThrowFailure();
        if (outcome.result != abi::noErr) {
            // The plug-in's own words, when it showed a message box, are the reason.
            if (outcome.pluginMessage.empty() && !messages.empty()) outcome.pluginMessage = messages.back();
            messages.clear();
            throw CliError(origin + ": " + DescribeFailure(outcome));
        }
        if (player_) player_->ThrowUnplayed();
        times.EndRender();
        // The input is no longer needed: only the output is held while it is written.
        picture.image = Image();

        if (bar_) bar_->Phase("writing");
        const OutputPlan output = target.output.format.empty()
                                      ? PlanOutput(target.output.target, target.output.options, picture.format)
                                      : target.output;
        // 16-bit samples into a format of 8-bit ones: reduced once, here.
        if (outcome.output.sampleBytes == 2 && (depth_ == 8 || !HoldsDeepSamples(output))) {
            outcome.output = WithSampleBytes(outcome.output, 1);
        }
        if (std::optional<std::string> flattened =
                FlattenForFormat(output, outcome.output, kHostBackground, kHostBackgroundName)) {
            notes.push_back(*flattened);
        }
        WritePicture(output, outcome.output, picture.metadata.get(), progress);
        ThrowIfInterrupted();
        times.EndWrite();
        if (timings_) times.Report(stderr);
        return outcome.recorded;
    }

    void UsePlayer(ScriptPlayer* player) { player_ = player; }
    void UseDepth(int depth) { depth_ = depth; }
    void ReportTimings() { timings_ = true; }

private:
    abi::PluginEntryProc entry_;
    const FilterJob& settings_;
    const std::optional<Image>& mask_;
    ProgressBar* bar_;
    ScriptPlayer* player_ = nullptr;
    bool timings_ = false;
    int depth_ = 0;
};

void PrintNotes(const std::vector<std::string>& notes, bool quiet) {
    if (quiet) return;
    for (const std::string& note : notes) PrintNote(note);
}

}  // namespace

int RunRender(const ModuleOptions& moduleOptions, const BlockOptions& blockOptions, const RenderOptions& options) {
    UseRenderThreads(options.tuning.threads);
    CheckBlockOptions(blockOptions);
    const bool dialog = options.dialog || !options.script.empty() || options.dialogByDescriptor;
    const bool batch = !options.outDir.empty();
    if (batch && dialog) throw CliError("--dialog and --script work on one picture, not a batch");
    std::optional<ScriptPlayer> player;
    if (!options.script.empty()) {
        player.emplace(ActionsOfScript(ReadDialogScript(Utf8Path(options.script))), options.script);
    } else if (dialog && !DialogsWaitForUser()) {
        player.emplace(std::vector<DialogAction>{}, std::string());
    }
    const std::vector<RenderTarget> targets = PlanTargets(options);
    std::optional<Image> mask;
    if (!options.mask.empty()) mask = LoadMask(Utf8Path(options.mask));

    const std::unique_ptr<PluginModule> module = OpenModule(moduleOptions);
    // A store that cannot be used is refused before the plug-in runs.
    AttachSettingsStore(*module, moduleOptions);
    const abi::PluginEntryProc entry = FindEntry(*module);
    FilterJob settings;
    settings.settings = ResolveBlock(blockOptions, moduleOptions, [&]() -> PluginModule& { return *module; });
    settings.showDialog = dialog && !options.dialogByDescriptor;
    settings.dialogInDescriptor = options.dialogByDescriptor;
    const std::optional<std::filesystem::path> registryFile = RegistryFileOf(moduleOptions);
    if (!settings.settings && moduleOptions.fresh && !RegistryFileHonoured()) {
        // The system registry cannot be emptied: the first preset is named instead.
        const std::vector<ModulePreset> presets = ListModulePresets(*module);
        if (!presets.empty()) settings.settings = LoadPreset(*module, {}, presets.front().resourceName);
    }
    // Said once a picture is written, so that a failure stays the one line.
    bool tellLastUsed = false;
    if (!settings.settings && !moduleOptions.fresh && !dialog && !options.quiet) {
        const RegistryPresets user = ReadRegistryPresets(registryFile);
        for (const StoredPreset& stored : user.presets) tellLastUsed = tellLastUsed || stored.name == kLastUsedValueName;
    }
    std::optional<LastUsedGuard> lastUsed;
    lastUsed.emplace(moduleOptions.fresh ? std::optional<std::filesystem::path>() : registryFile);
    if (moduleOptions.fresh && RegistryFileHonoured()) lastUsed.reset();  // nothing is attached to store into

    std::vector<std::string> messages;
    module->CaptureMessages(&messages);
    std::unique_ptr<DialogHook> hook;
    if (player) hook = HookDialog(*module, *player);

    const bool showBar = StderrIsTerminal() && !options.quiet;
    size_t failed = 0, written = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const RenderTarget& target = targets[i];
        const std::string label =
            batch ? std::string("[") + std::to_string(i + 1) + "/" + std::to_string(targets.size()) + "] " + target.input
                  : std::string();
        std::vector<std::string> notes;
        std::unique_ptr<ProgressBar> bar;
        if (showBar) bar = std::make_unique<ProgressBar>(stderr, label);
        PictureRun run(entry, settings, mask, bar.get());
        if (player) run.UsePlayer(&*player);
        run.UseDepth(options.depth);
        if (options.tuning.timings) run.ReportTimings();
        try {
            const std::optional<Block> recorded = run.Run(target, notes, messages);
            ++written;
            if (lastUsed && !moduleOptions.fresh) lastUsed->OutputWritten();
            if (bar && batch) bar->Finish(std::string("-> ") + target.output.target);
            bar.reset();
            if (batch && !showBar && !options.quiet) {
                std::fprintf(stderr, "%s -> %s\n", label.c_str(), target.output.target.c_str());
            }
            if (tellLastUsed) {
                PrintNote("using \"Last Used\", the settings of the last run; choose with --preset NAME "
                          "(orlo3d presets lists them) or --fresh for the first preset");
                tellLastUsed = false;
            }
            PrintNotes(notes, options.quiet);
            PrintNotes(messages, options.quiet);
            messages.clear();
            if (!options.recordFile.empty()) {
                if (!recorded) throw CliError("the plug-in handed no settings back to the scripting system");
                WriteBlockFile(Utf8Path(options.recordFile), *recorded);
            }
        } catch (const CliError& error) {
            // The failure is the picture's one line; its notes no longer matter.
            if (bar && InterruptRequested()) bar->Interrupted();
            bar.reset();
            if (!batch || InterruptRequested()) throw;
            ++failed;
            std::fprintf(stderr, "orlo3d: %s\n", OneLine(error.what()).c_str());
        }
    }
    if (failed > 0) {
        std::fprintf(stderr, "orlo3d: %zu of %zu pictures failed, %zu written\n", failed, targets.size(), written);
        return kExitError;
    }
    CheckSettingsSaved(*module, moduleOptions);
    return kExitOk;
}

}  // namespace orlo::cli
