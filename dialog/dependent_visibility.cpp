#include "dialog/dependent_visibility.h"

namespace orlo {

void ShowFieldWhen(const MainDialogControls& controls, int32_t field, bool shown) {
    Control* control = controls.fields[size_t(field)];
    if (!control || control->visible == shown) return;
    control->SetShown(shown ? Visibility::Shown : Visibility::Hidden);
}

void ApplyBrightnessRatioRule(const MainDialogControls& controls) {
    Control* whiteCanvas = controls.fields[kWhiteCanvasField];
    ShowFieldWhen(controls, kBrightnessRatioField, whiteCanvas && whiteCanvas->GetValue() == 0);
}

void ApplyDeformationRules(const MainDialogControls& controls, bool maskFlag) {
    Control* deformation = controls.fields[kDeformationField];
    const bool deformed = deformation && deformation->GetValue() != 0;
    ShowFieldWhen(controls, kAntialiasingField, deformed);
    ShowFieldWhen(controls, kBackgroundColorField, deformed || maskFlag);
}

void ApplyDependentVisibility(const MainDialogControls& controls, bool maskFlag) {
    ApplyBrightnessRatioRule(controls);
    ApplyDeformationRules(controls, maskFlag);
}

}  // namespace orlo
