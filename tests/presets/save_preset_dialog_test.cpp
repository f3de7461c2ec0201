// The save-preset dialog opened from the preset list: its offer, its buttons
// and keys, and the saves and deletes the list carries out afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/button_control.h"
#include "controls/control_manager.h"
#include "host/abi/filter_interface.h"
#include "dialog/main_dialog.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_windows.h"
#include "presets/registry_presets.h"
#include "tests/presets/preset_blocks.h"
#include "tests/presets/preset_dialog_fixture.h"

namespace orlo::testing {
namespace {

namespace pf = platform;
namespace hl = platform::headless;

std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (const StoredPreset& preset : ReadRegistryPresets(kSettingsRegistryKey)) names.push_back(preset.name);
    return names;
}

std::vector<std::string> WithBuiltIns(std::vector<std::string> users) {
    const std::vector<std::string> builtIn = BuiltInEntries();
    users.insert(users.end(), builtIn.begin(), builtIn.end());
    return users;
}

void TypeName(pf::WindowHandle saveDialog, const std::string& name) {
    ASSERT_TRUE(hl::TypeText(NameField(saveDialog), name));
}

TEST_F(PresetDialogTest, CancelAndEscapeLeaveTheListOnItsEntryAndTheRegistryAlone) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Mine", MarkedBlock());
    std::string offered;
    std::vector<std::string> names;
    std::vector<pf::Point> buttons;
    pf::Rect field;
    std::vector<intptr_t> selections;
    bool arrowShown = false;
    RunDialog({[](pf::WindowHandle) { ChooseSaveEntry(); },
               [&](pf::WindowHandle save) {
                   arrowShown = hl::CurrentCursor() == pf::ArrowCursor();
                   offered = hl::WindowText(NameField(save));
                   names = ListEntries(NameField(save));
                   field = ControlManager::ChildRect(save, kPresetNameComboId);
                   for (int32_t i = 0; i < SaveControlHost().controlCount; ++i) {
                       const auto& button = dynamic_cast<const ButtonControl&>(*SaveControlHost().controls[size_t(i)]);
                       buttons.push_back({button.x, button.y});
                   }
                   ClickSaveDialogButton(save, kCancelSaveCommand);
               },
               [&](pf::WindowHandle) {
                   selections.push_back(ListSelection(PresetList()));
                   ChooseSaveEntry();
               },
               [](pf::WindowHandle save) { PressKey(save, pf::kVirtualKeyEscape); },
               [&](pf::WindowHandle window) {
                   selections.push_back(ListSelection(PresetList()));
                   PressKey(window, pf::kVirtualKeyEscape);
               }});
    EXPECT_TRUE(allStepsRan);
    EXPECT_TRUE(arrowShown);
    EXPECT_EQ(offered, "Last Used") << "the entry shown, without its prefix";
    EXPECT_EQ(names, (std::vector<std::string>{"Last Used", "Mine"}));
    // Export in the dialog's corner; Delete, Cancel and Save below the name.
    EXPECT_EQ(buttons.size(), 4u);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {4, 4}, {field.left - 45, field.top + 28}, {field.left + 35, field.top + 28}, {field.left + 105, field.top + 28}};
    for (size_t i = 0; i < std::min(buttons.size(), expected.size()); ++i) {
        EXPECT_EQ(buttons[i].x, expected[i].first) << i;
        EXPECT_EQ(buttons[i].y, expected[i].second) << i;
    }
    EXPECT_EQ(selections, (std::vector<intptr_t>{0, 0}));
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Last Used", "Mine"}));
    EXPECT_EQ(StoredBlock("Mine"), MarkedBlock());
}

TEST_F(PresetDialogTest, EnterSavesTheSettingsUnderTheOfferedNameOverThatPreset) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Mine", PresetBlock("SERRATED_RAY"));
    Params edited{};
    std::string offered;
    std::vector<std::string> entries;
    intptr_t selected = -2;
    RunDialog({[](pf::WindowHandle) { ChooseEntry(">Mine"); },
               [](pf::WindowHandle window) { DragSpacingSlider(window, 9); },
               [&](pf::WindowHandle) {
                   edited = ControlValues();
                   ChooseSaveEntry();
               },
               [&](pf::WindowHandle save) {
                   offered = hl::WindowText(NameField(save));
                   PressKey(save, pf::kVirtualKeyReturn);
               },
               [&](pf::WindowHandle window) {
                   entries = ListEntries(PresetList());
                   selected = ListSelection(PresetList());
                   PressKey(window, pf::kVirtualKeyEscape);
               }});
    EXPECT_TRUE(allStepsRan);
    EXPECT_EQ(offered, "Mine");
    EXPECT_NE(edited, DecodedValues(PresetBlock("SERRATED_RAY").data())) << "the drag changed a setting";
    Block saved = StoredBlock("Mine");
    EXPECT_EQ(saved[kRevisionOffset], kRevisionByte);
    EXPECT_EQ(saved[kSettingsLength - 1] & kUserPresetMarker, 0);
    EXPECT_TRUE(ValidateBlock(saved.data()));
    EXPECT_EQ(DecodedValues(saved.data()), edited);
    EXPECT_EQ(entries, WithBuiltIns({">Last Used", ">Mine"}));
    EXPECT_EQ(selected, 1);
}

