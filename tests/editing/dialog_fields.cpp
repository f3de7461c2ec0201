#include "tests/editing/dialog_fields.h"

#include "dialog/dependent_visibility.h"
#include "dialog/main_dialog_layout.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;

pf::Color Tile(int32_t i, int32_t j) { return pf::Rgb(uint8_t(30 + 20 * i), uint8_t(50 + 30 * j), 70); }

}  // namespace

DialogFields::DialogFields(pf::WindowHandle window) {
    ownWindow = window ? 0 : MakeProbeWindow({kWidth, kHeight});
    host.window = window ? window : ownWindow;
    host.currentDc = screen.dc;
    host.backBuffer = back.dc;
    background.LoadSkin(nullptr, screen.dc, BlankSkinId(7, 5, 23));
    PaintSkin(background, Tile);
    host.background = &background;
    host.helpArea = {63, 526, 363, 540};

    for (int32_t i = 0; i < kFieldCount; ++i)
        controls[size_t(i)].reset(CreateFieldControl(&host, i));
    // Shown and hidden as the dialog opens them: the second stage and the
    // unused fields hidden for good, three controls by their rule.
    HideUnusedControls(Fields());
    ApplyDependentVisibility(Fields(), false);
}

MainDialogControls DialogFields::Fields() const {
    MainDialogControls fields;
    for (int32_t i = 0; i < kFieldCount; ++i) fields.fields[size_t(i)] = controls[size_t(i)].get();
    return fields;
}

DialogFields::~DialogFields() {
    for (auto& control : controls) control.reset();
    background.ReleaseSkin();
    if (ownWindow) DropProbeWindow(ownWindow);
}

SliderControl& DialogFields::Slider(int32_t field) const {
    return dynamic_cast<SliderControl&>(*controls[size_t(field)]);
}
SelectorControl& DialogFields::Selector(int32_t field) const {
    return dynamic_cast<SelectorControl&>(*controls[size_t(field)]);
}
ColorSwatchControl& DialogFields::Swatch(int32_t field) const {
    return dynamic_cast<ColorSwatchControl&>(*controls[size_t(field)]);
}

Params DialogFields::Values() const {
    Params values{};
    for (int32_t i = 0; i < kFieldCount; ++i) values[size_t(i)] = controls[size_t(i)]->GetValue();
    return values;
}

void DialogFields::PaintAll() const {
    ApplyDependentVisibility(Fields(), false);
    for (const auto& control : controls)
        if (control->visible) control->Paint(host.currentDc);
}

}  // namespace orlo::test
