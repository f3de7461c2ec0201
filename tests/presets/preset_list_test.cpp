// The preset list of the running main dialog: what it lists, what it opens
// on, and what choosing each kind of entry does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/preview_control.h"
#include "controls/control_manager.h"
#include "host/abi/filter_interface.h"
#include "platform/dialogs.h"
#include "dialog/main_dialog.h"
#include "host/filter_context.h"
#include "host/registry_access.h"
#include "entry/selectors.h"
#include "presets/preset_list.h"
#include "tests/presets/preset_blocks.h"
#include "tests/presets/preset_dialog_fixture.h"
#include "tests/support/running_main_dialog.h"

namespace orlo::testing {
namespace {

namespace pf = platform;

std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(PresetDialogTest, AnEmptyRegistryListsTheBuiltInPresetsAndOpensOnBehindBars) {
    std::vector<std::string> entries;
    intptr_t selected = -2;
    Params shown{};
    EXPECT_EQ(RunDialog({[&](pf::WindowHandle window) {
                  entries = ListEntries(PresetList());
                  selected = ListSelection(PresetList());
                  shown = ControlValues();
                  PressKey(window, pf::kVirtualKeyEscape);
              }}),
              abi::userCanceledErr);
    EXPECT_EQ(entries, (std::vector<std::string>{"Behind Bars", "Dance Floor", "Embossed Sheet", "Herring Bonus",
                                                 "Jalousie", "Pinion Union", "Serrated Ray", "Tesselation",
                                                 "SAVE USER PRESET"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(shown, DecodedValues(PresetBlock("BEHIND_BARS").data()));
}

TEST_F(PresetDialogTest, UserPresetsComeFirstWithTheirPrefixesAndLastUsedIsApplied) {
    WriteUserPreset("Broken", InvalidBlock());
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Marked", MarkedBlock());
    WriteUserPreset(std::string(64, 'x'), PresetBlock("PINION_UNION"));  // ends the list
    WriteUserPreset("Hidden", PresetBlock("HERRING_BONUS"));
    std::vector<std::string> entries;
    intptr_t selected = -2;
    int32_t applied = -2;
    Params shown{};
    RunDialog({[&](pf::WindowHandle window) {
        entries = ListEntries(PresetList());
        selected = ListSelection(PresetList());
        applied = TheMainDialog().manager->selectedPreset;
        shown = ControlValues();
        PressKey(window, pf::kVirtualKeyEscape);
    }});
    EXPECT_EQ(entries, Concat({"?Broken", ">Last Used", "#Marked"}, BuiltInEntries()));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(shown, DecodedValues(ValidBlock().data()));
}

// The list stops at a name too long for it; the entries after that point
// are built-in presets, though the registry holds more values there.
TEST_F(PresetDialogTest, AnEntryAfterTheUserPresetsIsTheBuiltInPresetItShows) {
    WriteUserPreset("Mine", PresetBlock("SERRATED_RAY"));
    WriteUserPreset(std::string(64, 'x'), PresetBlock("PINION_UNION"));
    WriteUserPreset("Hidden", PresetBlock("HERRING_BONUS"));
    Params shown{};
    RunDialog({[](pf::WindowHandle) { ChooseEntry("Dance Floor"); },  // entry 2; value 2 is "Hidden"
               [&](pf::WindowHandle window) {
                   shown = ControlValues();
                   PressKey(window, pf::kVirtualKeyEscape);
               }});
    EXPECT_TRUE(allStepsRan);
    EXPECT_EQ(shown, DecodedValues(PresetBlock("DANCE_FLOOR").data()));
}

TEST_F(PresetDialogTest, AnInvalidUserPresetIsReportedAndChangesNothingButTheSelection) {
    WriteUserPreset("Broken", InvalidBlock());
    WriteUserPreset("Last Used", ValidBlock());
    Params before{}, after{};
    intptr_t selected = -2;
    int32_t applied = -2;
    RunDialog({[&](pf::WindowHandle) {
                   before = ControlValues();
                   ChooseEntry("?Broken");
               },
               [&](pf::WindowHandle window) {
                   after = ControlValues();
                   selected = ListSelection(PresetList());
                   applied = TheMainDialog().manager->selectedPreset;
                   PressKey(window, pf::kVirtualKeyEscape);
               }});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Not Valid Preset         ");
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].style, pf::MessageBoxStyle::Error);
    EXPECT_EQ(after, before);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(applied, 0);
}

TEST_F(PresetDialogTest, AValidOrMarkedUserPresetIsLoadedIntoTheControls) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Marked", MarkedBlock());
    Params marked{}, lastUsed{};
    RunDialog({[](pf::WindowHandle) { ChooseEntry("#Marked"); },
               [&](pf::WindowHandle) {
                   marked = ControlValues();
                   ChooseEntry(">Last Used");
               },
               [&](pf::WindowHandle window) {
                   lastUsed = ControlValues();
                   PressKey(window, pf::kVirtualKeyEscape);
               }});
    EXPECT_EQ(marked, DecodedValues(MarkedBlock().data()));
    EXPECT_EQ(lastUsed, DecodedValues(ValidBlock().data()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PresetDialogTest, ABuiltInPresetChangesThePreviewAndApplyRendersWithIt) {
    std::vector<uint8_t> opened, chosen;
    Params shown{};
    auto paneOutput = [] {
        auto output = TheMainDialog().controls.preview->Output();
        return std::vector<uint8_t>(output.begin(), output.end());
    };
    const int16_t result = RunDialog({[&](pf::WindowHandle) {
                                          opened = paneOutput();
                                          ChooseEntry("Jalousie");
                                      },
                                      [&](pf::WindowHandle) {
                                          chosen = paneOutput();
                                          shown = ControlValues();
                                          ClickApply();
                                      }});
    EXPECT_EQ(result, abi::noErr);
    EXPECT_NE(chosen, opened);
    EXPECT_EQ(shown, DecodedValues(PresetBlock("JALOUSIE").data()));
    SettingsBytes stored{};
    ASSERT_TRUE(ReadLastUsed(stored));
    EXPECT_EQ(DecodedValues(stored.data()), shown);
}

// Another host process writing the same registry while the list is open:
// straight through the platform, not through the plug-in's helpers.
void OtherWriterRemoves(const std::string& name) {
    pf::RegistryKey key;
    ASSERT_EQ(key.Open(SettingsRegistryRoot(), kSettingsRegistryKey), pf::kRegistryOk);
    ASSERT_EQ(key.DeleteValue(name.c_str()), pf::kRegistryOk) << name;
}

void OtherWriterAdds(const std::string& name, const Block& block) {
    pf::RegistryKey key;
    ASSERT_EQ(key.Create(SettingsRegistryRoot(), kSettingsRegistryKey), pf::kRegistryOk);
    ASSERT_EQ(key.SetValue(name.c_str(), pf::RegistryValueType::Binary, block.data(), kSettingsLength),
              pf::kRegistryOk)
        << name;
}

TEST_F(PresetDialogTest, UserEntriesApplyTheValueTheyNameWhateverAnotherWriterChanged) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Mine", PresetBlock("SERRATED_RAY"));
    WriteUserPreset("Theirs", PresetBlock("HERRING_BONUS"));
    Params mine{}, afterGone{};
    std::vector<std::string> refilled;
    intptr_t selected = -2;
    int32_t applied = -2;
    bool stayedInTheMainDialog = false;
    RunDialog({[](pf::WindowHandle) {
                   // Every value after "Last Used" moves up one place.
                   OtherWriterRemoves("Last Used");
                   OtherWriterAdds("Added", PresetBlock("PINION_UNION"));
                   ChooseEntry(">Mine");
               },
               [&](pf::WindowHandle) {
                   mine = ControlValues();
                   OtherWriterRemoves("Theirs");
                   ChooseEntry(">Theirs");
               },
               [&](pf::WindowHandle window) {
                   stayedInTheMainDialog = window == MainWindow();
                   afterGone = ControlValues();
                   refilled = ListEntries(PresetList());
                   selected = ListSelection(PresetList());
                   applied = TheMainDialog().manager->selectedPreset;
                   PressKey(window, pf::kVirtualKeyEscape);
               },
               [](pf::WindowHandle window) { PressKey(window, pf::kVirtualKeyEscape); }});
    EXPECT_EQ(mine, DecodedValues(PresetBlock("SERRATED_RAY").data()));
    EXPECT_TRUE(stayedInTheMainDialog) << "a gone value opens no save-preset dialog";
    EXPECT_EQ(afterGone, mine) << "a gone value applies nothing";
    EXPECT_EQ(refilled, Concat({">Mine", ">Added"}, BuiltInEntries()));
    EXPECT_EQ(selected, 0) << "the list stays on the entry applied last";
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PresetDialogTest, WithoutASelectionTheEntryBeforeTheLastTwoIsApplied) {
    int32_t applied = -2;
    Params shown{};
    RunDialog({[&](pf::WindowHandle window) {
        ApplyPreset(*TheMainDialog().context, TheMainDialog().manager.get(), -1);  // eight entries
        applied = TheMainDialog().manager->selectedPreset;
        shown = ControlValues();
        PressKey(window, pf::kVirtualKeyEscape);
    }});
    EXPECT_EQ(applied, 6);
    EXPECT_EQ(shown, DecodedValues(PresetBlock("SERRATED_RAY").data()));
}

TEST_F(PresetDialogTest, WithoutADialogOnlyUserPresetsApply) {
    FilterContext context(nullptr, kSettingsRegistryKey);
    const SettingsBytes loaded = context.settings;
    EXPECT_EQ(ApplyPreset(context, nullptr, 0), 0) << "entry 0 is a built-in preset";
    EXPECT_EQ(context.settings, loaded);

    WriteUserPreset("Mine", MarkedBlock());
    EXPECT_EQ(ApplyPreset(context, nullptr, 0), 1);
    EXPECT_TRUE(std::equal(context.settings.begin(), context.settings.begin() + kSettingsLength,
                           MarkedBlock().begin()));
}

}  // namespace
}  // namespace orlo::testing
