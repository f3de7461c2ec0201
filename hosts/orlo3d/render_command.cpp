// `orlo3d render`: one picture, or a batch into a folder. Everything that can be
// checked is checked before the plug-in runs; each picture is read, rendered
// and written in turn, holding only the picture and its output (a batch runs
// several pictures at once as jobs, each such a run of one picture).
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "entry/picture_limits.h"
#include "host/registry_access.h"
#include "host/render_threads.h"
#include "hosts/common/early_output.h"
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/batch_jobs.h"
#include "hosts/orlo3d/command_line_words.h"
#include "hosts/orlo3d/command_support.h"
#include "hosts/orlo3d/commands.h"
#include "hosts/orlo3d/dialog_player.h"
#include "hosts/orlo3d/dialog_screen.h"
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

// The picture's number, zero-padded to the width of the batch's count, so
// that the names sort in the batch's order.
std::string PaddedNumber(size_t number, size_t count) {
    std::string digits = std::to_string(number);
    const size_t width = std::to_string(count).size();
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// "{stem}", "{ext}" and "{n}" of a batch's name pattern.
std::string OutputName(const std::string& pattern, const std::string& input, size_t number, size_t count,
                       const OutputOptions& output) {
    const std::filesystem::path path = Utf8Path(input);
    std::string extension = output.format.empty() ? path.extension().string() : "." + output.format;
    if (extension.size() > 1) extension.erase(0, 1);
    if (extension.empty()) extension = "png";
    std::string name = Replace(pattern, "{stem}", path.stem().string());
    name = Replace(name, "{ext}", extension);
    return Replace(name, "{n}", PaddedNumber(number, count));
}

// An output that is a symbolic link is written through to the file it names
// (the link stays a link), also when that file does not exist yet.
std::string ThroughLinks(const std::string& output) {
    constexpr int kMostLinks = 40;  // as the system's own lookup gives up
    std::filesystem::path path = Utf8Path(output);
    std::error_code error;
    for (int link = 0; link < kMostLinks && std::filesystem::is_symlink(path, error); ++link) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path == Utf8Path(output) ? output : path.lexically_normal().string();
}

// The same file as the input, also through links or another path.
bool SameFile(const std::string& input, const std::filesystem::path& output) {
    std::error_code error;
    return input != kStandardStream && output != kStandardStream && std::filesystem::equivalent(Utf8Path(input), output, error);
}

std::vector<RenderTarget> PlanTargets(const RenderOptions& options) {
    std::vector<RenderTarget> targets;
    if (options.outDir.empty()) {
        if (options.files.size() != 2) {
            throw HostError("render takes INPUT OUTPUT, or several inputs with --out-dir DIR");
        }
        const std::string& input = options.files[0];
        const std::string output = ThroughLinks(options.files[1]);
        if (!options.inPlace && SameFile(input, output)) {
            throw HostError(options.files[1] + ": is the picture to filter; give another output, or --in-place to "
                           "replace it");
        }
        targets.push_back({input, PlanOutput(output, options.output, FormatOfName(input))});
        return targets;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(Utf8Path(options.outDir), error)) {
        throw HostError("--out-dir " + options.outDir + ": no such folder");
    }
    if (options.namePattern.empty() || options.namePattern.find('/') != std::string::npos) {
        throw HostError("--name " + options.namePattern + ": a file name in the folder, with {stem}, {ext} or {n}");
    }
    std::map<std::filesystem::path, std::string> claimed;
    for (size_t i = 0; i < options.files.size(); ++i) {
        const std::string& input = options.files[i];
        if (input == kStandardStream) throw HostError("a batch reads files: '-' (standard input) takes one picture");
        if (IsNamePattern(input) && !std::filesystem::exists(Utf8Path(input), error)) {
            throw HostError(input + ": no file matches this pattern");
        }
        const std::filesystem::path output = Utf8Path(ThroughLinks(
            (Utf8Path(options.outDir) /
             Utf8Path(OutputName(options.namePattern, input, i + 1, options.files.size(), options.output)))
                .string()));
        const std::filesystem::path key = std::filesystem::weakly_canonical(output, error);
        if (!options.inPlace && SameFile(input, output)) {
            throw HostError(input +
                           ": the batch would write over it; choose another --out-dir or --name, or --in-place");
        }
        const auto [at, added] = claimed.emplace(key, input);
        if (!added) throw HostError(at->second + " and " + input + " would both be written to " + output.string());
        targets.push_back({input, PlanOutput(output.string(), options.output, FormatOfName(input))});
    }
    return targets;
}

// The plug-in's refusal of a small picture names no size; the host adds both.
std::string TooSmallNote(const Image& image) {
    if (image.width >= kMinimumImageExtent && image.height >= kMinimumImageExtent) return {};
    const std::string least = std::to_string(kMinimumImageExtent);
    return "; the plug-in needs at least " + least + "x" + least + " pixels, the picture has " +
           std::to_string(image.width) + "x" + std::to_string(image.height);
}

void ThrowIfInterrupted() {
    if (InterruptRequested()) throw HostError("interrupted");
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
            throw HostError("the mask is " + std::to_string(mask_->width) + "x" + std::to_string(mask_->height) +
                           ", the picture " + origin + " " + std::to_string(picture.image.width) + "x" +
                           std::to_string(picture.image.height));
        }

        times.EndRead();
        FilterJob job = settings_;
        job.picture = &picture.image;
        job.mask = mask_ ? &*mask_ : nullptr;
        // The outcome outlives the early output, whose encoder reads its buffer.
        std::optional<FilterOutcome> outcome;
        std::optional<EarlyOutput> early;
        if (WritesEarly(target.output, picture.image)) {
            early.emplace(target.output, picture.metadata.get());
            job.outputWatcher = &*early;
        }
        if (bar_) bar_->Phase("rendering");
        const ProgressSink sink = [this, &early](int32_t done, int32_t total) {
            if (early) early->Progress(done, total);
            if (bar_) bar_->Update(done, total);
        };
        outcome.emplace(RunFilter(entry_, job, sink));
        ThrowIfInterrupted();
        if (player_) player_->ThrowFailure();
        if (outcome->result != abi::noErr) {
            // The plug-in's own words, when it showed a message box, are the reason.
            if (outcome->pluginMessage.empty() && !messages.empty()) outcome->pluginMessage = messages.back();
            messages.clear();
            throw HostError(origin + ": " + DescribeFailure(*outcome) + TooSmallNote(picture.image));
        }
        if (player_) player_->ThrowUnplayed();
        times.EndRender();
        // The input is no longer needed: only the output is held while it is written.
        picture.image = Image();

        if (bar_) bar_->Phase("writing");
        // Once the output is committed the picture is done: an interrupt from
        // here on stops the run before the next picture, never this one.
        if (!early || !early->Complete(progress)) WriteOutput(target, picture, *outcome, notes, progress);
        times.EndWrite();
        if (timings_) times.Report(stderr);
        return outcome->recorded;
    }

    void UsePlayer(ScriptPlayer* player) { player_ = player; }
    void UseDepth(int depth) { depth_ = depth; }
    void ReportTimings() { timings_ = true; }

