// The 33 settings fields of the stored settings block, declared once.
//
// The table order is the order of the fields in the block's bit stream; the
// codec, the command-line names and the renderer all read it from here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orlo {

inline constexpr int kFieldCount = 33;

// Decoded field values, entry i being field i.
using Params = std::array<int32_t, kFieldCount>;

enum class FieldKind : uint8_t {
    Number,      // a plain slider value
    Pad,         // two 7-bit axes packed as vertical * 128 + horizontal
    ColorWord,   // colour in bits 0-23 (red lowest), source in bits 24-25
    Selector,    // 0, 2, 4, ... for the first, second, third option
};

// The fields by meaning, in the order of the table below: field i is
// kSettingsFields[i] and entry i of Params.
namespace field {
enum Index : int {
    kHorizontalSpacing,
    kHorizontalSpacing2,
    kVerticalSpacing,
    kVerticalSpacing2,
    kGradientShadowDepth,
    kGradientShadowDepth2,
    kCurvedDeformation,
    kCurveShape,
    kStretchDeformation,
    kStretchDeformation2,
    kMoireHorizontal,
    kMoireVertical,
    kBackgroundDeformation,
    kWhiteCanvasMode,
    kGradientShadowColor,
    kGradientShadowColor2,
    kSideShading,
    kSideShading2,
    kSideShadowColor,
    kSideShadowColor2,
    kSideBlur,
    kSideBlur2,
    kStripOrientation,
    kStripOrientation2,
    kLightExiting,
    kBrightnessRatio,
    kSaturation,
    kAntialiasing,
    kBackgroundColor,
    kMeshDisplacement,
    kMeshSmoothness,
    kPerspective,
    kRotate,
};
}  // namespace field

// The spacing rulers run along the preview, 250 pixels; a spacing is at
// least 2. The main dialog's layout and the quick edits draw them from these.
inline constexpr int16_t kSpacingMinimum = 2;
inline constexpr int16_t kSpacingMaximum = 250;

struct FieldSpec {
    uint8_t index;
    uint8_t width;  // bits in the stream
    std::string_view name;  // stable identifier for scripts and the command line
    FieldKind kind;
    bool rendered;  // the engine reads it
    // What the dialog's control gives: numbers and each axis of a pad from low
    // to high, the middle at centre when the control is centred (-1: not);
    // selectors 0, 2, ... for their options. Colour words have no range.
    int16_t low;
    int16_t high;
    int16_t centre;
    uint8_t options;  // selectors
    std::string_view words;  // what it does, in a few words
};

