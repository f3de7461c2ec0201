#include "controls/slider_model.h"

#include <cstdio>

#include "engine/safe_convert.h"

namespace orlo {

namespace {

int32_t DecimalCharacters(int32_t n) {
    char text[16];
    return int32_t(std::snprintf(text, sizeof text, "%d", n));
}

}  // namespace

int32_t SliderDigits(int32_t length, uint32_t style) {
    if (style & kSliderCentred) return DecimalCharacters(length / 2);
    // A 100-pixel axis shows 00 to 99 in two places and lets 100 overflow.
    if (length == 100) return 2;
    return DecimalCharacters(length);
}

std::string FormatSliderNumber(int32_t d, int32_t digits, SliderAxes axes) {
    // The dialog's formats are "%0.3i", "%0.2i" and " %0.2i"; with a precision
    // the zero flag changes nothing, so printf's "%.3i" and "%.2i" give the
    // same text: the precision is the minimum digit count, the sign extra.
    char text[24];
    int n;
    if (digits == 3)
        n = std::snprintf(text, sizeof text, "%.3i", d);
    else if (d < 0 || axes == SliderAxes::Both)
        n = std::snprintf(text, sizeof text, "%.2i", d);
    else
        n = std::snprintf(text, sizeof text, " %.2i", d);
    return std::string(text, n > 0 ? size_t(n) : 0);
}

int32_t RoundExactPosition(double exact) {
    return engine::TruncateClamped(exact + 0.5, INT32_MIN, INT32_MAX, 0);
}

}  // namespace orlo
