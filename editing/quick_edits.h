// The main dialog's one-click edits: random settings, increase and decrease
// spacing, diagonal flip and reset sliders. Each writes the field controls'
// values directly and redraws them; the dialog renders afterwards, which
// makes one command one undo step. A field whose control is missing or of
// another kind is skipped; the random draws are taken all the same.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "module_ids.h"

namespace orlo {

// The command ids of the dialog's buttons.
enum QuickEditCommand : int32_t {
    kIncreaseSpacingCommand = ids::kIncreaseSpacingCommand,
    kDecreaseSpacingCommand = ids::kDecreaseSpacingCommand,
    kDiagonalFlipCommand = ids::kDiagonalFlipCommand,
    kRandomSettingsCommand = ids::kRandomSettingsCommand,
    kResetSlidersCommand = ids::kResetSlidersCommand,
};

// The spacing sliders' exact positions grow or shrink by this factor per
// press, so three presses double a spacing.
inline constexpr double kSpacingFactor = 1.2599210498948732;  // 2^(1/3)

// A random colour of the field's own (the white canvas mode picks the range)
// for a swatch that shows its own colour; a swatch that follows the host or
// is transparent keeps its value, and no draw is taken for it.
void ApplyRandomColor(ControlHost& host, int32_t field);

void RandomSettings(ControlHost& host);
void IncreaseSpacing(ControlHost& host);
void DecreaseSpacing(ControlHost& host);
void DiagonalFlip(ControlHost& host);
void ResetSliders(ControlHost& host);

// Runs the edit of a command id; false when the id is none of them.
bool RunQuickEdit(ControlHost& host, int32_t commandId);

}  // namespace orlo
