#include "editing/field_controls.h"

#include <algorithm>

#include "settings/settings_fields.h"

namespace orlo {

Control* FieldControls::At(int32_t field) const {
    const int32_t registered = std::clamp(host_.controlCount, 0, ControlHost::kCapacity);
    if (field < 0 || field >= kFieldCount || field >= registered) return nullptr;
    return host_.controls[size_t(field)];
}

SliderControl* FieldControls::Slider(int32_t field) const {
    return dynamic_cast<SliderControl*>(At(field));
}

SelectorControl* FieldControls::Selector(int32_t field) const {
    return dynamic_cast<SelectorControl*>(At(field));
}

ColorSwatchControl* FieldControls::Swatch(int32_t field) const {
    return dynamic_cast<ColorSwatchControl*>(At(field));
}

}  // namespace orlo
