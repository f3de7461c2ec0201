// Three controls of the main dialog show only when they mean something: the
// brightness ratio without the white canvas, antialiasing and the background
// colour when the picture is deformed (the colour also with a selection).
#pragma once

#include "dialog/main_dialog_layout.h"

namespace orlo {

// Shows or hides the control of `field` as asked; a control already in that
// state is left alone, so nothing is painted needlessly.
void ShowFieldWhen(const MainDialogControls& controls, int32_t field, bool shown);

void ApplyBrightnessRatioRule(const MainDialogControls& controls);
// The two lines that depend on the deformation of the picture.
void ApplyDeformationRules(const MainDialogControls& controls, bool maskFlag);
// All three lines, as every paint applies them.
void ApplyDependentVisibility(const MainDialogControls& controls, bool maskFlag);

}  // namespace orlo
