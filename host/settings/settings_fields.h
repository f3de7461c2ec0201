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
    {0, 10, "horizontalSpacing", FieldKind::Number, true, 2, 250, -1, 0, "width of the strips across, in pixels at the preview's scale"},
    {1, 10, "horizontalSpacing2", FieldKind::Number, false, 2, 250, -1, 0, "second stage of the horizontal spacing (hidden, not rendered)"},
    {2, 10, "verticalSpacing", FieldKind::Number, true, 2, 250, -1, 0, "height of the strips down, in pixels at the preview's scale"},
    {3, 10, "verticalSpacing2", FieldKind::Number, false, 2, 250, -1, 0, "second stage of the vertical spacing (hidden, not rendered)"},
    {4, 14, "gradientShadowDepth", FieldKind::Pad, true, 0, 50, 25, 0, "slope of the shading along the strips, across and down (X,Y)"},
    {5, 14, "gradientShadowDepth2", FieldKind::Pad, false, 0, 50, 25, 0, "second stage of the gradient shadow depth (hidden, not rendered)"},
    {6, 14, "curvedDeformation", FieldKind::Pad, false, 0, 50, 25, 0, "curved deformation (hidden, not rendered)"},
    {7, 4, "curveShape", FieldKind::Selector, false, 0, 6, -1, 4, "curve shape (hidden, not rendered)"},
    {8, 14, "stretchDeformation", FieldKind::Pad, true, 0, 50, 25, 0, "shear of the strips, across and down (X,Y)"},
    {9, 14, "stretchDeformation2", FieldKind::Pad, false, 0, 50, 25, 0, "second stage of the stretch deformation (hidden, not rendered)"},
    {10, 7, "moireHorizontal", FieldKind::Number, false, 0, 100, 50, 0, "moire adjustment across (hidden, not rendered)"},
    {11, 7, "moireVertical", FieldKind::Number, false, 0, 100, 50, 0, "moire adjustment down (hidden, not rendered)"},
    {12, 7, "backgroundDeformation", FieldKind::Number, true, 0, 100, -1, 0, "how far the picture follows the strips"},
    {13, 2, "whiteCanvasMode", FieldKind::Selector, false, 0, 2, -1, 2, "white canvas (hidden; switched off when a block is checked)"},
    {14, 26, "gradientShadowColor", FieldKind::ColorWord, true, 0, 0, -1, 0, "colour of the gradient shadow"},
    {15, 26, "gradientShadowColor2", FieldKind::ColorWord, false, 0, 0, -1, 0, "second stage of the gradient shadow colour (hidden, not rendered)"},
    {16, 7, "sideShading", FieldKind::Number, true, 0, 100, 50, 0, "strength of the shading at the strips' sides"},
    {17, 7, "sideShading2", FieldKind::Number, false, 0, 100, 50, 0, "second stage of the side shading (hidden, not rendered)"},
    {18, 26, "sideShadowColor", FieldKind::ColorWord, true, 0, 0, -1, 0, "colour of the side shadow"},
    {19, 26, "sideShadowColor2", FieldKind::ColorWord, false, 0, 0, -1, 0, "second stage of the side shadow colour (hidden, not rendered)"},
    {20, 7, "sideBlur", FieldKind::Number, true, 0, 50, -1, 0, "softness of the side shadow"},
    {21, 7, "sideBlur2", FieldKind::Number, false, 0, 50, -1, 0, "second stage of the side blur (hidden, not rendered)"},
    {22, 3, "stripOrientation", FieldKind::Selector, true, 0, 4, -1, 3, "which corners of the strips are shaded"},
    {23, 3, "stripOrientation2", FieldKind::Selector, false, 0, 4, -1, 3, "second stage of the strip orientation (hidden, not rendered)"},
    {24, 7, "lightExiting", FieldKind::Number, true, 0, 100, -1, 0, "light let through between the strips"},
    {25, 7, "brightnessRatio", FieldKind::Number, true, 0, 100, -1, 0, "gamma correction of the picture under the strips"},
    {26, 7, "saturation", FieldKind::Number, true, 0, 100, -1, 0, "saturation of the picture under the strips"},
    {27, 2, "antialiasing", FieldKind::Selector, true, 0, 2, -1, 2, "smooth the strips' edges"},
    {28, 26, "backgroundColor", FieldKind::ColorWord, true, 0, 0, -1, 0, "colour behind the strips and outside the selection"},
    {29, 14, "meshDisplacement", FieldKind::Pad, false, 0, 50, 25, 0, "mesh displacement (hidden, not rendered)"},
    {30, 7, "meshSmoothness", FieldKind::Number, false, 0, 50, -1, 0, "mesh smoothness (hidden, not rendered)"},
    {31, 7, "perspective", FieldKind::Number, true, 0, 100, -1, 0, "perspective of the strips"},
    {32, 7, "rotate", FieldKind::Number, true, 0, 100, 50, 0, "rotation of the strips"},
}};

// Field indices the engine and the codec refer to by meaning.
namespace field {
inline constexpr int kHorizontalSpacing = 0;
inline constexpr int kVerticalSpacing = 2;
inline constexpr int kGradientShadowDepth = 4;
inline constexpr int kStretchDeformation = 8;
inline constexpr int kBackgroundDeformation = 12;
inline constexpr int kWhiteCanvasMode = 13;
inline constexpr int kGradientShadowColor = 14;
inline constexpr int kSideShading = 16;
inline constexpr int kSideShadowColor = 18;
inline constexpr int kSideBlur = 20;
inline constexpr int kStripOrientation = 22;
inline constexpr int kLightExiting = 24;
inline constexpr int kBrightnessRatio = 25;
inline constexpr int kSaturation = 26;
inline constexpr int kAntialiasing = 27;
inline constexpr int kBackgroundColor = 28;
inline constexpr int kPerspective = 31;
inline constexpr int kRotate = 32;
}  // namespace field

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
