// The slider's arithmetic without any drawing: style bits, clamping, the pad's
// packed value, digit counts and the displayed number's format.
#pragma once

#include <cstdint>
#include <string>

namespace orlo {

// Style word bits of a slider.
inline constexpr uint32_t kSliderCentred = 0x01;  // number is value - length / 2
inline constexpr uint32_t kSliderNoReset = 0x02;  // a double-click does nothing
inline constexpr uint32_t kSliderGroove = 0x04;   // groove track, number in a fixed box
inline constexpr uint32_t kSliderPad = 0x08;      // 50 x 50 pad drawn as a stretched frame

enum class SliderAxes : int32_t { Horizontal = 1, Vertical = 2, Both = 3 };

// Shorter sides collapse: a track less than this wide has no horizontal axis.
inline constexpr int32_t kMinimumTrackLength = 10;
inline constexpr int32_t kPadSide = 50;

// Lower bound first, so that the upper bound wins when they cross.
constexpr int32_t ClampSliderValue(int32_t value, int32_t minValue, int32_t length) {
    if (value < minValue) value = minValue;
    if (value > length) value = length;
    return value;
}

// A pad's two values travel as one number: 7 bits each, y above x.
inline constexpr int32_t kPadValueBits = 7;
inline constexpr int32_t kPadValueMask = 0x7F;
constexpr int32_t PackPadValue(int32_t x, int32_t y) {
    return ((y & kPadValueMask) << kPadValueBits) | (x & kPadValueMask);
}
constexpr int32_t PadValueX(int32_t packed) { return packed & kPadValueMask; }
constexpr int32_t PadValueY(int32_t packed) { return (packed >> kPadValueBits) & kPadValueMask; }
// A pad's range: 8 bits each, y above x.
constexpr int32_t PackPadRange(int32_t lengthX, int32_t lengthY) {
    return ((lengthY & 0xFF) << 8) | (lengthX & 0xFF);
}

// Characters of the number shown for an axis of this length.
int32_t SliderDigits(int32_t length, uint32_t style);

// The displayed number d: three digits when the axis has three; otherwise two
// digits, with a leading space standing in for the minus sign unless d is
// negative or the slider has two axes. Precision counts digits only, so -5
// with two digits is "-05".
std::string FormatSliderNumber(int32_t d, int32_t digits, SliderAxes axes);

// value + 0.5 truncated toward zero, kept inside the int range whatever the
// exact position has grown to (NaN gives 0).
int32_t RoundExactPosition(double exact);

}  // namespace orlo
