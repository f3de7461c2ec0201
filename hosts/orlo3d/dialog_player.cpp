/*
 * Turns the steps of a dialog script into a flat list of window messages, pauses, pictures and
 * preset choices, then plays that list against a live dialog. ActionsOfScript does the first half
 * without a dialog, tracking the mouse so that each message carries the right flags and position.
 * ScriptPlayer does the second: the platform's hook calls OnIdle whenever the dialog is at rest,
 * and each call continues from where the last one stopped. Errors are held back during the run,
 * and the caller asks for them afterwards through ThrowFailure and ThrowUnplayed.
 */
#include "hosts/orlo3d/dialog_player.h"

#include <exception>

#include "platform/window_messages.h"
#include "hosts/common/host_error.h"
#include "hosts/common/utf8_path.h"

namespace orlo::cli {
namespace {

namespace pf = platform;
namespace msg = platform::message;

// The state of the mouse as the script has left it.
class MouseState {
public:
    // Moves the recorded position and stamps the message with the buttons held at this moment, so
    // Hold or Release must be called before it.
    PostedInput At(uint32_t message, ScriptPoint at, int line) {
        position_ = at;
        return PostedInput{message, held_, pf::PackPoint(at.x, at.y), true, at, line};
    }
    // Reuses the last recorded position and leaves the state alone; the caller supplies the whole
    // wParam.
    PostedInput Here(uint32_t message, uintptr_t wParam, int line) const {
        return PostedInput{message, wParam, pf::PackPoint(position_.x, position_.y), true, position_, line};
    }
    void Hold(uintptr_t button) { held_ |= button; }
    void Release(uintptr_t button) { held_ &= ~button; }
    uintptr_t Held() const { return held_; }

private:
    ScriptPoint position_;
    uintptr_t held_ = 0;
};

void AddButton(std::vector<DialogAction>& actions, MouseState& mouse, const ScriptStep& step, uint32_t message,
               uintptr_t button, bool press) {
    // The state changes before the message is built, because a mouse message's flags describe the
    // buttons after the event: a press includes its own button, a release does not.
    if (press) mouse.Hold(button);
    else mouse.Release(button);
    actions.push_back(mouse.At(message, step.at, step.line));
}

void AddDrag(std::vector<DialogAction>& actions, MouseState& mouse, const ScriptStep& step) {
    AddButton(actions, mouse, step, msg::kLeftButtonDown, pf::kLeftButtonFlag, true);
    // Each point is computed from the start, so rounding does not add up, and the last move lands
    // exactly on the target. From x 10 to 20 in 4 moves gives 12, 15, 17 and 20. The product is
    // taken in 64 bits so that it cannot overflow. With no moves the loop is skipped and nothing
    // is divided by zero.
    for (int32_t i = 1; i <= step.moves; ++i) {
        const ScriptPoint at{step.at.x + int32_t(int64_t(step.to.x - step.at.x) * i / step.moves),
                             step.at.y + int32_t(int64_t(step.to.y - step.at.y) * i / step.moves)};
        actions.push_back(mouse.At(msg::kMouseMove, at, step.line));
    }
    mouse.Release(pf::kLeftButtonFlag);
    // The release is placed at the target itself, so a drag without moves still ends there and
    // later steps start from it.
    actions.push_back(mouse.At(msg::kLeftButtonUp, step.to, step.line));
}

void AddDoubleClick(std::vector<DialogAction>& actions, MouseState& mouse, const ScriptStep& step) {
    for (const uint32_t message :
         {msg::kLeftButtonDown, msg::kLeftButtonUp, msg::kLeftButtonDoubleClick, msg::kLeftButtonUp}) {
        // Both the first press and the double-click message count as presses; the two releases
        // clear the flag, so the button ends up free.
        AddButton(actions, mouse, step, message, pf::kLeftButtonFlag, message != msg::kLeftButtonUp);
    }
}

void AddWheel(std::vector<DialogAction>& actions, MouseState& mouse, const ScriptStep& step) {
    PostedInput input = mouse.At(msg::kMouseWheel, step.at, step.line);
    // The low word holds the buttons, the high word the signed distance. The cast through int16_t
    // keeps the sign bits: with a notch of 120 units, one notch backwards is -120, packed as
    // 0xFF88.
    input.wParam = PackWords(uint16_t(mouse.Held()), uint16_t(int16_t(step.notches * pf::kWheelNotch)));
    input.wheel = true;
    actions.push_back(input);
}

// Adds the press and the release together, at the last recorded position. The button's flag is put
// into the press alone and not into the mouse state, so later messages do not show it as held.
void AddExtraButton(std::vector<DialogAction>& actions, const MouseState& mouse, const ScriptStep& step) {
    const uint16_t button = uint16_t(step.extraButton);
    const uintptr_t held = button == 1 ? pf::kExtraButton1Flag : pf::kExtraButton2Flag;
    // The high word names the button that changed; the low word carries the flags of those held.
    actions.push_back(mouse.Here(msg::kExtraButtonDown, PackWords(uint16_t(mouse.Held() | held), button), step.line));
    actions.push_back(mouse.Here(msg::kExtraButtonUp, PackWords(uint16_t(mouse.Held()), button), step.line));
}

// Leaves the mouse flag false, so the message goes straight to the dialog window. Any key other
// than Escape is treated as Return.
PostedInput KeyPress(ScriptKey key, int line) {
    const bool escape = key == ScriptKey::Escape;
    PostedInput input;
    input.message = msg::kKeyDown;
    input.wParam = escape ? pf::kVirtualKeyEscape : pf::kVirtualKeyReturn;
    // A repeat count of 1 and the key's scan code, as the keyboard sends it.
    input.lParam = 1 | ((escape ? pf::kScanCodeEscape : pf::kScanCodeReturn) << 16);
    input.line = line;
    return input;
}

std::string ComboText(DialogDriver& driver, DialogWindow list, intptr_t index) {
    // The reported length leaves out the terminator, hence the extra byte in the buffer. An error
    // is negative and gives an empty string, as an empty entry does.
    const intptr_t length = driver.Send(list, msg::kComboGetLbTextLen, uintptr_t(index), 0);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    const intptr_t copied =
        driver.Send(list, msg::kComboGetLbText, uintptr_t(index), reinterpret_cast<intptr_t>(text.data()));
    // Cuts the terminator off. A failed copy, or a count larger than the length asked for, gives
    // an empty string.
    text.resize(copied > 0 && copied <= length ? size_t(copied) : 0);
    return text;
}

}  // namespace

// One step can give several actions: a drag with 3 moves gives 5, a double click 4. Each keeps its
// step's line for error messages. A single mouse state runs through the whole script, so the order
// of the steps decides the flags.
std::vector<DialogAction> ActionsOfScript(std::span<const ScriptStep> steps) {
    std::vector<DialogAction> actions;
    MouseState mouse;
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
            case StepKind::Move:
                actions.push_back(mouse.At(msg::kMouseMove, step.at, step.line));
                break;
            case StepKind::Down:
                AddButton(actions, mouse, step, msg::kLeftButtonDown, pf::kLeftButtonFlag, true);
                break;
            case StepKind::Up:
                AddButton(actions, mouse, step, msg::kLeftButtonUp, pf::kLeftButtonFlag, false);
                break;
            case StepKind::RightDown:
                AddButton(actions, mouse, step, msg::kRightButtonDown, pf::kRightButtonFlag, true);
                break;
            case StepKind::RightUp:
                AddButton(actions, mouse, step, msg::kRightButtonUp, pf::kRightButtonFlag, false);
                break;
            case StepKind::Drag:
                AddDrag(actions, mouse, step);
                break;
            case StepKind::DoubleClick:
                AddDoubleClick(actions, mouse, step);
                break;
            case StepKind::Wheel:
                AddWheel(actions, mouse, step);
                break;
            case StepKind::ExtraButton:
                AddExtraButton(actions, mouse, step);
                break;
            case StepKind::Key:
                actions.push_back(KeyPress(step.key, step.line));
                break;
            case StepKind::Wait:
                actions.push_back(PauseAction{step.milliseconds, step.line});
                break;
            case StepKind::Shot:
                actions.push_back(PictureAction{step.file, step.line});
                break;
            case StepKind::SelectPreset:
                actions.push_back(PresetAction{step.presetIndex, step.presetName, step.line});
                break;
        }
    }
    return actions;
}

