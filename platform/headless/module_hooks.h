// The functions the Linux module exports for the programs that host it,
// beyond its entry: each one's name and type, written once for the module
// (which checks its definitions against them) and for its hosts (which look
// them up by these names).
#pragma once

#include <cstddef>
#include <cstdint>

namespace orlo::platform::headless::hooks {

// The settings store: attach the registry to the store at a path (for
// reading and writing, or for reading only); the last store failure.
using OpenRegistryStore = int (*)(const char* path, char* reason, size_t capacity);
using RegistryStoreFailure = int (*)(char* reason, size_t capacity);
inline constexpr const char* kOpenRegistryStore = "OrloHeadlessOpenRegistryStore";
inline constexpr const char* kOpenRegistryStoreForReading = "OrloHeadlessOpenRegistryStoreForReading";
inline constexpr const char* kRegistryStoreFailure = "OrloHeadlessRegistryStoreFailure";

// The module's resources, which a Windows host reads from the module file.
using FindResource = const void* (*)(const char* type, const char* name, uint32_t* size);
using EnumResourceNames = void (*)(const char* type, void (*visit)(const char* name, void* user), void* user);
inline constexpr const char* kFindResource = "OrloHeadlessFindResource";
inline constexpr const char* kEnumResourceNames = "OrloHeadlessEnumResourceNames";

// Message boxes: observed (answered as a script answers them) or asked of a
// window of the host's.
using MessageBoxObserver = void (*)(const char* text, const char* caption, void* user);
using OnMessageBox = void (*)(MessageBoxObserver observe, void* user);
using MessageBoxAsk = int (*)(const char* text, const char* caption, int style, intptr_t owner, void* user);
using OnMessageBoxAsk = void (*)(MessageBoxAsk ask, void* user);
inline constexpr const char* kOnMessageBox = "OrloHeadlessOnMessageBox";
inline constexpr const char* kOnMessageBoxAsk = "OrloHeadlessOnMessageBoxAsk";

// The modal loops: called when no input is queued (a script's next step),
// or waiting on the host's window for input or a timeout.
using IdleCallback = void (*)(intptr_t window, void* user);
using OnModalIdle = void (*)(IdleCallback idle, void* user);
using WaitCallback = int (*)(intptr_t window, int32_t timeout, void* user);
using OnModalWait = void (*)(WaitCallback wait, void* user);
inline constexpr const char* kOnModalIdle = "OrloHeadlessOnModalIdle";
inline constexpr const char* kOnModalWait = "OrloHeadlessOnModalWait";

// What a host does to the dialog's windows: post and send messages, find
// items, read pixels, describe a window, visit the items the system draws,
// choose a combo box entry, type into an edit box.
using PostMessage = void (*)(intptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam);
using SendMessage = intptr_t (*)(intptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam);
using DialogItem = intptr_t (*)(intptr_t dialog, int32_t id);
using ClientPixels = int (*)(intptr_t window, uint8_t* rgb, size_t capacity, int32_t* width, int32_t* height);
using DescribeWindow = int (*)(intptr_t window, char* title, size_t capacity, intptr_t* owner, int32_t* x,
                               int32_t* y);
using ItemVisit = void (*)(intptr_t item, int32_t left, int32_t top, int32_t right, int32_t bottom, void* user);
using DrawnItems = void (*)(intptr_t dialog, ItemVisit visit, void* user);
using ChooseComboEntry = int (*)(intptr_t comboBox, intptr_t index);
using TypeText = int (*)(intptr_t item, const char* text);
inline constexpr const char* kPostMessage = "OrloHeadlessPostMessage";
inline constexpr const char* kSendMessage = "OrloHeadlessSendMessage";
inline constexpr const char* kDialogItem = "OrloHeadlessDialogItem";
inline constexpr const char* kClientPixels = "OrloHeadlessClientPixels";
inline constexpr const char* kDescribeWindow = "OrloHeadlessDescribeWindow";
inline constexpr const char* kDrawnItems = "OrloHeadlessDrawnItems";
inline constexpr const char* kChooseComboEntry = "OrloHeadlessChooseComboEntry";
inline constexpr const char* kTypeText = "OrloHeadlessTypeText";

}  // namespace orlo::platform::headless::hooks
