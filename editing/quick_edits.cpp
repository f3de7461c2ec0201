#include "editing/quick_edits.h"

#include <array>
#include <utility>

#include "editing/field_controls.h"
#include "editing/random_numbers.h"
#include "settings/settings_fields.h"
#include "platform/windows.h"

namespace orlo {
namespace {

// Side shading is centred on its 100-pixel groove: the middle is no shading.
constexpr int32_t kSideShadingTrack = 100;
constexpr int32_t kNoSideShading = kSideShadingTrack / 2;
constexpr int32_t kNoCap = 0xFFFFFF;

// Strip orientation frames: the flip exchanges the first two options; the
// third is symmetric and stays.
constexpr int32_t kStripAcross = 0;
constexpr int32_t kStripAlong = 2;

constexpr int32_t kOwnColorValue = kSourceOwn << 24;

// A spacing slider and the axis it runs along.
enum class Axis { X, Y };
struct SpacingSlider {
    int32_t field;
    Axis axis;
};
constexpr std::array<SpacingSlider, 4> kSpacingSliders = {{
    {field::kHorizontalSpacing, Axis::X},
    {field::kHorizontalSpacing2, Axis::X},
    {field::kVerticalSpacing, Axis::Y},
    {field::kVerticalSpacing2, Axis::Y},
}};

constexpr std::array<int32_t, 15> kResetFields = {
    field::kGradientShadowDepth, field::kGradientShadowDepth2, field::kCurvedDeformation,
    field::kStretchDeformation,  field::kStretchDeformation2,  field::kMoireHorizontal,
    field::kMoireVertical,       field::kSideShading,          field::kSideShading2,
    field::kSideBlur,            field::kSideBlur2,            field::kMeshDisplacement,
    field::kMeshSmoothness,      field::kPerspective,          field::kRotate};

// The pads whose two axes the flip exchanges, in the order it visits them.
constexpr std::array<int32_t, 5> kFlippedPads = {
    field::kGradientShadowDepth, field::kGradientShadowDepth2, field::kCurvedDeformation,
    field::kStretchDeformation, field::kStretchDeformation2};

// A strip orientation selector and the side shading of the same stage.
struct StageOrientation {
    int32_t orientation;
    int32_t sideShading;
};
constexpr std::array<StageOrientation, 2> kStageOrientations = {{
    {field::kStripOrientation, field::kSideShading},
    {field::kStripOrientation2, field::kSideShading2},
}};

int32_t& ValueOn(SliderControl& slider, Axis axis) {
    return axis == Axis::X ? slider.valueX : slider.valueY;
}
void ScaleOn(SliderControl& slider, Axis axis, double factor) {
    if (axis == Axis::X)
        slider.ScaleBy(factor, 0);
    else
        slider.ScaleBy(0, factor);
}

void SetX(const FieldControls& fields, int32_t field, int32_t value) {
    if (SliderControl* slider = fields.Slider(field)) slider->valueX = value;
}
void SetY(const FieldControls& fields, int32_t field, int32_t value) {
    if (SliderControl* slider = fields.Slider(field)) slider->valueY = value;
}

// Whether any spacing value the user sees passes the test. A hidden slider
// (the second stage) never repaints, so it never takes a scale: counting its
// value would let the shown ones compound their exact positions past the
// clamp, and the button would seem dead on the way back. Missing sliders do
// not count either.
template <typename Test>
bool AnyShownSpacing(const FieldControls& fields, Test test) {
    for (const SpacingSlider& s : kSpacingSliders)
        if (SliderControl* slider = fields.Slider(s.field);
            slider && slider->visible && test(ValueOn(*slider, s.axis)))
            return true;
    return false;
}

void ScaleSpacing(const FieldControls& fields, double factor) {
    for (const SpacingSlider& s : kSpacingSliders)
        if (SliderControl* slider = fields.Slider(s.field)) ScaleOn(*slider, s.axis, factor);
}

// The horizontal spacing of a stage trades places with its vertical one.
void SwapSpacing(const FieldControls& fields, int32_t horizontal, int32_t vertical) {
    SliderControl* x = fields.Slider(horizontal);
    SliderControl* y = fields.Slider(vertical);
    if (!x || !y) return;
    std::swap(x->exactX, y->exactY);
}
void SwapSpacingValues(const FieldControls& fields, int32_t horizontal, int32_t vertical) {
    SliderControl* x = fields.Slider(horizontal);
    SliderControl* y = fields.Slider(vertical);
    if (!x || !y) return;
    std::swap(x->valueX, y->valueY);
}

void FlipOrientation(const FieldControls& fields, const StageOrientation& stage) {
    SelectorControl* selector = fields.Selector(stage.orientation);
    if (!selector) return;
    if (selector->value != kStripAcross && selector->value != kStripAlong) return;
    selector->value = selector->value == kStripAcross ? kStripAlong : kStripAcross;
    selector->Redraw();
    // The shading falls on the other side of the turned strips.
    if (SliderControl* shading = fields.Slider(stage.sideShading)) {
        shading->valueX = kSideShadingTrack - shading->valueX;
        shading->Redraw();
    }
}

}  // namespace

void ApplyRandomColor(ControlHost& host, int32_t field) {
    const FieldControls fields(host);
    ColorSwatchControl* swatch = fields.Swatch(field);
    if (!swatch || swatch->color.source != kSourceOwn) return;
    const SelectorControl* whiteCanvas = fields.Selector(field::kWhiteCanvasMode);
    const CanvasMode canvas =
        whiteCanvas && whiteCanvas->value != 0 ? CanvasMode::White : CanvasMode::Plain;
    swatch->SetValue(int32_t(uint32_t(kOwnColorValue) | RandomColor(canvas)));
    swatch->Redraw();
}

void RandomSettings(ControlHost& host) {
    const FieldControls fields(host);
    SetX(fields, field::kHorizontalSpacing, RandomInt(2, 100));
    SetY(fields, field::kVerticalSpacing, RandomInt(2, 100));
    ApplyRandomColor(host, field::kGradientShadowColor);
    const int32_t sideShading = RandomCapped(20, 160, 80, kNoSideShading);
    SetX(fields, field::kSideShading, sideShading);
    SetX(fields, field::kBackgroundDeformation, RandomCapped(0, 100, kNoCap, 0));
    // Without side shading its colour, blur and strips would show nothing.
    if (sideShading != kNoSideShading) {
        ApplyRandomColor(host, field::kSideShadowColor);
        SetX(fields, field::kSideBlur, RandomCapped(0, 50, 50, 50));
        const int32_t frame = 2 * (RandomCapped(0, 50, 29, 20) / 10);
        if (SelectorControl* orientation = fields.Selector(field::kStripOrientation))
            orientation->value = frame;
    }
    SetX(fields, field::kGradientShadowDepth, RandomInt(8, 43));
    SetY(fields, field::kGradientShadowDepth, RandomInt(8, 43));
    SetX(fields, field::kRotate, RandomInt(8, 93));
    SetY(fields, field::kPerspective, RandomInt(8, 93));
    SetX(fields, field::kStretchDeformation, RandomInt(8, 43));
    SetY(fields, field::kStretchDeformation, RandomInt(8, 43));
    // The dialog's paint draws every visible control with its new value and
    // corrects values outside a slider's range.
    platform::SendWindowMessage(host.window, platform::message::kPaint, 0, 0);
}

void IncreaseSpacing(ControlHost& host) {
    const FieldControls fields(host);
    if (AnyShownSpacing(fields, [](int32_t v) { return v < kSpacingMaximum; }))
        ScaleSpacing(fields, kSpacingFactor);
}

void DecreaseSpacing(ControlHost& host) {
    const FieldControls fields(host);
    if (AnyShownSpacing(fields, [](int32_t v) { return v > kSpacingMinimum; }))
        ScaleSpacing(fields, 1.0 / kSpacingFactor);
}

void DiagonalFlip(ControlHost& host) {
    const FieldControls fields(host);
    SwapSpacing(fields, field::kHorizontalSpacing, field::kVerticalSpacing);
    SwapSpacing(fields, field::kHorizontalSpacing2, field::kVerticalSpacing2);
    SwapSpacingValues(fields, field::kHorizontalSpacing, field::kVerticalSpacing);
    SwapSpacingValues(fields, field::kHorizontalSpacing2, field::kVerticalSpacing2);
    // A factor of 1 takes each value from its exchanged exact position.
    ScaleSpacing(fields, 1.0);

    for (int32_t pad : kFlippedPads) {
        if (SliderControl* slider = fields.Slider(pad)) {
            std::swap(slider->valueX, slider->valueY);
            slider->Redraw();
        }
    }
    SliderControl* moireX = fields.Slider(field::kMoireHorizontal);
    SliderControl* moireY = fields.Slider(field::kMoireVertical);
    if (moireX && moireY) {
        std::swap(moireX->valueX, moireY->valueY);
        moireX->Redraw();
        moireY->Redraw();
    }
    for (const StageOrientation& stage : kStageOrientations) FlipOrientation(fields, stage);
}

void ResetSliders(ControlHost& host) {
    const FieldControls fields(host);
    for (int32_t field : kResetFields) {
        if (SliderControl* slider = fields.Slider(field)) {
            slider->ResetToDefault();
            slider->Redraw();
        }
    }
}

bool RunQuickEdit(ControlHost& host, int32_t commandId) {
    switch (commandId) {
        case kIncreaseSpacingCommand: IncreaseSpacing(host); return true;
        case kDecreaseSpacingCommand: DecreaseSpacing(host); return true;
        case kDiagonalFlipCommand: DiagonalFlip(host); return true;
        case kRandomSettingsCommand: RandomSettings(host); return true;
        case kResetSlidersCommand: ResetSliders(host); return true;
        default: return false;
    }
}

}  // namespace orlo
