// The field controls of the main dialog, made from the dialog's own table
// into a host whose screen and back buffer are memory surfaces large enough
// for every control's place, shown and hidden as the dialog has them (the
// picture without a selection).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "controls/color_swatch_control.h"
#include "controls/control.h"
#include "controls/selector_control.h"
#include "controls/skin_bitmap.h"
#include "controls/slider_control.h"
#include "dialog/main_dialog_layout.h"
#include "settings/settings_fields.h"
#include "platform/windows.h"
#include "tests/controls/control_fixture.h"

namespace orlo::test {

class DialogFields {
public:
    static constexpr int32_t kWidth = 800, kHeight = 560;

    // The window the host posts and sends to: 0 for the probe window.
    explicit DialogFields(platform::WindowHandle window = 0);
    ~DialogFields();
    DialogFields(const DialogFields&) = delete;
    DialogFields& operator=(const DialogFields&) = delete;

    SliderControl& Slider(int32_t field) const;
    SelectorControl& Selector(int32_t field) const;
    ColorSwatchControl& Swatch(int32_t field) const;

    // Every field's value as the settings codec reads it.
    Params Values() const;
    // Paints every shown control, as the dialog's paint does, after its rule
    // for the three dependent controls: exact positions then follow the
    // values. Hidden controls keep theirs.
    void PaintAll() const;

    Canvas screen{kWidth, kHeight};
    Canvas back{kWidth, kHeight};
    SkinBitmap background;
    ControlHost host;
    platform::WindowHandle ownWindow = 0;
    std::array<std::unique_ptr<Control>, kFieldCount> controls;

private:
    MainDialogControls Fields() const;
};

}  // namespace orlo::test
