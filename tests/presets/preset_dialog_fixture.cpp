#include "tests/presets/preset_dialog_fixture.h"

#include <algorithm>
#include <deque>

#include "controls/button_control.h"
#include "controls/slider_control.h"
#include "controls/control_manager.h"
#include "dialog/main_dialog.h"
#include "host/builtin_presets.h"
#include "entry/selectors.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_windows.h"
#include "presets/export_dialog.h"
#include "presets/preset_list.h"
#include "presets/preset_names.h"
#include "tests/support/test_host.h"

namespace orlo::testing {

namespace pf = platform;
namespace msg = platform::message;

namespace {

constexpr int32_t kPresetListId = 1033;
constexpr int32_t kApplyCommand = 1;

}  // namespace

void PresetDialogTest::SetUp() {
    RegistryTest::SetUp();
    pf::headless::OnMessageBox([this](const pf::headless::ShownMessage& shown) { messages.push_back(shown); });
}

void PresetDialogTest::TearDown() {
    ThePluginState() = PluginState{};
    pf::headless::ResetHeadlessWindows();
    pf::headless::ResetMessageBoxes();
    ForgetExportFolder();
    RegistryTest::TearDown();
}

int16_t PresetDialogTest::RunDialog(std::vector<DialogStep> steps) {
    std::deque<DialogStep> pending(steps.begin(), steps.end());
    pf::headless::OnModalIdle([&](pf::WindowHandle window) {
        if (pending.empty()) return;
        DialogStep step = std::move(pending.front());
        pending.pop_front();
        step(window);
    });
    // Four planes: a transparent background colour stays transparent in the
    // dialog's swatch, so the controls show a block's values unchanged.
    TestHost host(64, 48, 4);
    EXPECT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    const int16_t result = host.Call(abi::filterSelectorContinue);
    pf::headless::OnModalIdle({});
    allStepsRan = pending.empty();
    return result;
}

pf::WindowHandle MainWindow() { return TheMainDialog().manager->host->window; }

pf::WindowHandle PresetList() { return pf::DialogItem(MainWindow(), kPresetListId); }

std::vector<std::string> ListEntries(pf::WindowHandle list) {
    std::vector<std::string> entries;
    const intptr_t count = pf::SendWindowMessage(list, msg::kComboGetCount, 0, 0);
    for (intptr_t i = 0; i < count; ++i) {
        const intptr_t length = pf::SendWindowMessage(list, msg::kComboGetLbTextLen, uintptr_t(i), 0);
        std::vector<char> buffer(size_t(std::max<intptr_t>(length, 0)) + 1);
        pf::SendWindowMessage(list, msg::kComboGetLbText, uintptr_t(i), reinterpret_cast<intptr_t>(buffer.data()));
        entries.emplace_back(buffer.data());
    }
    return entries;
}

intptr_t ListSelection(pf::WindowHandle list) { return pf::SendWindowMessage(list, msg::kComboGetCurSel, 0, 0); }

void ChooseEntry(const std::string& text) {
    const std::vector<std::string> entries = ListEntries(PresetList());
    const auto found = std::find(entries.begin(), entries.end(), text);
    ASSERT_NE(found, entries.end()) << text;
    ASSERT_TRUE(pf::headless::ChooseComboEntry(PresetList(), found - entries.begin()));
}

std::vector<std::string> BuiltInEntries() {
    std::vector<std::string> entries;
    for (const std::string& name : BuiltInPresetNames()) entries.push_back(DisplayName(name));
    entries.push_back(kSavePresetEntry);
    return entries;
}

Params ControlValues() {
    Params values{};
    const ControlHost& host = *TheMainDialog().manager->host;
    for (int i = 0; i < kFieldCount; ++i) values[size_t(i)] = host.controls[size_t(i)]->GetValue();
    return values;
}

Params DecodedValues(const uint8_t* block) { return DecodeSettings(block); }

void PressKey(pf::WindowHandle window, uint32_t key) { pf::PostWindowMessage(window, msg::kKeyDown, key, 0); }

void DragSpacingSlider(pf::WindowHandle window, int by) {
    auto& slider = dynamic_cast<SliderControl&>(*TheMainDialog().controls.fields[0]);
    const int x = slider.track.left + slider.valueX, y = slider.track.top;
    pf::headless::PostMouse(window, msg::kLeftButtonDown, x, y, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kMouseMove, x + by, y, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kLeftButtonUp, x + by, y);
}

void ClickSaveDialogButton(pf::WindowHandle window, SavePresetCommand command) {
    const ControlHost& host = SaveControlHost();
    for (int32_t i = 0; i < host.controlCount; ++i) {
        const auto* button = dynamic_cast<const ButtonControl*>(host.controls[size_t(i)]);
        if (!button || button->commandId != command) continue;
        const int32_t x = (button->bounds.left + button->bounds.right) / 2;
        const int32_t y = (button->bounds.top + button->bounds.bottom) / 2;
        pf::headless::PostMouse(window, msg::kLeftButtonDown, x, y, pf::kLeftButtonFlag);
        pf::headless::PostMouse(window, msg::kLeftButtonUp, x, y);
        return;
    }
    ADD_FAILURE() << "no button " << command;
}

void ClickApply() { pf::PostWindowMessage(MainWindow(), kControlNotifyMessage, kApplyCommand, 0); }

void ChooseSaveEntry() { ChooseEntry(kSavePresetEntry); }

pf::WindowHandle NameField(pf::WindowHandle saveDialog) { return pf::DialogItem(saveDialog, kPresetNameComboId); }

}  // namespace orlo::testing
