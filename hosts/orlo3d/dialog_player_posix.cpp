// The player over the headless module: its dialog runs inside the shared
// object's own stand-in for the window system, reached through the hooks the
// module exports. The headless modal loop calls the idle hook whenever the
// dialog's queue is empty and its timers have fired, and ends the dialog when
// that call posts nothing.
#include "hosts/common/host_error.h"
#include "hosts/orlo3d/dialog_player.h"
#include "hosts/common/plugin_module.h"
#include "platform/headless/module_hooks.h"

namespace orlo::cli {
namespace {

namespace hooks = platform::headless::hooks;

struct Hooks {
    hooks::OnModalIdle onModalIdle = nullptr;
    hooks::PostMessage postMessage = nullptr;
    hooks::SendMessage sendMessage = nullptr;
    hooks::DialogItem dialogItem = nullptr;
    hooks::ClientPixels clientPixels = nullptr;
    hooks::DescribeWindow describeWindow = nullptr;
};

constexpr const char* kToScript = "to script its dialog";

class HeadlessDriver final : public DialogDriver {
public:
    explicit HeadlessDriver(const Hooks& hooks) : hooks_(hooks) {}

    void Post(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        hooks_.postMessage(window, message, wParam, lParam);
    }
    intptr_t Send(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        return hooks_.sendMessage(window, message, wParam, lParam);
    }
    DialogWindow Item(DialogWindow dialog, int32_t id) override { return hooks_.dialogItem(dialog, id); }
    // The headless controls are drawn by the dialog itself: its child windows
    // take no mouse input.
    DialogWindow WindowAt(DialogWindow dialog, ScriptPoint&) override { return dialog; }
    // The headless system keeps no focus for the wheel: the dialog gets it.
    DialogWindow WheelWindow(DialogWindow dialog) override { return dialog; }
    ScriptPoint OnScreen(DialogWindow dialog, ScriptPoint at) override {
        int32_t x = 0, y = 0;
        hooks_.describeWindow(dialog, nullptr, 0, nullptr, &x, &y);
        return ScriptPoint{at.x + x, at.y + y};
    }
    Image ClientPicture(DialogWindow window) override {
        int32_t width = 0, height = 0;
        hooks_.clientPixels(window, nullptr, 0, &width, &height);
        if (width <= 0 || height <= 0) return {};
        Image image = MakeImage(width, height, 3);
        if (!hooks_.clientPixels(window, image.pixels.data(), image.pixels.size(), &width, &height)) return {};
        return image;
    }
    // Nothing happens in the headless dialog while it waits: its timers are
    // due whenever its queue runs empty, before the player is asked.
    bool Pause(uint32_t) override { return true; }

private:
    Hooks hooks_;
};

class HeadlessHook final : public DialogHook {
public:
    HeadlessHook(const Hooks& hooks, ScriptPlayer& player) : hooks_(hooks), driver_(hooks), player_(player) {
        hooks_.onModalIdle(&HeadlessHook::Idle, this);
    }
    ~HeadlessHook() override { hooks_.onModalIdle(nullptr, nullptr); }

private:
    static void Idle(intptr_t window, void* user) {
        auto* self = static_cast<HeadlessHook*>(user);
        // Pop-ups over the dialog (the colour picker) are not scripted: left
        // idle, they close as if cancelled.
        if (self->hooks_.dialogItem(window, kPresetListItem) == 0) return;
        self->player_.OnIdle(self->driver_, window);
    }

    Hooks hooks_;
    HeadlessDriver driver_;
    ScriptPlayer& player_;
};

}  // namespace

std::unique_ptr<DialogHook> HookDialog(const PluginModule& module, ScriptPlayer& player) {
    Hooks hooks;
    hooks.onModalIdle = RequiredHook<hooks::OnModalIdle>(module, hooks::kOnModalIdle, kToScript);
    hooks.postMessage = RequiredHook<hooks::PostMessage>(module, hooks::kPostMessage, kToScript);
    hooks.sendMessage = RequiredHook<hooks::SendMessage>(module, hooks::kSendMessage, kToScript);
    hooks.dialogItem = RequiredHook<hooks::DialogItem>(module, hooks::kDialogItem, kToScript);
    hooks.clientPixels = RequiredHook<hooks::ClientPixels>(module, hooks::kClientPixels, kToScript);
    hooks.describeWindow = RequiredHook<hooks::DescribeWindow>(module, hooks::kDescribeWindow, kToScript);
    return std::make_unique<HeadlessHook>(hooks, player);
}

bool DialogsWaitForUser() { return false; }

}  // namespace orlo::cli