std::vector<std::string> PresetListEntries(DialogDriver& driver, DialogWindow dialog) {
    const DialogWindow list = driver.Item(dialog, kPresetListItem);
    if (list == 0) throw HostError("the dialog has no preset list");
    const intptr_t count = driver.Send(list, msg::kComboGetCount, 0, 0);
    std::vector<std::string> entries;
    // An entry whose text cannot be read is kept as an empty string, so positions here match those
    // in the list. A negative count, the list's error value, gives no entries.
    for (intptr_t i = 0; i < count; ++i) entries.push_back(ComboText(driver, list, i));
    return entries;
}

ScriptPlayer::ScriptPlayer(std::vector<DialogAction> actions, std::string source)
    : actions_(std::move(actions)), source_(std::move(source)) {}

void ScriptPlayer::OnIdle(DialogDriver& driver, DialogWindow dialog) {
    // Set before anything else, as ThrowUnplayed uses it to tell a dialog that never opened from
    // one that closed early.
    sawDialog_ = true;
    // Once Enter or Escape is posted, further idle calls must add nothing, or input would reach a
    // dialog that is closing.
    if (closing_) return;
    while (next_ < actions_.size()) {
        // The index moves on before the action runs, so a failing action is not tried again and
        // next_ names the first step not yet started.
        const DialogAction& action = actions_[next_++];
        try {
            if (const auto* input = std::get_if<PostedInput>(&action)) {
                Run(driver, dialog, *input);
                // Stops here because the dialog must handle this message before the next action,
                // such as a picture, can see its effect.
                return;
            }
            if (const auto* pause = std::get_if<PauseAction>(&action)) {
                // If the pause is already over, the loop goes on in the same call; otherwise the
                // next idle call resumes after it.
                if (!Run(driver, dialog, *pause)) return;
            } else if (const auto* picture = std::get_if<PictureAction>(&action)) {
                // Posts nothing, so the loop can go straight on to the next action.
                Run(driver, dialog, *picture);
            } else if (const auto* preset = std::get_if<PresetAction>(&action)) {
                Run(driver, dialog, *preset);
                return;
            }
        } catch (const std::exception& error) {
            // Nothing may leave through the dialog's message loop: the failure
            // is kept for the end of the run and the dialog is cancelled.
            failure_ = error.what();
            // Marks the player as closing, so the remaining steps are not played.
            PressKey(driver, dialog, ScriptKey::Escape);
            return;
        }
    }
    // Reached when no actions are left: at once for an empty script or after a final picture, but
    // on the following idle call after a posted message.
    PressKey(driver, dialog, ScriptKey::Return);
}

