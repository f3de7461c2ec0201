// What a command-line host on Linux needs of the headless module beyond its
// entry: where the registry lives, the module's resources, which a Windows
// host would read from the module file itself, and what a host's test script
// does to the dialog on Windows: post and send messages, find its items, read
// its pixels.
#include <algorithm>
#include <climits>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/dialogs.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_message_box.h"
#include "platform/headless/headless_registry.h"
#include "platform/headless/headless_windows.h"
#include "platform/headless/module_hooks.h"
#include "platform/module_resources.h"

namespace {

// "#2000" names a number, as in the Windows resource functions.
orlo::platform::ResourceId ParseResourceId(const char* text) {
    if (text && text[0] == '#') {
        char* end = nullptr;
        const unsigned long number = std::strtoul(text + 1, &end, 10);
        if (end && *end == '\0' && number <= 0xFFFF)
            return orlo::platform::ResourceId::Number(uint16_t(number));
    }
    return orlo::platform::ResourceId::Text(text ? text : "");
}

}  // namespace

#define ORLO_HOOK extern "C" __attribute__((visibility("default")))

namespace {

// A text handed out through a caller's buffer, cut to fit and terminated.
void CopyText(const std::string& text, char* buffer, size_t capacity) {
    if (buffer == nullptr || capacity == 0) return;
    const size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

// Attaches the registry to the settings store at `path`, for reading and
// writing. Returns 0, or the number of the StoreFault with its reason in `reason`.
ORLO_HOOK int OrloHeadlessOpenRegistryStore(const char* path, char* reason, size_t capacity) {
    const orlo::platform::headless::StoreOpening opening =
        orlo::platform::headless::OpenRegistryStore(path ? path : "", orlo::platform::headless::StoreAccess::ReadWrite);
    CopyText(opening.reason, reason, capacity);
    return int(opening.fault);
}

// The same for reading only, for a store that cannot be written: the
// plug-in's changes then stay in this process.
ORLO_HOOK int OrloHeadlessOpenRegistryStoreForReading(const char* path, char* reason, size_t capacity) {
    const orlo::platform::headless::StoreOpening opening =
        orlo::platform::headless::OpenRegistryStore(path ? path : "", orlo::platform::headless::StoreAccess::ReadOnly);
    CopyText(opening.reason, reason, capacity);
    return int(opening.fault);
}

// Nonzero when a change could not be saved since the store was opened; why in `reason`.
ORLO_HOOK int OrloHeadlessRegistryStoreFailure(char* reason, size_t capacity) {
    const std::string failure = orlo::platform::headless::RegistryStoreFailure();
    CopyText(failure, reason, capacity);
    return failure.empty() ? 0 : 1;
}

ORLO_HOOK const void* OrloHeadlessFindResource(const char* type, const char* name, uint32_t* size) {
    auto bytes = orlo::platform::FindModuleResource(ParseResourceId(type), ParseResourceId(name));
    if (!bytes) return nullptr;
    if (size) *size = uint32_t(bytes->size());
    return bytes->data();
}

ORLO_HOOK void OrloHeadlessEnumResourceNames(const char* type, void (*visit)(const char* name, void* user),
                                             void* user) {
    if (!visit) return;
    orlo::platform::EnumerateModuleResourceNames(
        ParseResourceId(type), [&](const std::string& name) { visit(name.c_str(), user); });
}

// The modal loops call `idle` with their window whenever its queue is empty;
// a null `idle` removes it.
ORLO_HOOK void OrloHeadlessOnModalIdle(void (*idle)(intptr_t window, void* user), void* user) {
    if (idle == nullptr) {
        orlo::platform::headless::OnModalIdle(nullptr);
        return;
    }
    orlo::platform::headless::OnModalIdle([idle, user](orlo::platform::WindowHandle window) { idle(window, user); });
}

// A real window that shows the modal windows and posts a person's input: the
// loops call `wait` with their window and the milliseconds until their next
// timer (-1: none) instead of ending when nothing is queued; it returns
// nonzero once input is posted or the time has passed, zero when no one can
// answer any more. A null `wait` removes it.
ORLO_HOOK void OrloHeadlessOnModalWait(int (*wait)(intptr_t window, int32_t timeout, void* user), void* user) {
    if (wait == nullptr) {
        orlo::platform::headless::OnModalWait(nullptr);
        return;
    }
    orlo::platform::headless::OnModalWait(
        [wait, user](orlo::platform::WindowHandle window, std::optional<uint32_t> timeout) {
            const int32_t milliseconds = timeout ? int32_t(std::min<uint32_t>(*timeout, INT32_MAX)) : -1;
            return wait(window, milliseconds, user) != 0;
        });
}

// What a real window needs to show one of the module's windows: its title,
// its owner (0: none) and its client area's place on the screen. Zero when
// the window no longer exists.
ORLO_HOOK int OrloHeadlessDescribeWindow(intptr_t window, char* title, size_t capacity, intptr_t* owner,
                                         int32_t* x, int32_t* y) {
    if (!orlo::platform::headless::WindowExists(window)) return 0;
    CopyText(orlo::platform::headless::WindowText(window), title, capacity);
    if (owner) *owner = orlo::platform::headless::WindowOwner(window);
    const orlo::platform::Point origin = orlo::platform::ClientOriginOnScreen(window);
    if (x) *x = origin.x;
    if (y) *y = origin.y;
    return 1;
}

// The dialog's items that the system draws itself (its combo boxes), drawn
// now: `visit` gets each with its place in the dialog's client area; its
// pixels are OrloHeadlessClientPixels of the item.
ORLO_HOOK void OrloHeadlessDrawnItems(intptr_t dialog,
                                      void (*visit)(intptr_t item, int32_t left, int32_t top, int32_t right,
                                                    int32_t bottom, void* user),
                                      void* user) {
    if (visit == nullptr) return;
    for (const auto& drawn : orlo::platform::headless::DrawBuiltInItems(dialog)) {
        visit(drawn.item, drawn.place.left, drawn.place.top, drawn.place.right, drawn.place.bottom, user);
    }
}

// A person's choice of an entry of a combo box's list: selected, and the
// dialog told. Zero when the item takes no such choice.
ORLO_HOOK int OrloHeadlessChooseComboEntry(intptr_t comboBox, intptr_t index) {
    return orlo::platform::headless::ChooseComboEntry(comboBox, index) ? 1 : 0;
}

// A person's typing into an edit field or an editable combo box: the field's
// whole text. Zero when the item takes no typing.
ORLO_HOOK int OrloHeadlessTypeText(intptr_t item, const char* text) {
    return orlo::platform::headless::TypeText(item, text ? text : "") ? 1 : 0;
}

// A real window's message box: `ask` shows it and returns nonzero for OK;
// style as MessageBoxStyle numbers it. Null: the module prints its messages again.
ORLO_HOOK void OrloHeadlessOnMessageBoxAsk(int (*ask)(const char* text, const char* caption, int style,
                                                      intptr_t owner, void* user),
                                           void* user) {
    if (ask == nullptr) {
        orlo::platform::headless::AskWithMessageBox(nullptr);
        return;
    }
    orlo::platform::headless::AskWithMessageBox(
        [ask, user](const orlo::platform::headless::ShownMessage& shown, intptr_t owner) {
            return ask(shown.text.c_str(), shown.caption.c_str(), int(shown.style), owner, user) != 0;
        });
}

ORLO_HOOK void OrloHeadlessPostMessage(intptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    orlo::platform::PostWindowMessage(window, message, wParam, lParam);
}

ORLO_HOOK intptr_t OrloHeadlessSendMessage(intptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return orlo::platform::SendWindowMessage(window, message, wParam, lParam);
}

ORLO_HOOK intptr_t OrloHeadlessDialogItem(intptr_t dialog, int32_t id) { return orlo::platform::DialogItem(dialog, id); }

// The client area's size, always; its pixels as red, green, blue bytes, rows
// top to bottom, when `capacity` holds them all. Nonzero when they were copied.
ORLO_HOOK int OrloHeadlessClientPixels(intptr_t window, uint8_t* rgb, size_t capacity, int32_t* width,
                                       int32_t* height) {
    const orlo::platform::Size size = orlo::platform::ClientSize(window);
    if (width) *width = size.width;
    if (height) *height = size.height;
    const std::vector<orlo::platform::Color> pixels = orlo::platform::headless::ClientPixels(window);
    if (rgb == nullptr || pixels.empty() || pixels.size() != size_t(size.width) * size_t(size.height) ||
        capacity / 3 < pixels.size()) {
        return 0;
    }
    for (const orlo::platform::Color color : pixels) {
        *rgb++ = uint8_t(color);
        *rgb++ = uint8_t(color >> 8);
        *rgb++ = uint8_t(color >> 16);
    }
    return 1;
}


// A host that reports the plug-in's messages itself, as the one reason of a
// failure, takes them here instead of having them printed; null prints again.
ORLO_HOOK void OrloHeadlessOnMessageBox(void (*observe)(const char* text, const char* caption, void* user),
                                        void* user) {
    if (observe == nullptr) {
        orlo::platform::headless::OnMessageBox(nullptr);
        return;
    }
    orlo::platform::headless::OnMessageBox([observe, user](const orlo::platform::headless::ShownMessage& shown) {
        observe(shown.text.c_str(), shown.caption.c_str(), user);
    });
}

// Each export has the type its hosts look it up with.
namespace hooks = orlo::platform::headless::hooks;
static_assert(std::is_same_v<decltype(&OrloHeadlessOpenRegistryStore), hooks::OpenRegistryStore>);
static_assert(std::is_same_v<decltype(&OrloHeadlessOpenRegistryStoreForReading), hooks::OpenRegistryStore>);
static_assert(std::is_same_v<decltype(&OrloHeadlessRegistryStoreFailure), hooks::RegistryStoreFailure>);
static_assert(std::is_same_v<decltype(&OrloHeadlessFindResource), hooks::FindResource>);
static_assert(std::is_same_v<decltype(&OrloHeadlessEnumResourceNames), hooks::EnumResourceNames>);
static_assert(std::is_same_v<decltype(&OrloHeadlessOnMessageBox), hooks::OnMessageBox>);
static_assert(std::is_same_v<decltype(&OrloHeadlessOnMessageBoxAsk), hooks::OnMessageBoxAsk>);
static_assert(std::is_same_v<decltype(&OrloHeadlessOnModalIdle), hooks::OnModalIdle>);
static_assert(std::is_same_v<decltype(&OrloHeadlessOnModalWait), hooks::OnModalWait>);
static_assert(std::is_same_v<decltype(&OrloHeadlessPostMessage), hooks::PostMessage>);
static_assert(std::is_same_v<decltype(&OrloHeadlessSendMessage), hooks::SendMessage>);
static_assert(std::is_same_v<decltype(&OrloHeadlessDialogItem), hooks::DialogItem>);
static_assert(std::is_same_v<decltype(&OrloHeadlessClientPixels), hooks::ClientPixels>);
static_assert(std::is_same_v<decltype(&OrloHeadlessDescribeWindow), hooks::DescribeWindow>);
static_assert(std::is_same_v<decltype(&OrloHeadlessDrawnItems), hooks::DrawnItems>);
static_assert(std::is_same_v<decltype(&OrloHeadlessChooseComboEntry), hooks::ChooseComboEntry>);
static_assert(std::is_same_v<decltype(&OrloHeadlessTypeText), hooks::TypeText>);
