// The save-preset dialog on monitors of 100 %, 150 % and 200 %: drawn at the
// monitor's scale, its window, its buttons and their skins are their 100 %
// sizes times the scale, a click at a button's scaled centre reaches that
// button, and at 100 % the dialog is what it always was. Moved to a monitor
// of another density, it is laid out again there and keeps the typed name.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "controls/button_control.h"
#include "controls/control_manager.h"
#include "controls/skin_bitmap.h"
#include "host/abi/filter_interface.h"
#include "platform/display_scale.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_windows.h"
#include "presets/registry_presets.h"
#include "tests/presets/preset_blocks.h"
#include "tests/presets/preset_dialog_fixture.h"

namespace orlo::testing {
namespace {

namespace pf = platform;
namespace hl = platform::headless;

// What one run of the save-preset dialog showed.
struct SaveDialogSeen {
    int32_t dpi = 0;
    pf::Size client;
    pf::Rect field;
    // By command: the top-left corner, from the dialog's for Export, which
    // stands in the dialog's corner, else from the name field's.
    std::map<int32_t, pf::Point> buttons;
    std::map<int32_t, pf::Size> skins;
    pf::Size background;
};

SaveDialogSeen Look(pf::WindowHandle save) {
    SaveDialogSeen seen;
    seen.dpi = pf::WindowScale(save).Dpi();
    seen.client = pf::ClientSize(save);
    seen.field = ControlManager::ChildRect(save, kPresetNameComboId);
    const ControlHost& host = *SaveControlHost(save);
    for (int32_t i = 0; i < host.controlCount; ++i) {
        const auto& button = dynamic_cast<const ButtonControl&>(*host.controls[size_t(i)]);
        const pf::Point origin = button.commandId == kExportPresetsCommand
                                     ? pf::Point{}
                                     : pf::Point{seen.field.left, seen.field.top};
        seen.buttons[button.commandId] = {button.x - origin.x, button.y - origin.y};
        seen.skins[button.commandId] = {button.normalSkin->width, button.normalSkin->height};
    }
    seen.background = {host.background->width, host.background->height};
    return seen;
}

class SaveDialogScaleTest : public PresetDialogTest {
protected:
    // Opens the save-preset dialog on a monitor of that density, looks at it
    // and cancels it with a click at the Cancel button's centre.
    SaveDialogSeen Open(int32_t dpi) {
        hl::SetMonitorDpi(dpi);
        SaveDialogSeen seen;
        pf::WindowHandle saveDialog = 0;
        bool cancelled = false;
        RunDialog({[](pf::WindowHandle) { ChooseSaveEntry(); },
                   [&](pf::WindowHandle save) {
                       saveDialog = save;
                       seen = Look(save);
                       ClickSaveDialogButton(save, kCancelSaveCommand);
                   },
                   [&](pf::WindowHandle main) {
                       cancelled = main == MainWindow() && main != saveDialog;  // back in the main dialog
                       PressKey(main, pf::kVirtualKeyEscape);
                   }});
        EXPECT_TRUE(allStepsRan);
        EXPECT_TRUE(cancelled) << "the click at the scaled centre reached Cancel";
        return seen;
    }
};

TEST_F(SaveDialogScaleTest, ItsWindowButtonsAndSkinsAreTheir100PercentSizesTimesTheScale) {
    const SaveDialogSeen at100 = Open(96);
    EXPECT_EQ(at100.dpi, 96);
    EXPECT_EQ(at100.client.width, 216);  // 144 x 49 dialog units of the 13-pixel font
    EXPECT_EQ(at100.client.height, 80);
    EXPECT_EQ(at100.buttons.size(), 4u);
    for (const int32_t dpi : {144, 192}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        const pf::DisplayScale scale(dpi);
        const SaveDialogSeen seen = Open(dpi);
        EXPECT_EQ(seen.dpi, dpi);
        // The dialog units of the font at that density: 144 x 49 units.
        EXPECT_EQ(seen.client.width, (144 * scale.Scaled(6) + 2) / 4);
        EXPECT_EQ(seen.client.height, (49 * scale.Scaled(13) + 4) / 8);
        ASSERT_EQ(seen.buttons.size(), at100.buttons.size());
        for (const auto& [command, corner] : at100.buttons) {
            SCOPED_TRACE(::testing::Message() << "button " << command);
            const pf::Point scaled = seen.buttons.at(command);
            EXPECT_EQ(scaled.x, scale.Scaled(corner.x));
            EXPECT_EQ(scaled.y, scale.Scaled(corner.y));
            EXPECT_EQ(seen.skins.at(command).width, scale.Scaled(at100.skins.at(command).width));
            EXPECT_EQ(seen.skins.at(command).height, scale.Scaled(at100.skins.at(command).height));
        }
        EXPECT_EQ(seen.background.width, scale.Scaled(at100.background.width));
        EXPECT_EQ(seen.background.height, scale.Scaled(at100.background.height));
    }
}

TEST_F(SaveDialogScaleTest, MovedToAMonitorOfAnotherDensityItIsLaidOutThereAndKeepsTheTypedName) {
    const SaveDialogSeen at100 = Open(96);
    hl::SetMonitorDpi(96);
    SaveDialogSeen moved;
    bool sawChange = false;
    RunDialog({[](pf::WindowHandle) { ChooseSaveEntry(); },
               [&](pf::WindowHandle save) {
                   ASSERT_TRUE(hl::TypeText(NameField(save), "Moved"));
                   sawChange = hl::MoveToMonitor(save, 192);
               },
               [&](pf::WindowHandle save) {
                   moved = Look(save);
                   ClickSaveDialogButton(save, kSavePresetCommand);
               },
               [](pf::WindowHandle main) { PressKey(main, pf::kVirtualKeyEscape); }});
    EXPECT_TRUE(allStepsRan);
    EXPECT_TRUE(sawChange);
    const pf::DisplayScale twice(192);
    EXPECT_EQ(moved.dpi, 192);
    EXPECT_EQ(moved.field.Width(), (106 * twice.Scaled(6) + 2) / 4) << "the name field in the new dialog units";
    for (const auto& [command, corner] : at100.buttons) {
        SCOPED_TRACE(::testing::Message() << "button " << command);
        EXPECT_EQ(moved.buttons.at(command).x, twice.Scaled(corner.x));
        EXPECT_EQ(moved.buttons.at(command).y, twice.Scaled(corner.y));
        EXPECT_EQ(moved.skins.at(command).width, twice.Scaled(at100.skins.at(command).width));
    }
    EXPECT_EQ(moved.background.width, twice.Scaled(at100.background.width));
    bool saved = false;
    for (const StoredPreset& preset : ReadRegistryPresets(kSettingsRegistryKey)) saved |= preset.name == "Moved";
    EXPECT_TRUE(saved) << "the click at the Save button's new centre saved the typed name";
}

}  // namespace
}  // namespace orlo::testing