void ScriptPlayer::Run(DialogDriver& driver, DialogWindow dialog, const PostedInput& input) {
    if (!input.mouse) {
        driver.Post(dialog, input.message, input.wParam, input.lParam);
        return;
    }
    if (input.wheel) {
        // The wheel message carries screen coordinates, so the lParam built from the client
        // position is not used here.
        const ScriptPoint screen = driver.OnScreen(dialog, input.at);
        driver.Post(driver.WheelWindow(dialog), input.message, input.wParam, pf::PackPoint(screen.x, screen.y));
        return;
    }
    // A copy, because WindowAt rewrites it into the target's own client coordinates. If a child
    // sits at 100,50, a click at 110,60 arrives there as 10,10. When the dialog itself is the
    // target, the lParam already packed is right.
    ScriptPoint at = input.at;
    const DialogWindow target = driver.WindowAt(dialog, at);
    driver.Post(target, input.message, input.wParam, target == dialog ? input.lParam : pf::PackPoint(at.x, at.y));
}

bool ScriptPlayer::Run(DialogDriver& driver, DialogWindow, const PauseAction& pause) {
    return driver.Pause(pause.milliseconds);
}

void ScriptPlayer::Run(DialogDriver& driver, DialogWindow dialog, const PictureAction& picture) {
    const Image image = driver.ClientPicture(dialog);
    // Reported as an error, not skipped, so that a missing picture ends the run.
    if (image.pixels.empty()) throw HostError(Where(picture.line) + "the dialog's pixels cannot be read");
    try {
        WritePng(Utf8Path(picture.file), image);
    } catch (const HostError& error) {
        // Rethrown with the script's name and line, which the writer of the file does not know.
        throw HostError(Where(picture.line) + error.what());
    }
}

