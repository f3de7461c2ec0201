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
};

inline constexpr std::array<FieldSpec, kFieldCount> kSettingsFields = {{
    {0, 10, "horizontalSpacing", FieldKind::Number, true},
    {1, 10, "horizontalSpacing2", FieldKind::Number, false},
    {2, 10, "verticalSpacing", FieldKind::Number, true},
    {3, 10, "verticalSpacing2", FieldKind::Number, false},
    {4, 14, "gradientShadowDepth", FieldKind::Pad, true},
    {5, 14, "gradientShadowDepth2", FieldKind::Pad, false},
    {6, 14, "curvedDeformation", FieldKind::Pad, false},
    {7, 4, "curveShape", FieldKind::Selector, false},
    {8, 14, "stretchDeformation", FieldKind::Pad, true},
    {9, 14, "stretchDeformation2", FieldKind::Pad, false},
    {10, 7, "moireHorizontal", FieldKind::Number, false},
    {11, 7, "moireVertical", FieldKind::Number, false},
    {12, 7, "backgroundDeformation", FieldKind::Number, true},
    {13, 2, "whiteCanvasMode", FieldKind::Selector, false},
    {14, 26, "gradientShadowColor", FieldKind::ColorWord, true},
    {15, 26, "gradientShadowColor2", FieldKind::ColorWord, false},
    {16, 7, "sideShading", FieldKind::Number, true},
    {17, 7, "sideShading2", FieldKind::Number, false},
    {18, 26, "sideShadowColor", FieldKind::ColorWord, true},
    {19, 26, "sideShadowColor2", FieldKind::ColorWord, false},
    {20, 7, "sideBlur", FieldKind::Number, true},
    {21, 7, "sideBlur2", FieldKind::Number, false},
    {22, 3, "stripOrientation", FieldKind::Selector, true},
    {23, 3, "stripOrientation2", FieldKind::Selector, false},
    {24, 7, "lightExiting", FieldKind::Number, true},
    {25, 7, "brightnessRatio", FieldKind::Number, true},
    {26, 7, "saturation", FieldKind::Number, true},
    {27, 2, "antialiasing", FieldKind::Selector, true},
    {28, 26, "backgroundColor", FieldKind::ColorWord, true},
    {29, 14, "meshDisplacement", FieldKind::Pad, false},
    {30, 7, "meshSmoothness", FieldKind::Number, false},
    {31, 7, "perspective", FieldKind::Number, true},
    {32, 7, "rotate", FieldKind::Number, true},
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
