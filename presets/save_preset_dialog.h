// The save-preset dialog: a small modal dialog in the main dialog's look that
// asks for a name and hands the decision back to the preset list, which saves
// or deletes the user preset. Its Export writes every user preset into a
// registry script file without leaving the dialog's decision to anyone else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/control.h"
#include "module_ids.h"
#include "platform/windows.h"

namespace orlo {

inline constexpr char kSavePresetTemplate[] = "SAVE";
inline constexpr int32_t kPresetNameComboId = ids::kPresetNameComboId;
inline constexpr char kEnterPresetNameText[] = "Enter Preset Name:";
// A typed name is cut to this many characters. A name chosen as it stands,
// the one offered or one of the list's, is kept whole, so that the preset
// it names can be overwritten or deleted.
inline constexpr size_t kTypedNameLength = 22;

// The buttons' command ids, which are their skin ids as well.
enum SavePresetCommand : int32_t {
    kExportPresetsCommand = ids::kExportPresetsCommand,
    kDeletePresetCommand = ids::kDeletePresetCommand,
    kCancelSaveCommand = ids::kCancelSaveCommand,
    kSavePresetCommand = ids::kSavePresetCommand,
};

// The name the dialog hands over for the text of its name field: whole when,
// but for a backquote at its end, it is one of `chosenNames`; else cut.
std::string DecidedPresetName(const std::string& fieldText, const std::vector<std::string>& chosenNames);

struct SavePresetDecision {
    std::string presetName;  // empty: nothing to do
    bool deleteRequested = false;
};

// Runs the dialog owned by the main dialog of mainHost, whose background skin
// it borrows; offeredName is the list's text. Returns what the modal dialog
// returned (0 when it ran) and the decision in `decision`.
intptr_t RunSavePresetDialog(ControlHost& mainHost, const std::string& offeredName,
                             const std::string& registryKey, uint32_t settingsLength,
                             SavePresetDecision& decision);

// The dialog's own host, for as long as the process runs.
ControlHost& SaveControlHost();

intptr_t SavePresetDialogProcedure(platform::WindowHandle window, uint32_t message,
                                   uintptr_t wParam, intptr_t lParam);

}  // namespace orlo