void ScriptPlayer::Run(DialogDriver& driver, DialogWindow dialog, const PresetAction& preset) {
    const std::vector<std::string> entries = PresetListEntries(driver, dialog);
    intptr_t index = preset.index;
    // A name wins over an index when both are given. A negative index without a name looks for an
    // entry with empty text. The other branch therefore sees only indexes of 0 or more, which
    // makes its cast to size_t sound.
    if (!preset.name.empty() || index < 0) {
        index = -1;
        // Stops at the first match, so among entries of the same name the topmost is chosen.
        for (size_t i = 0; i < entries.size() && index < 0; ++i) {
            if (entries[i] == preset.name) index = intptr_t(i);
        }
        if (index < 0) throw HostError(Where(preset.line) + "the preset list has no entry \"" + preset.name + "\"");
    } else if (size_t(index) >= entries.size()) {
        throw HostError(Where(preset.line) + "the preset list has " + std::to_string(entries.size()) +
                       " entries, none at index " + std::to_string(index));
    }
    // As the system does when the user picks an entry: the list changes its
    // selection, then tells its dialog.
    const DialogWindow list = driver.Item(dialog, kPresetListItem);
    // Sent, not posted, so the selection is in place before the dialog gets the notification
    // below.
    if (driver.Send(list, msg::kComboSetCurSel, uintptr_t(index), 0) == pf::kComboError) {
        throw HostError(Where(preset.line) + "the preset list refused entry " + std::to_string(index));
    }
    // Needed because setting the selection by message does not make a combo box notify its parent.
    // The low word is the control's id, the high word the notification, and lParam the list's
    // handle.
    driver.Post(dialog, msg::kCommand, PackWords(uint16_t(kPresetListItem), pf::kComboSelectionChange), list);
}

void ScriptPlayer::PressKey(DialogDriver& driver, DialogWindow dialog, ScriptKey key) {
    closing_ = true;
    const PostedInput press = KeyPress(key, 0);
    driver.Post(dialog, press.message, press.wParam, press.lParam);
}

// Gives a prefix like "demo.txt:12: " for step errors.
std::string ScriptPlayer::Where(int line) const { return source_ + ":" + std::to_string(line) + ": "; }

// To be called before ThrowUnplayed: a failed action also leaves later steps unplayed, and the
// other message would hide the real cause.
void ScriptPlayer::ThrowFailure() const {
    if (!failure_.empty()) throw HostError(failure_);
}

void ScriptPlayer::ThrowUnplayed() const {
    if (!sawDialog_) {
        // Without a script name the message ends after "no dialog".
        throw HostError("the plug-in opened no dialog" + (source_.empty() ? std::string() : " to play " + source_ + " on"));
    }
    // A step whose message was posted counts as played, even if that message closed the dialog.
    // The error names the first step never started.
    if (next_ < actions_.size()) {
        // Works for each kind of action because all of them have a line member; a new kind needs
        // one too.
        const int line = std::visit([](const auto& action) { return action.line; }, actions_[next_]);
        throw HostError(Where(line) + "the dialog closed before this step");
    }
}

}  // namespace orlo::cli