private:
    // Written as the plug-in renders: a run without a dialog (whose previews
    // report progress of their own), into a format settled before the read,
    // of 8-bit samples that need no flattening. A run that reports its phases'
    // times keeps them apart.
    bool WritesEarly(const OutputPlan& output, const Image& image) const {
        return !timings_ && !settings_.showDialog && !settings_.dialogInDescriptor && !player_ && !output.format.empty() &&
               image.sampleBytes == 1 && (image.channels == 3 || HoldsTransparency(output));
    }

    void WriteOutput(const RenderTarget& target, const Picture& picture, FilterOutcome& outcome,
                     std::vector<std::string>& notes, const IoProgress& progress) const {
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
    }

    abi::PluginEntryProc entry_;
    const FilterJob& settings_;
    const std::optional<Image>& mask_;
    ProgressBar* bar_;
    ScriptPlayer* player_ = nullptr;
    bool timings_ = false;
    int depth_ = 0;
};

// The batch as jobs: each picture is this program again on that picture alone
// (see batch_jobs.h); the render threads share the cores among the jobs. A
// job's reports are passed on in the batch's order.
int RunPicturesAsJobs(const RenderOptions& options, size_t pictures, size_t jobs, LastUsedGuard* lastUsed) {
    const auto arguments = [&](size_t picture) {
        std::vector<std::string> words = options.commandLine;
        const auto at = words.begin() + std::ptrdiff_t(options.renderWordAt + 1);
        words.insert(at, {"--job-picture", std::to_string(picture)});
        return words;
    };
    size_t failed = 0, written = 0;
    bool interrupted = false;
    RunBatchJobs(pictures, int(jobs), arguments, kRenderThreadsVariable, InterruptRequested,
                 [&](size_t, const JobOutcome& outcome) {
                     // An interrupted job wrote nothing; the batch says it was interrupted, once.
                     if (outcome.exitCode == kExitInterrupted) {
                         interrupted = true;
                         return;
                     }
                     std::fputs(outcome.report.c_str(), stderr);
                     if (outcome.exitCode == kExitOk) {
                         ++written;
                     } else {
                         ++failed;
                     }
                 });
    if (lastUsed && written > 0) lastUsed->OutputWritten();
    if (interrupted || InterruptRequested()) throw HostError("interrupted");
    if (failed > 0) {
        std::fprintf(stderr, "orlo3d: %zu of %zu pictures failed, %zu written\n", failed, pictures, written);
        return kExitError;
    }
    return kExitOk;
}

