// The player over the headless module: its dialog runs inside the shared
// object's own stand-in for the window system, reached through the hooks the
// module exports. The headless modal loop calls the idle hook whenever the
// dialog's queue is empty and its timers have fired, and ends the dialog when
// that call posts nothing.
#include <dlfcn.h>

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
};

template <typename Hook>
void Find(const PluginModule& module, const char* name, Hook& hook) {
    hook = reinterpret_cast<Hook>(module.Symbol(name));
    if (!hook) throw HostError(module.Path().string() + ": the module does not export " + name + " to script its dialog");
}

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
    Find(module, hooks::kOnModalIdle, hooks.onModalIdle);
    Find(module, hooks::kPostMessage, hooks.postMessage);
    Find(module, hooks::kSendMessage, hooks.sendMessage);
    Find(module, hooks::kDialogItem, hooks.dialogItem);
    Find(module, hooks::kClientPixels, hooks.clientPixels);
    return std::make_unique<HeadlessHook>(hooks, player);
}

bool DialogsWaitForUser() { return false; }

}  // namespace orlo::cli
