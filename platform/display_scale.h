// The scale a window is drawn at: its monitor's dots per inch over 96. Every
// length and rectangle of a dialog is its 100 % value times the scale,
// rounded here and nowhere else, so that what is painted and what a click
// hits are the same pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

namespace orlo::platform {

class DisplayScale {
public:
    static constexpr int32_t kBaseDpi = 96;  // 100 %
    static constexpr int32_t kMaxDpi = 288;  // 300 %, the largest the dialogs are drawn at

    // Any density from 100 % to 300 %; others are brought into that range.
    constexpr explicit DisplayScale(int32_t dpi = kBaseDpi) : dpi_(std::clamp(dpi, kBaseDpi, kMaxDpi)) {}

    constexpr int32_t Dpi() const { return dpi_; }
    constexpr double Factor() const { return double(dpi_) / kBaseDpi; }
    constexpr bool IsUnity() const { return dpi_ == kBaseDpi; }

    // A coordinate or length at 100 % times the scale, rounded half up (toward
    // +infinity for negative values too): the one rounding of every layout.
    constexpr int32_t Scaled(int32_t value) const {
        const int64_t twice = 2 * int64_t(value) * dpi_ + kBaseDpi;  // (v·dpi/96 + 1/2) · 192
        const int64_t denominator = 2 * kBaseDpi;
        const int64_t quotient = twice / denominator;
        return int32_t(twice % denominator < 0 ? quotient - 1 : quotient);
    }
    // Each edge scaled, so that rectangles that touch at 100 % still touch.
    constexpr Rect Scaled(const Rect& r) const {
        return Rect{Scaled(r.left), Scaled(r.top), Scaled(r.right), Scaled(r.bottom)};
    }
    constexpr Size Scaled(const Size& s) const { return Size{Scaled(s.width), Scaled(s.height)}; }
    // The other way: a length in pixels as 100 % units, rounded half up the
    // same way, so that a drag of Scaled(n) pixels comes back as n.
    constexpr int32_t Unscaled(int32_t pixels) const {
        const int64_t twice = 2 * int64_t(pixels) * kBaseDpi + dpi_;
        const int64_t denominator = 2 * int64_t(dpi_);
        const int64_t quotient = twice / denominator;
        return int32_t(twice % denominator < 0 ? quotient - 1 : quotient);
    }

    constexpr bool operator==(const DisplayScale&) const = default;

private:
    int32_t dpi_;
};

// The scale the window is drawn at: 100 % for a window the system scales (made
// DPI unaware), else its monitor's (dpi_awareness.h). 100 % for no window.
DisplayScale WindowScale(WindowHandle window);

}  // namespace orlo::platform
