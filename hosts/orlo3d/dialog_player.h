// Plays a dialog script against the plug-in's main dialog, one action each
// time the dialog has handled everything before it. The actions are the
// system's own messages; what differs between Windows and the headless module
// (finding the dialog, posting, reading its pixels, waiting) sits behind
// DialogDriver, with one implementation file per platform.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "hosts/common/plugin_module.h"
#include "hosts/orlo3d/dialog_script.h"
#include "hosts/common/image_io.h"
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {


// The system's window handle.
using DialogWindow = intptr_t;

// The main dialog is the one that holds the preset list.
inline constexpr int32_t kPresetListItem = 1033;

// A wParam of two 16-bit halves, as kCommand and the extra button messages
// carry them.
constexpr uintptr_t PackWords(uint16_t low, uint16_t high) { return uintptr_t(low) | (uintptr_t(high) << 16); }

// One message for the dialog. Mouse messages carry their client position in
// lParam and go to the child window under it, if any; the wheel's goes to the
// window the system gives it, with the position on the screen.
struct PostedInput {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    bool mouse = false;
    ScriptPoint at;
    int line = 0;
    bool wheel = false;
};
struct PauseAction {
    uint32_t milliseconds = 0;
    int line = 0;
};
struct PictureAction {
    std::string file;
    int line = 0;
};
struct PresetAction {
    int32_t index = -1;  // by position; else by name
    std::string name;
    int line = 0;
};
using DialogAction = std::variant<PostedInput, PauseAction, PictureAction, PresetAction>;

// Script steps as the messages the system would post for them: buttons held
// stay in the key flags of later moves, a drag is a press, its moves and a
// release, a double click is press, release, double click, release.
std::vector<DialogAction> ActionsOfScript(std::span<const ScriptStep> steps);

// What the player needs of the platform.
class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual void Post(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual intptr_t Send(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual DialogWindow Item(DialogWindow dialog, int32_t id) = 0;
    // The window that gets a mouse message at a client position of the dialog,
    // and the position in its client area.
    virtual DialogWindow WindowAt(DialogWindow dialog, ScriptPoint& at) = 0;
    // The window the system gives the wheel: the focus on Windows.
    virtual DialogWindow WheelWindow(DialogWindow dialog) = 0;
    // A client position of the dialog on the screen.
    virtual ScriptPoint OnScreen(DialogWindow dialog, ScriptPoint at) = 0;
    // The client area as RGB; empty when it cannot be read.
    virtual Image ClientPicture(DialogWindow window) = 0;
    // True when the pause is already over; false: the player is called again
    // once it has passed.
    virtual bool Pause(uint32_t milliseconds) = 0;
};

class ScriptPlayer {
public:
    // `source` names the script in messages.
    ScriptPlayer(std::vector<DialogAction> actions, std::string source);

    // The main dialog has handled everything: run actions until one posts a
    // message or waits. When the script is over, the dialog gets Enter, so
    // that an empty script applies at once; a failed action gets Escape.
    void OnIdle(DialogDriver& driver, DialogWindow dialog);

    // After the run: throws HostError for an action that failed.
    void ThrowFailure() const;
    // After the run: throws HostError when no dialog opened or it closed
    // before every step was played.
    void ThrowUnplayed() const;

private:
    void Run(DialogDriver& driver, DialogWindow dialog, const PostedInput& input);
    bool Run(DialogDriver& driver, DialogWindow dialog, const PauseAction& pause);
    void Run(DialogDriver& driver, DialogWindow dialog, const PictureAction& picture);
    void Run(DialogDriver& driver, DialogWindow dialog, const PresetAction& preset);
    void PressKey(DialogDriver& driver, DialogWindow dialog, ScriptKey key);
    std::string Where(int line) const;

    std::vector<DialogAction> actions_;
    std::string source_;
    size_t next_ = 0;
    bool sawDialog_ = false;
    bool closing_ = false;
    std::string failure_;
};

// The preset list's entries, in order.
std::vector<std::string> PresetListEntries(DialogDriver& driver, DialogWindow dialog);

// Keeps the player armed for the dialog the module opens while this lives.
// Throws HostError when the module offers no way to script its dialog.
class DialogHook {
public:
    virtual ~DialogHook() = default;
};
std::unique_ptr<DialogHook> HookDialog(const PluginModule& module, ScriptPlayer& player);

// True where a dialog without a script waits for a person (Windows); the
// headless dialog has no one to wait for and gets an empty script.
bool DialogsWaitForUser();

}  // namespace orlo::cli
