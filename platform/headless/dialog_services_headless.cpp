// The services around the dialogs in the headless build: a screen of a size
// tests choose, a shell that only records the pages it is asked to open, a
// save-file dialog that answers from a script, and a clock that pauses
// without sleeping.
#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>

#include "platform/dialogs.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_window_records.h"
#include "platform/headless/headless_windows.h"

namespace orlo::platform {
namespace {

constexpr Size kDefaultScreen{1280, 1024};
// The system's dialog holds a path of this many characters, terminator included.
constexpr size_t kFileBufferSize = 400;

struct Services {
    Size screen = kDefaultScreen;
    std::vector<std::string> webPages;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<headless::SaveFileDialogSeen> saveRequests;
};

Services& State() {
    static Services services;
    return services;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

// The name part of a path: after its last separator, of either kind.
size_t FileNameOffset(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

Size ScreenSize() { return State().screen; }

void Pause(uint32_t milliseconds) {
    // Nothing to wait for: no input arrives while the headless build waits.
    if (headless::TickCountIsSet()) headless::AdvanceTickCount(milliseconds);
}

void OpenWebPage(const char* address) {
    if (address != nullptr) State().webPages.emplace_back(address);
}

std::string ModuleFileName(void*) {
    // The module that holds this code: the plug-in, or a test program.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(info.dli_fname, nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string(info.dli_fname);
}

bool AskSaveFileName(SaveFileRequest& request) {
    Services& state = State();
    state.saveRequests.push_back(headless::SaveFileDialogSeen{
        request.owner, Text(request.title), Text(request.initialFolder),
        Text(request.filterDescription), Text(request.filterPattern), request.fileName,
        Text(request.defaultExtension)});
    if (state.saveAnswers.empty()) return false;
    const std::optional<std::string> answer = std::move(state.saveAnswers.front());
    state.saveAnswers.pop_front();
    if (!answer || answer->empty()) return false;

    std::string path = *answer;
    const size_t nameOffset = FileNameOffset(path);
    const std::string extension = Text(request.defaultExtension);
    if (!extension.empty() && path.find('.', nameOffset) == std::string::npos)
        path += "." + extension;
    if (path.size() >= kFileBufferSize) return false;
    request.fileName = path;
    request.fileNameOffset = nameOffset;
    request.fileTitle = path.substr(nameOffset);
    return true;
}

namespace headless {

void SetScreenSize(Size size) { State().screen = size; }

std::vector<std::string> OpenedWebPages() { return State().webPages; }

std::vector<SaveFileDialogSeen> SaveFileDialogsSeen() { return State().saveRequests; }

void AnswerSaveFileDialogs(std::initializer_list<std::optional<std::string>> answers) {
    State().saveAnswers.assign(answers.begin(), answers.end());
}

void ResetDialogServices() { State() = Services{}; }

}  // namespace headless

}  // namespace orlo::platform
