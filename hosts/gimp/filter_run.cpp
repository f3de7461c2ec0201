/*
 * Takes one layer through the filter: the module is loaded and given its settings store, the
 * pixels are read into a picture, the filter runs on that copy and its output goes back to the
 * layer. The write comes last, after the result and the saved settings have been checked, so a run
 * that fails or is cancelled before then leaves the layer alone. What the module says during the
 * run is gathered in one list, which becomes either the failure's text or notes shown after
 * success.
 */
#include "hosts/gimp/filter_run.h"

#include <libgimp/gimp.h>

#include <optional>
#include <vector>

#include "hosts/common/host_error.h"
#include "hosts/common/filter_session.h"
#include "hosts/common/host_options.h"
#include "hosts/common/module_entry.h"
#include "hosts/common/module_location.h"
#include "hosts/common/settings_store.h"
#include "hosts/gimp/dialog_in_gimp.h"
#include "hosts/gimp/drawable_pixels.h"
#include "hosts/gimp/settings_arguments.h"

namespace orlo::gimp {
namespace {

// GIMP's progress bar, moved as the module reports its rows.
void ShowProgress(int32_t done, int32_t total) {
    // A total of 0 has no fraction to show and would divide by zero; 50 of 200 moves the bar to
    // 0.25.
    if (total > 0) gimp_progress_update(double(done) / double(total));
}

// The dialog goes by windows that stay drawn while the module renders.
struct Progress {
    DialogInGimp* dialog = nullptr;
    void operator()(int32_t done, int32_t total) const {
        ShowProgress(done, total);
        if (dialog) dialog->Update();
    }
};

}  // namespace

RunResult RunFilterOnDrawable(const RunRequest& request) {
    // The store orlo3d keeps by default: "Last Used" and the user presets are shared.
    const hosts::ModuleOptions options;
    hosts::PluginModule module(hosts::DefaultModulePath());
    hosts::AttachSettingsStore(module, options);
    const abi::PluginEntryProc entry = hosts::FindEntry(module);

    hosts::FilterJob job;
    // Only this mode reads the preset and settings arguments; the other two leave job.settings as
    // it was made.
    if (request.mode == RunMode::NonInteractive) {
        job.settings = SettingsOfArguments(module, hosts::SettingsStorePath(options), request.preset, request.settings);
    }
    job.showDialog = request.mode == RunMode::Interactive;
    DrawablePicture picture = ReadDrawable(request.image, request.drawable);
    job.picture = &picture.image;

    std::vector<std::string> messages;
    module.CaptureMessages(&messages);
    std::optional<DialogInGimp> dialog;
    if (job.showDialog) dialog.emplace(module);
    gimp_progress_init("Orlo 3D");
    hosts::FilterOutcome outcome = hosts::RunFilter(entry, job, Progress{dialog ? &*dialog : nullptr});
    dialog.reset();
    module.CaptureMessages(nullptr);
    // Only a silent cancel in an interactive run counts as Cancelled. With a message, or in
    // another mode, it falls through and is thrown as a failure.
    if (outcome.result == abi::userCanceledErr && request.mode == RunMode::Interactive && messages.empty()) {
        return RunResult::Cancelled;
    }
    if (outcome.result != abi::noErr) {
        if (outcome.pluginMessage.empty() && !messages.empty()) outcome.pluginMessage = messages.back();
        throw hosts::HostError(hosts::DescribeFailure(outcome));
    }
    // Done before the write, so that an exception here still finds the layer untouched.
    hosts::CheckSettingsSaved(module, options);
    picture.image = hosts::Image();  // only the output is held while GIMP takes it
    WriteDrawable(request.drawable, outcome.output);
    gimp_progress_update(1.0);
    if (!picture.note.empty()) gimp_message(picture.note.c_str());
    for (const std::string& message : messages) gimp_message(message.c_str());
    return RunResult::Applied;
}

}  // namespace orlo::gimp