void PrintNotes(const std::vector<std::string>& notes, bool quiet) {
    if (quiet) return;
    for (const std::string& note : notes) PrintNote(note);
}

}  // namespace

int RunRender(const ModuleOptions& moduleOptions, const BlockOptions& blockOptions, const RenderOptions& options) {
    UseRenderTuning(options.tuning);
    CheckBlockOptions(blockOptions);
    const bool dialog = options.dialog || !options.script.empty() || options.dialogByDescriptor;
    const bool batch = !options.outDir.empty();
    if (batch && dialog) throw HostError("--dialog and --script work on one picture, not a batch");
    std::optional<ScriptPlayer> player;
    if (!options.script.empty()) {
        player.emplace(ActionsOfScript(ReadDialogScript(Utf8Path(options.script))), options.script);
    }
    // Without a script, the dialog is the person's: in a window where the system gives it none.
    const bool dialogOnScreen = dialog && options.script.empty() && !DialogsWaitForUser();
    if (dialogOnScreen) RequireDialogScreen();
    const std::vector<RenderTarget> targets = PlanTargets(options);
    std::optional<Image> mask;
    if (!options.mask.empty()) mask = LoadMask(Utf8Path(options.mask));

    const std::unique_ptr<PluginModule> module = OpenModule(moduleOptions);
    // A store that cannot be used is refused before the plug-in runs; one that
    // can only be read serves a run that stores nothing.
    const std::optional<std::string> readOnlyStore = AttachSettingsStore(*module, moduleOptions);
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
    // Everything is checked: several pictures at once go to jobs of their own.
    const int jobs = options.jobs > 0 ? options.jobs : DefaultBatchJobs(targets.size());
    if (batch && !options.jobPicture && targets.size() > 1 && std::min<size_t>(jobs, targets.size()) > 1 &&
        BatchJobsAvailable()) {
        // "Last Used" is the batch's, as one at a time: kept when any picture was
        // written, else put back; a job's own failure must not put it back
        // under the jobs beside it that wrote theirs.
        std::optional<LastUsedGuard> lastUsed;
        if (!readOnlyStore && !moduleOptions.fresh) lastUsed.emplace(registryFile);
        return RunPicturesAsJobs(options, targets.size(), std::min<size_t>(jobs, targets.size()),
                                 lastUsed ? &*lastUsed : nullptr);
    }

    // Said once a picture is written, so that a failure stays the one line;
    // in a batch run as jobs, by the first picture's.
    std::vector<std::string> settingNotes = UnrenderedSettingNotes(blockOptions);
    bool tellLastUsed = false;
    std::string lastUsedPreset;  // the preset "Last Used" renders as, when there is one
    if (!settings.settings && !moduleOptions.fresh && !dialog && !options.quiet) {
        const RegistryPresets user = ReadRegistryPresets(registryFile);
        for (const StoredPreset& stored : user.presets) {
            if (stored.name != kLastUsedValueName) continue;
            tellLastUsed = true;
            Block block{};
            std::copy(stored.block.begin(), stored.block.end(), block.begin());
            if (const auto preset = PresetRenderingAs(*module, user, block)) lastUsedPreset = *preset;
        }
    }
    if (options.jobPicture && *options.jobPicture > 0) {
        settingNotes.clear();
        tellLastUsed = false;
    }
    std::optional<LastUsedGuard> lastUsed;
    if (!readOnlyStore && !options.jobPicture) {
        lastUsed.emplace(moduleOptions.fresh ? std::optional<std::filesystem::path>() : registryFile);
    }
    if (moduleOptions.fresh && RegistryFileHonoured()) lastUsed.reset();  // nothing is attached to store into

    std::vector<std::string> messages;
    module->CaptureMessages(&messages);
    std::unique_ptr<DialogHook> hook;
    if (player) hook = HookDialog(*module, *player);
    std::unique_ptr<DialogScreen> screen;
    if (dialogOnScreen) screen = ShowDialogOnScreen(*module);

    const bool showBar = StderrIsTerminal() && !options.quiet;
    size_t failed = 0, written = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (options.jobPicture && i != *options.jobPicture) continue;
        ThrowIfInterrupted();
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
            if (InterruptRequested()) {
                PrintNote("interrupted as " + target.output.target + " was written whole; it stays" +
                          (!options.jobPicture && i + 1 < targets.size() ? ", and the pictures after it are not started"
                                                                         : ""));
            }
            if (bar && batch) bar->Finish(std::string("-> ") + target.output.target);
            bar.reset();
            if (batch && !showBar && !options.quiet) {
                std::fprintf(stderr, "%s -> %s\n", label.c_str(), target.output.target.c_str());
            }
            PrintNotes(settingNotes, options.quiet);
            settingNotes.clear();
            if (tellLastUsed) {
                const std::string which = lastUsedPreset.empty() ? std::string()
                                                                 : " (those of the preset \"" + lastUsedPreset + "\")";
                PrintNote("using \"Last Used\", the settings of the last run" + which +
                          "; choose with --preset NAME (orlo3d presets lists them) or --fresh for the first preset");
                tellLastUsed = false;
            }
            PrintNotes(notes, options.quiet);
            PrintNotes(messages, options.quiet);
            messages.clear();
            // In a batch run as jobs the first picture's job writes it: every picture hands back the same.
            if (!options.recordFile.empty() && options.jobPicture.value_or(0) == 0) {
                if (!recorded) throw HostError("the plug-in handed no settings back to the scripting system");
                WriteBlockFile(Utf8Path(options.recordFile), *recorded);
            }
        } catch (const HostError& error) {
            // The failure is the picture's one line; its notes no longer matter.
            if (bar && InterruptRequested()) bar->Interrupted();
            bar.reset();
            if (!batch || InterruptRequested()) throw;
            ++failed;
            std::fprintf(stderr, "orlo3d: %s\n", OneLine(error.what()).c_str());
        }
    }
    if (failed > 0) {
        if (!options.jobPicture) {
            std::fprintf(stderr, "orlo3d: %zu of %zu pictures failed, %zu written\n", failed, targets.size(), written);
        }
        return kExitError;
    }
    if (readOnlyStore) {
        if (!options.quiet && options.jobPicture.value_or(0) == 0) PrintNote(*readOnlyStore);
        return kExitOk;
    }
    CheckSettingsSaved(*module, moduleOptions);
    return kExitOk;
}

}  // namespace orlo::cli
