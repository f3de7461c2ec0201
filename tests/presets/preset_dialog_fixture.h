// The plug-in with its dialog, run through the entry over a small picture,
// with the user's part scripted into the headless message queue: each step
// runs on an idle turn of the innermost modal dialog (the main dialog, or the
// save-preset dialog while it is open) and sees that dialog's window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_block.h"
#include "platform/headless/headless_message_box.h"
#include "platform/windows.h"
#include "presets/save_preset_dialog.h"
#include "tests/support/registry_fixture.h"

namespace orlo::testing {

using DialogStep = std::function<void(platform::WindowHandle)>;

class PresetDialogTest : public RegistryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Parameters, start and continue; the steps end the dialog themselves.
    int16_t RunDialog(std::vector<DialogStep> steps);

    std::vector<platform::headless::ShownMessage> messages;
    bool allStepsRan = false;
};

// The main dialog while it runs.
platform::WindowHandle MainWindow();
platform::WindowHandle PresetList();
std::vector<std::string> ListEntries(platform::WindowHandle list);
intptr_t ListSelection(platform::WindowHandle list);
// Chooses the entry with that text, as a click in the open list does.
void ChooseEntry(const std::string& text);
// The eight built-in entries and the last one.
std::vector<std::string> BuiltInEntries();

// The values the dialog's field controls hold, and those a block decodes to.
Params ControlValues();
Params DecodedValues(const uint8_t* block);

void PressKey(platform::WindowHandle window, uint32_t key);
// Drags the knob of field 0's slider `by` pixels to the right.
void DragSpacingSlider(platform::WindowHandle window, int by);
// A click in the middle of the save-preset dialog's button.
void ClickSaveDialogButton(platform::WindowHandle window, SavePresetCommand command);
// Apply, with the values of this moment.
void ClickApply();
// Opens the save-preset dialog through the list's last entry.
void ChooseSaveEntry();
platform::WindowHandle NameField(platform::WindowHandle saveDialog);

}  // namespace orlo::testing
