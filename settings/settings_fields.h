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

struct FieldSpec {
    uint8_t index;
    uint8_t width;  // bits in the stream
    std::string_view name;  // stable identifier for scripts and the command line
    FieldKind kind;
    bool rendered;  // the engine reads it
};

inline constexpr std::array<FieldSpec, kFieldCount> kSettingsFields = {{
    {field::kHorizontalSpacing, 10, "horizontalSpacing", FieldKind::Number, true},
    {field::kHorizontalSpacing2, 10, "horizontalSpacing2", FieldKind::Number, false},
    {field::kVerticalSpacing, 10, "verticalSpacing", FieldKind::Number, true},
    {field::kVerticalSpacing2, 10, "verticalSpacing2", FieldKind::Number, false},
    {field::kGradientShadowDepth, 14, "gradientShadowDepth", FieldKind::Pad, true},
    {field::kGradientShadowDepth2, 14, "gradientShadowDepth2", FieldKind::Pad, false},
    {field::kCurvedDeformation, 14, "curvedDeformation", FieldKind::Pad, false},
    {field::kCurveShape, 4, "curveShape", FieldKind::Selector, false},
    {field::kStretchDeformation, 14, "stretchDeformation", FieldKind::Pad, true},
    {field::kStretchDeformation2, 14, "stretchDeformation2", FieldKind::Pad, false},
    {field::kMoireHorizontal, 7, "moireHorizontal", FieldKind::Number, false},
    {field::kMoireVertical, 7, "moireVertical", FieldKind::Number, false},
    {field::kBackgroundDeformation, 7, "backgroundDeformation", FieldKind::Number, true},
    {field::kWhiteCanvasMode, 2, "whiteCanvasMode", FieldKind::Selector, false},
    {field::kGradientShadowColor, 26, "gradientShadowColor", FieldKind::ColorWord, true},
    {field::kGradientShadowColor2, 26, "gradientShadowColor2", FieldKind::ColorWord, false},
    {field::kSideShading, 7, "sideShading", FieldKind::Number, true},
    {field::kSideShading2, 7, "sideShading2", FieldKind::Number, false},
    {field::kSideShadowColor, 26, "sideShadowColor", FieldKind::ColorWord, true},
    {field::kSideShadowColor2, 26, "sideShadowColor2", FieldKind::ColorWord, false},
    {field::kSideBlur, 7, "sideBlur", FieldKind::Number, true},
    {field::kSideBlur2, 7, "sideBlur2", FieldKind::Number, false},
    {field::kStripOrientation, 3, "stripOrientation", FieldKind::Selector, true},
    {field::kStripOrientation2, 3, "stripOrientation2", FieldKind::Selector, false},
    {field::kLightExiting, 7, "lightExiting", FieldKind::Number, true},
    {field::kBrightnessRatio, 7, "brightnessRatio", FieldKind::Number, true},
    {field::kSaturation, 7, "saturation", FieldKind::Number, true},
    {field::kAntialiasing, 2, "antialiasing", FieldKind::Selector, true},
    {field::kBackgroundColor, 26, "backgroundColor", FieldKind::ColorWord, true},
    {field::kMeshDisplacement, 14, "meshDisplacement", FieldKind::Pad, false},
    {field::kMeshSmoothness, 7, "meshSmoothness", FieldKind::Number, false},
    {field::kPerspective, 7, "perspective", FieldKind::Number, true},
    {field::kRotate, 7, "rotate", FieldKind::Number, true},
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