TEST_F(PresetDialogTest, ABackquoteSavesWithTheMarkerAndSavingWithoutItClearsTheMarker) {
    std::vector<std::string> marked, plain;
    std::string offered;
    Block markedBlock{};
    intptr_t markedSelection = -2;
    RunDialog({[](pf::WindowHandle) { ChooseSaveEntry(); },
               [](pf::WindowHandle save) {
                   TypeName(save, "Night`");
                   ClickSaveDialogButton(save, kSavePresetCommand);
               },
               [&](pf::WindowHandle) {
                   marked = ListEntries(PresetList());
                   markedSelection = ListSelection(PresetList());
                   markedBlock = StoredBlock("Night");
                   ChooseSaveEntry();
               },
               [&](pf::WindowHandle save) {
                   offered = hl::WindowText(NameField(save));
                   ClickSaveDialogButton(save, kSavePresetCommand);
               },
               [&](pf::WindowHandle window) {
                   plain = ListEntries(PresetList());
                   PressKey(window, pf::kVirtualKeyEscape);
               }});
    EXPECT_TRUE(allStepsRan);
    EXPECT_EQ(marked, WithBuiltIns({"#Night"}));
    EXPECT_EQ(markedSelection, 0);
    EXPECT_EQ(markedBlock[kSettingsLength - 1] & kUserPresetMarker, kUserPresetMarker);
    EXPECT_TRUE(ValidateBlock(markedBlock.data()));
    EXPECT_EQ(offered, "Night");
    EXPECT_EQ(plain, WithBuiltIns({">Night"}));
    EXPECT_EQ(StoredBlock("Night")[kSettingsLength - 1] & kUserPresetMarker, 0);
}

TEST_F(PresetDialogTest, TypedNamesAreCutToTwentyTwoCharactersAndEmptyOnesSaveNothing) {
    const char* typed[] = {"", "   ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    std::vector<DialogStep> steps;
    for (const char* name : typed) {
        steps.push_back([](pf::WindowHandle) { ChooseSaveEntry(); });
        steps.push_back([name](pf::WindowHandle save) {
            TypeName(save, name);
            ClickSaveDialogButton(save, kSavePresetCommand);
        });
    }
    steps.push_back([](pf::WindowHandle window) { PressKey(window, pf::kVirtualKeyEscape); });
    RunDialog(steps);
    EXPECT_TRUE(allStepsRan);
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUV"});
}

// Names longer than a user may type, as a registry script or an older host
// leaves them: chosen, not typed, they are kept whole.
TEST_F(PresetDialogTest, ALongNameChosenInEitherListIsOverwrittenAndDeletedWhole) {
    const std::string imported = "Imported from the old workstation";  // 33 characters
    const std::string other = "Another long name, from a registry file";
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset(imported, PresetBlock("SERRATED_RAY"));
    WriteUserPreset(other, PresetBlock("HERRING_BONUS"));
    Params edited{};
    std::string offered;
    std::vector<std::string> saved, names;
    intptr_t selected = -2;
    RunDialog({[&](pf::WindowHandle) { ChooseEntry(">" + imported); },
               [](pf::WindowHandle window) { DragSpacingSlider(window, 9); },
               [&](pf::WindowHandle) {
                   edited = ControlValues();
                   ChooseSaveEntry();
               },
               [&](pf::WindowHandle save) {
                   offered = hl::WindowText(NameField(save));
                   PressKey(save, pf::kVirtualKeyReturn);
               },
               [&](pf::WindowHandle) {
                   saved = ListEntries(PresetList());
                   selected = ListSelection(PresetList());
                   ChooseSaveEntry();
               },
               [&](pf::WindowHandle save) {
                   names = ListEntries(NameField(save));
                   ASSERT_TRUE(hl::ChooseComboEntry(NameField(save), 2));  // `other`, from the field's list
                   ClickSaveDialogButton(save, kDeletePresetCommand);
               },
               [](pf::WindowHandle window) { PressKey(window, pf::kVirtualKeyEscape); }});
    EXPECT_TRUE(allStepsRan);
    EXPECT_EQ(offered, imported);
    EXPECT_EQ(saved, WithBuiltIns({">Last Used", ">" + imported, ">" + other}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(DecodedValues(StoredBlock(imported).data()), edited);
    EXPECT_EQ(names, (std::vector<std::string>{"Last Used", imported, other}));
    EXPECT_EQ(messages.size(), 0u);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Last Used", imported}));
}

TEST_F(PresetDialogTest, DeleteRemovesTheNamedValueAndAppliesEntryZero) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Mine", PresetBlock("SERRATED_RAY"));
    size_t messagesAfterMissing = 0;
    std::vector<std::string> entries;
    intptr_t selected = -2;
    Params shown{};
    const int16_t result = RunDialog({[](pf::WindowHandle) { ChooseSaveEntry(); },
                                      [](pf::WindowHandle save) {
                                          TypeName(save, "Nobody");
                                          ClickSaveDialogButton(save, kDeletePresetCommand);
                                      },
                                      [&](pf::WindowHandle) {
                                          messagesAfterMissing = messages.size();
                                          ChooseSaveEntry();
                                      },
                                      [](pf::WindowHandle save) {
                                          TypeName(save, "Last Used");
                                          ClickSaveDialogButton(save, kDeletePresetCommand);
                                      },
                                      [&](pf::WindowHandle) {
                                          entries = ListEntries(PresetList());
                                          selected = ListSelection(PresetList());
                                          shown = ControlValues();
                                          ClickApply();
                                      }});
    EXPECT_EQ(result, abi::noErr);
    ASSERT_EQ(messagesAfterMissing, 1u);
    EXPECT_EQ(messages[0].text, "Unable to locate User Preset");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(entries, WithBuiltIns({">Mine"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(shown, DecodedValues(PresetBlock("SERRATED_RAY").data()));
    // The successful run writes "Last Used" again, after "Mine".
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Mine", "Last Used"}));
}

}  // namespace
}  // namespace orlo::testing
