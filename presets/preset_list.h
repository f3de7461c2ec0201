// The preset list of the main dialog: the user presets of the registry, the
// built-in presets of the module and the entry that saves a user preset.
#pragma once

#include <cstdint>
#include <string>

namespace orlo {

class ControlManager;
class FilterContext;

inline constexpr char kSavePresetEntry[] = "SAVE USER PRESET";
inline constexpr char kLastUsedEntry[] = ">Last Used";
// Nine blanks end the text, as the users of the plug-in have always seen it.
inline constexpr char kInvalidPresetText[] = "Not Valid Preset         ";
inline constexpr char kMissingPresetText[] = "Unable to locate User Preset";
inline constexpr char kPresetErrorCaption[] = "Error";

// (Re)fills combo box listId of the manager's dialog; a first filling applies
// ">Last Used" (or entry 0 when there is none).
void FillPresetList(ControlManager& manager, int32_t listId);
// Selects the entry whose text is `text` (any letter case), or entry 0 when
// none is, and applies it.
void SelectPresetByName(ControlManager& manager, const std::string& text);
// Applies entry `entry` (-1: no selection) of the list of the main dialog's
// manager (null: no dialog, only user presets apply); 1, or 0 when it
// stopped early because there is no dialog.
int32_t ApplyPreset(FilterContext& context, ControlManager* manager, int32_t entry);

}  // namespace orlo
