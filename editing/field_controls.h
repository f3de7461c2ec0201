// The main dialog's field controls as the editing commands see them: the
// host registers the control of settings field i at index i, and each field
// has one kind of control. A lookup answers null when the host holds no
// control of that kind there, so a command leaves such a field alone.
#pragma once

#include <cstdint>

#include "controls/color_swatch_control.h"
#include "controls/control.h"
#include "controls/selector_control.h"
#include "controls/slider_control.h"

namespace orlo {

class FieldControls {
public:
    explicit FieldControls(ControlHost& host) : host_(host) {}

    SliderControl* Slider(int32_t field) const;
    SelectorControl* Selector(int32_t field) const;
    ColorSwatchControl* Swatch(int32_t field) const;

    ControlHost& Host() const { return host_; }

private:
    Control* At(int32_t field) const;

    ControlHost& host_;
};

}  // namespace orlo
