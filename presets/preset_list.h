// The preset list of the main dialog: the user presets of the registry, the
// built-in presets of the module and the entry that saves a user preset.
#pragma once

#include <cstdint>

namespace orlo {

class ControlManager;
class FilterContext;

// (Re)fills combo box listId of the manager's dialog; a first filling applies
// ">Last Used" (or entry 0 when there is none).
void FillPresetList(ControlManager& manager, int32_t listId);
// Applies entry `entry` (-1: no selection) of the list; 1, or 0 when it
// stopped early because there is no dialog.
int32_t ApplyPreset(FilterContext& context, int32_t entry);

}  // namespace orlo