inline constexpr std::array<FieldSpec, kFieldCount> kSettingsFields = {{
    {field::kHorizontalSpacing, 10, "horizontalSpacing", FieldKind::Number, true, kSpacingMinimum, kSpacingMaximum, -1, 0, "width of the strips across, in pixels at the preview's scale"},
    {field::kHorizontalSpacing2, 10, "horizontalSpacing2", FieldKind::Number, false, kSpacingMinimum, kSpacingMaximum, -1, 0, "second stage of the horizontal spacing (hidden, not rendered)"},
    {field::kVerticalSpacing, 10, "verticalSpacing", FieldKind::Number, true, kSpacingMinimum, kSpacingMaximum, -1, 0, "height of the strips down, in pixels at the preview's scale"},
    {field::kVerticalSpacing2, 10, "verticalSpacing2", FieldKind::Number, false, kSpacingMinimum, kSpacingMaximum, -1, 0, "second stage of the vertical spacing (hidden, not rendered)"},
    {field::kGradientShadowDepth, 14, "gradientShadowDepth", FieldKind::Pad, true, 0, 50, 25, 0, "slope of the shading along the strips, across and down (X,Y)"},
    {field::kGradientShadowDepth2, 14, "gradientShadowDepth2", FieldKind::Pad, false, 0, 50, 25, 0, "second stage of the gradient shadow depth (hidden, not rendered)"},
    {field::kCurvedDeformation, 14, "curvedDeformation", FieldKind::Pad, false, 0, 50, 25, 0, "curved deformation (hidden, not rendered)"},
    {field::kCurveShape, 4, "curveShape", FieldKind::Selector, false, 0, 6, -1, 4, "curve shape (hidden, not rendered)"},
    {field::kStretchDeformation, 14, "stretchDeformation", FieldKind::Pad, true, 0, 50, 25, 0, "shear of the strips, across and down (X,Y)"},
    {field::kStretchDeformation2, 14, "stretchDeformation2", FieldKind::Pad, false, 0, 50, 25, 0, "second stage of the stretch deformation (hidden, not rendered)"},
    {field::kMoireHorizontal, 7, "moireHorizontal", FieldKind::Number, false, 0, 100, 50, 0, "moire adjustment across (hidden, not rendered)"},
    {field::kMoireVertical, 7, "moireVertical", FieldKind::Number, false, 0, 100, 50, 0, "moire adjustment down (hidden, not rendered)"},
    {field::kBackgroundDeformation, 7, "backgroundDeformation", FieldKind::Number, true, 0, 100, -1, 0, "how far the picture follows the strips"},
    {field::kWhiteCanvasMode, 2, "whiteCanvasMode", FieldKind::Selector, false, 0, 2, -1, 2, "white canvas (hidden; switched off when a block is checked)"},
    {field::kGradientShadowColor, 26, "gradientShadowColor", FieldKind::ColorWord, true, 0, 0, -1, 0, "colour of the gradient shadow"},
    {field::kGradientShadowColor2, 26, "gradientShadowColor2", FieldKind::ColorWord, false, 0, 0, -1, 0, "second stage of the gradient shadow colour (hidden, not rendered)"},
    {field::kSideShading, 7, "sideShading", FieldKind::Number, true, 0, 100, 50, 0, "strength of the shading at the strips' sides"},
    {field::kSideShading2, 7, "sideShading2", FieldKind::Number, false, 0, 100, 50, 0, "second stage of the side shading (hidden, not rendered)"},
    {field::kSideShadowColor, 26, "sideShadowColor", FieldKind::ColorWord, true, 0, 0, -1, 0, "colour of the side shadow"},
    {field::kSideShadowColor2, 26, "sideShadowColor2", FieldKind::ColorWord, false, 0, 0, -1, 0, "second stage of the side shadow colour (hidden, not rendered)"},
    {field::kSideBlur, 7, "sideBlur", FieldKind::Number, true, 0, 50, -1, 0, "softness of the side shadow"},
    {field::kSideBlur2, 7, "sideBlur2", FieldKind::Number, false, 0, 50, -1, 0, "second stage of the side blur (hidden, not rendered)"},
    {field::kStripOrientation, 3, "stripOrientation", FieldKind::Selector, true, 0, 4, -1, 3, "which corners of the strips are shaded"},
    {field::kStripOrientation2, 3, "stripOrientation2", FieldKind::Selector, false, 0, 4, -1, 3, "second stage of the strip orientation (hidden, not rendered)"},
    {field::kLightExiting, 7, "lightExiting", FieldKind::Number, true, 0, 100, -1, 0, "light let through between the strips"},
    {field::kBrightnessRatio, 7, "brightnessRatio", FieldKind::Number, true, 0, 100, -1, 0, "gamma correction of the picture under the strips"},
    {field::kSaturation, 7, "saturation", FieldKind::Number, true, 0, 100, -1, 0, "saturation of the picture under the strips"},
    {field::kAntialiasing, 2, "antialiasing", FieldKind::Selector, true, 0, 2, -1, 2, "smooth the strips' edges"},
    {field::kBackgroundColor, 26, "backgroundColor", FieldKind::ColorWord, true, 0, 0, -1, 0, "colour behind the strips and outside the selection"},
    {field::kMeshDisplacement, 14, "meshDisplacement", FieldKind::Pad, false, 0, 50, 25, 0, "mesh displacement (hidden, not rendered)"},
    {field::kMeshSmoothness, 7, "meshSmoothness", FieldKind::Number, false, 0, 50, -1, 0, "mesh smoothness (hidden, not rendered)"},
    {field::kPerspective, 7, "perspective", FieldKind::Number, true, 0, 100, -1, 0, "perspective of the strips"},
    {field::kRotate, 7, "rotate", FieldKind::Number, true, 0, 100, 50, 0, "rotation of the strips"},
}};

// The table is in field order: entry i describes field i.
static_assert([] {
    for (int i = 0; i < kFieldCount; ++i)
        if (kSettingsFields[i].index != i) return false;
    return true;
}());

// The field-width table in its stored form: (index, width) pairs ended by 0xFF.
inline constexpr uint8_t kFieldTableEnd = 0xFF;
inline constexpr std::array<uint8_t, 2 * kFieldCount + 1> kFieldWidthTable = [] {
    std::array<uint8_t, 2 * kFieldCount + 1> table{};
    for (int i = 0; i < kFieldCount; ++i) {
        table[2 * i] = kSettingsFields[i].index;
        table[2 * i + 1] = kSettingsFields[i].width;
    }
    table[2 * kFieldCount] = kFieldTableEnd;
    return table;
}();

std::optional<int> FindFieldByName(std::string_view name);

}  // namespace orlo
