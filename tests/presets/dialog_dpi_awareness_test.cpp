// The plug-in's windows on a dense monitor: the main dialog and the colour
// picker are made DPI unaware, so the system scales them; the save-preset
// dialog, drawn at the monitor's scale, and every message box, which the
// system draws, are made aware; and the host's thread has its own awareness
// back when the plug-in returns, also when a dialog cannot be made.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "controls/color_swatch_control.h"
#include "dialog/dialog_settings.h"
#include "dialog/main_dialog.h"
#include "host/abi/filter_interface.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_windows.h"
#include "presets/save_preset_dialog.h"
#include "tests/support/test_host.h"
#include "tests/presets/preset_blocks.h"
#include "tests/presets/preset_dialog_fixture.h"
#include "tests/support/running_main_dialog.h"

namespace orlo::testing {
namespace {

namespace pf = platform;
namespace hl = platform::headless;
namespace dpi = platform::dpi_context;

constexpr int kGradientShadowColor = 14;

// The windows made outside the context every one of them is drawn in: the
// main dialog, its colour picker, the save-preset dialog and the boxes are
// all drawn at the monitor's scale.
std::vector<std::string> MadeOutsideContext(intptr_t atMonitorScale) {
    std::vector<std::string> wrong;
    for (const hl::DpiEvent& event : hl::DpiAwarenessLog())
        if (event.kind == hl::DpiEvent::Kind::Made && event.context != atMonitorScale)
            wrong.push_back(event.what + " in " + std::to_string(event.context));
    return wrong;
}

std::vector<std::string> Made() {
    std::vector<std::string> made;
    for (const hl::DpiEvent& event : hl::DpiAwarenessLog())
        if (event.kind == hl::DpiEvent::Kind::Made) made.push_back(event.what);
    return made;
}

void ClickSwatch(pf::WindowHandle dialog) {
    const auto& swatch =
        dynamic_cast<const ColorSwatchControl&>(*TheMainDialog().controls.fields[kGradientShadowColor]);
    hl::PostMouse(dialog, pf::message::kLeftButtonDown, swatch.square.left + 3, swatch.square.top + 3,
                  pf::kLeftButtonFlag);
}

TEST_F(PresetDialogTest, EveryDialogPopUpAndBoxIsMadeAwareAndTheHostsAwarenessComesBack) {
    // A file the export asks before replacing: a box over the save-preset dialog.
    const std::string existing = ::testing::TempDir() + "dpi-awareness-existing.reg";
    std::ofstream(existing) << "kept";
    hl::AnswerSaveFileDialogs({existing});
    hl::AnswerQuestionBoxes({false});
    hl::SetScreenSize({1280, 720});  // too small: a warning over the main dialog
    bool pickerOpen = false;
    const int16_t result = RunDialog({
        ClickSwatch,
        [&](pf::WindowHandle popup) {
            pickerOpen = popup == hl::RunningPopup();
            PressKey(popup, pf::kVirtualKeyEscape);
        },
        [](pf::WindowHandle) { ChooseSaveEntry(); },
        [](pf::WindowHandle save) { ClickSaveDialogButton(save, kExportPresetsCommand); },
        [](pf::WindowHandle save) {
            ASSERT_TRUE(hl::TypeText(NameField(save), "Nobody"));
            ClickSaveDialogButton(save, kDeletePresetCommand);  // a box: no such preset
        },
        [](pf::WindowHandle main) { PressKey(main, pf::kVirtualKeyEscape); },
    });
    EXPECT_EQ(result, abi::userCanceledErr);
    EXPECT_TRUE(allStepsRan);
    EXPECT_TRUE(pickerOpen);
    EXPECT_EQ(Made(), (std::vector<std::string>{
                          std::string("dialog ") + kMainDialogTemplate, "message box Warning!", "pop-up",
                          std::string("dialog ") + kSavePresetTemplate, "message box dpi-awareness-existing.reg",
                          "message box Error"}));
    EXPECT_EQ(MadeOutsideContext(dpi::kPerMonitorAwareV2), std::vector<std::string>{});
    EXPECT_EQ(hl::ThreadDpiAwareness(), dpi::kPerMonitorAwareV2);
    std::remove(existing.c_str());
}

// The boxes outside the dialog and the dialog that cannot be made, on a new
// system and on one without per-monitor v2, as Wine 8.0, where a box is made
// system aware.
TEST_F(PresetDialogTest, BoxesOutsideTheDialogAndADialogThatCannotBeMadeGiveTheHostsAwarenessBack) {
    struct Case {
        hl::DpiSystem system;
        intptr_t host;
        intptr_t made;
    } cases[] = {
        {hl::DpiSystem::Windows1809, dpi::kPerMonitorAwareV2, dpi::kPerMonitorAwareV2},
        {hl::DpiSystem::Windows1607, dpi::kPerMonitorAware, dpi::kSystemAware},
        {hl::DpiSystem::None, dpi::kPerMonitorAwareV2, dpi::kPerMonitorAwareV2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "system " << int(c.system));
        hl::ResetDpiAwareness();
        hl::PlayDpiSystem(c.system);
        hl::SetThreadDpiAwareness(c.host);
        messages.clear();

        hl::FailNextWindows(1);
        EXPECT_EQ(RunDialog({}), abi::userCanceledErr);
        TestHost tiny(10, 10, 3);
        EXPECT_EQ(tiny.Call(abi::filterSelectorParameters), abi::noErr);
        EXPECT_EQ(tiny.Call(abi::filterSelectorStart), abi::userCanceledErr);

        EXPECT_EQ(Made(), (std::vector<std::string>{"message box Error", "message box Sorry,"}));
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, kDialogNotMadeText) << "the dialog that could not be made";
        EXPECT_EQ(messages[1].text, "Image size is too small");
        EXPECT_EQ(MadeOutsideContext(c.made), std::vector<std::string>{}) << "only boxes were made";
        EXPECT_EQ(hl::ThreadDpiAwareness(), c.host);
    }
}

}  // namespace
}  // namespace orlo::testing
