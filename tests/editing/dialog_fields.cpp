#include "tests/editing/dialog_fields.h"


#include "controls/slider_model.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;

enum class Kind { Slider, Selector, Swatch };

// One row of the dialog's field table: the rectangle, and the slider style or
// the selector's last frame.
struct FieldRow {
    Kind kind;
    pf::Rect rect;
    int32_t styleOrLastFrame = 0;
};

constexpr FieldRow kRows[kFieldCount] = {
    {Kind::Slider, {23, 10, 273, 10}, kSliderNoReset},
    {Kind::Slider, {23, 24, 273, 24}, kSliderNoReset},
    {Kind::Slider, {11, 20, 11, 270}, kSliderNoReset},
    {Kind::Slider, {31, 20, 31, 270}, kSliderNoReset},
    {Kind::Slider, {548, 155, 598, 205}, kSliderCentred | kSliderGroove},
    {Kind::Slider, {664, 155, 714, 205}, kSliderCentred | kSliderGroove},
    {Kind::Slider, {548, 277, 598, 327}, kSliderCentred | kSliderGroove},
    {Kind::Selector, {619, 277, 598, 327}, 7},
    {Kind::Slider, {587, 82, 637, 132}, kSliderCentred | kSliderPad},
    {Kind::Slider, {703, 82, 753, 132}, kSliderCentred | kSliderPad},
    {Kind::Slider, {23, 533, 123, 533}, kSliderCentred | kSliderGroove},
    {Kind::Slider, {11, 398, 11, 498}, kSliderCentred | kSliderGroove},
    {Kind::Slider, {535, 280, 635, 280}, kSliderGroove},
    {Kind::Selector, {323, -6, 0, 0}, 3},
    {Kind::Swatch, {621, 160, 634, 173}},
    {Kind::Swatch, {737, 160, 750, 173}},
    {Kind::Slider, {535, 230, 635, 230}, kSliderCentred | kSliderGroove},
    {Kind::Slider, {651, 230, 751, 230}, kSliderCentred | kSliderGroove},
    {Kind::Swatch, {621, 240, 634, 253}},
    {Kind::Swatch, {737, 240, 750, 253}},
    {Kind::Slider, {535, 254, 585, 254}, kSliderGroove},
    {Kind::Slider, {651, 254, 701, 254}, kSliderGroove},
    {Kind::Selector, {595, 238, 750, 253}, 5},
    {Kind::Selector, {711, 238, 750, 253}, 5},
    {Kind::Slider, {535, 310, 635, 310}, kSliderGroove},
    {Kind::Slider, {535, 362, 635, 362}, kSliderGroove},
    {Kind::Slider, {535, 336, 635, 336}, kSliderGroove},
    {Kind::Selector, {331, 2, 75, 13}, 3},
    {Kind::Swatch, {415, 4, 424, 13}},
    {Kind::Slider, {548, 351, 598, 401}, kSliderCentred | kSliderGroove},
    {Kind::Slider, {548, 415, 598, 415}, kSliderGroove},
    {Kind::Slider, {535, 374, 535, 474}, kSliderGroove},
    {Kind::Slider, {413, 533, 513, 533}, kSliderCentred | kSliderGroove},
};

constexpr uint32_t kKnobId = BlankSkinId(9, 9, 21);
constexpr uint32_t kStripId = BlankSkinId(104, 13, 22);
constexpr uint32_t kNumberOffset = 0x80088006;
constexpr uint32_t kNoOffset = 0x80008000;
constexpr int32_t kFieldCommand = 2000;
constexpr int32_t kSpacingMin = 2;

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

    for (int32_t i = 0; i < kFieldCount; ++i) {
        const FieldRow& row = kRows[i];
        switch (row.kind) {
            case Kind::Slider: {
                auto slider = std::make_unique<SliderControl>(
                    &host, kKnobId, row.rect, uint32_t(row.styleOrLastFrame), kNumberOffset, "",
                    kNoOffset, "Field", kFieldCommand);
                if (i <= 3) slider->minValue = kSpacingMin;
                controls[size_t(i)] = std::move(slider);
                break;
            }
            case Kind::Selector:
                controls[size_t(i)] = std::make_unique<SelectorControl>(
                    &host, row.rect, kStripId, 0x80128000, "", 0, -row.styleOrLastFrame, "Field",
                    kFieldCommand);
                break;
            case Kind::Swatch:
                controls[size_t(i)] =
                    std::make_unique<ColorSwatchControl>(&host, row.rect, kFieldCommand, "Field");
                break;
        }
    }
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
    for (const auto& control : controls) control->Paint(host.currentDc);
}

}  // namespace orlo::test
