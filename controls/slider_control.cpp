#include "controls/slider_control.h"

#include <algorithm>
#include <cstdlib>

#include "controls/groove.h"
#include "controls/offset_word.h"
#include "controls/skin_bitmap.h"

namespace orlo {

namespace pf = platform;
namespace msg = platform::message;

namespace {

inline constexpr pf::Color kTickColor = kGrooveDark;

// Room a two-axis slider keeps around a small knob, and above for its numbers.
inline constexpr int32_t kSmallKnob = 12;
inline constexpr int32_t kPadMarginBefore = 6;
inline constexpr int32_t kPadMarginAfter = 7;
// The layout's places for numbers assume digits this wide; a font with wider
// digits (Windows at a larger text size) gets the room it measures.
inline constexpr int32_t kNominalDigitWidth = 6;
// Where a two-axis groove writes its numbers, from the knob's centre.
inline constexpr int32_t kGrooveNumberXDx = 4, kGrooveNumberXDy = 18;
inline constexpr int32_t kGrooveNumberYDx = 8, kGrooveNumberYDy = 15;

int32_t TextWidth(pf::DeviceContext dc, std::string_view text) {
    return pf::MeasureText(dc, text).width;
}

}  // namespace

SliderControl::SliderControl(ControlHost* owner, uint32_t knobId, const pf::Rect& trackRect,
                             uint32_t styleWord, uint32_t numberOffset, const char* captionText,
                             uint32_t captionOffset, const char* help, int32_t command)
    : Control(owner, help), style(styleWord) {
    commandId = command;
    if (host) knob = CreateSkin(*host, knobId);
    CopyText(caption, captionText);
    TextOffset number = DecodeOffsetWord(numberOffset);
    TextOffset captionAt = DecodeOffsetWord(captionOffset);
    numberDx = number.dx;
    numberDy = number.dy;
    captionDx = captionAt.dx;
    captionDy = captionAt.dy;

    track = trackRect;
    // Differences in 64 bits: the rectangle is the caller's and not checked.
    if (int64_t(track.right) - track.left < kMinimumTrackLength) track.right = track.left;
    if (int64_t(track.bottom) - track.top < kMinimumTrackLength) track.bottom = track.top;
    if (style & kSliderPad) {
        track.right = track.left + kPadSide;
        track.bottom = track.top + kPadSide;
    }
    axes = SliderAxes((LengthX() != 0 ? 1 : 0) + (LengthY() != 0 ? 2 : 0));
    if (int32_t(axes) == 0) axes = SliderAxes::Horizontal;  // a point: one empty axis
    digitsX = SliderDigits(LengthX(), style);
    digitsY = SliderDigits(LengthY(), style);

    // The places below are 100 % units (Px scales them); the knob's size
    // is its skin's, already at the dialog's scale.
    const pf::Rect& t = track;
    if (style & kSliderPad) {
        bounds = Px(pf::Rect{t.left, t.top - 55, t.right + 7, t.bottom + 7});
        numberBox = Px(pf::Rect{t.left - 58, t.top - 40, t.left, t.bottom + 5});
    } else {
        const int32_t kw = KnobWidth(), kh = KnobHeight();
        const bool both = axes == SliderAxes::Both;
        if (kw <= Px(kSmallKnob) && both) {
            bounds.left = Px(t.left - kPadMarginBefore);
            bounds.right = Px(t.right + kPadMarginAfter);
        } else {
            bounds.left = Px(t.left) - kw / 2;
            bounds.right = Px(t.right) + kw / 2 + 1;
        }
        if (kh <= Px(kSmallKnob) && both) {
            bounds.top = Px(t.top - kPadMarginBefore);
            bounds.bottom = Px(t.bottom + kPadMarginAfter);
        } else {
            bounds.top = Px(t.top) - kh / 2;
            bounds.bottom = Px(t.bottom) + kh / 2 + 1;
        }
        if (both) {
            bounds.left -= Px(kNominalDigitWidth * digitsY + 1);
            bounds.right += Px(kNominalDigitWidth * digitsX - 3);
            bounds.top -= Px(11);
        } else if (!(style & kSliderGroove) && !number.IsZero()) {
            // The area the travelling number can occupy, its first column
            // included: a font whose digits start at their cell's edge
            // would lose it (a "0" read as "3").
            bounds.left = std::min(bounds.left, Px(t.left + numberDx));
            bounds.top = std::min(bounds.top, Px(t.top - numberDy + 2));
            bounds.right = std::max(bounds.right, Px(t.right + numberDx + 18));
            bounds.bottom = std::max(bounds.bottom, Px(t.bottom - numberDy + 11));
        }
    }
    ResetToDefault();
}

SliderControl::~SliderControl() { DestroySkin(knob); }

int32_t SliderControl::KnobWidth() const { return knob ? knob->width : 0; }
int32_t SliderControl::KnobHeight() const { return knob ? knob->height : 0; }


pf::Point SliderControl::KnobPlace() const { return {track.left + valueX, track.top + valueY}; }

pf::Point SliderControl::KnobCentre() const {
    const pf::Point place = KnobPlace();
    return {Px(place.x), Px(place.y)};
}

bool SliderControl::IsOverKnob(intptr_t lParam) const {
    pf::Point pointer = PointerOf(lParam);
    pf::Point centre = KnobCentre();
    return std::abs(int64_t(pointer.x) - centre.x) <= KnobWidth() / 2 &&
           std::abs(int64_t(pointer.y) - centre.y) <= KnobHeight() / 2;
}

std::string SliderControl::NumberTextX() const { return NumberTextAtX(valueX); }

std::string SliderControl::NumberTextY() const { return NumberTextAtY(valueY); }

std::string SliderControl::NumberTextAtX(int32_t value) const {
    return FormatSliderNumber(value - (IsCentred() ? LengthX() / 2 : 0), digitsX, axes);
}

std::string SliderControl::NumberTextAtY(int32_t value) const {
    return FormatSliderNumber(value - (IsCentred() ? LengthY() / 2 : 0), digitsY, axes);
}

int32_t SliderControl::LowestValue(int32_t length) const { return std::min(minValue, length); }

int32_t SliderControl::WidestNumberX(pf::DeviceContext dc) const {
    return std::max(TextWidth(dc, NumberTextAtX(LowestValue(LengthX()))),
                    TextWidth(dc, NumberTextAtX(LengthX())));
}

int32_t SliderControl::WidestNumberY(pf::DeviceContext dc) const {
    return std::max(TextWidth(dc, NumberTextAtY(LowestValue(LengthY()))),
                    TextWidth(dc, NumberTextAtY(LengthY())));
}

int32_t SliderControl::ExtraDigitWidth(pf::DeviceContext dc, int32_t digits) const {
    if (digits <= 0) return 0;
    const int32_t measured = TextWidth(dc, std::string(size_t(digits), '0'));
    return std::max(0, measured - Px(kNominalDigitWidth * digits));
}

void SliderControl::FitNumbers(pf::DeviceContext canvas) {
    // Only across: the rows of every place are the layout's. The numbers
    // travel with the knob, so both ends of the travel count.
    const pf::Rect& t = track;
    auto reach = [&](int32_t right) { bounds.right = std::max(bounds.right, right); };
    if (style & kSliderPad) return;  // its fixed number box holds both
    if (style & kSliderGroove) {
        if (axes != SliderAxes::Both) return;  // the number box is sized at paint
        const int32_t low = LowestValue(LengthX());
        reach(Px(t.left + low + kGrooveNumberXDx) + TextWidth(canvas, NumberTextAtX(low)));
        reach(Px(t.right + kGrooveNumberXDx) + TextWidth(canvas, NumberTextAtX(LengthX())));
        bounds.left = std::min(bounds.left, Px(t.left + low) - YNumberLead(canvas));
        return;
    }
    if (numberDx == 0 && numberDy == 0) return;  // no number
    if (axes == SliderAxes::Vertical) {
        reach(Px(t.left + numberDx) + WidestNumberY(canvas));
    } else {
        const int32_t low = LowestValue(LengthX());
        reach(Px(t.left + low + numberDx) + TextWidth(canvas, NumberTextAtX(low)));
        reach(Px(t.right + numberDx) + TextWidth(canvas, NumberTextAtX(LengthX())));
    }
}

int32_t SliderControl::YNumberLead(pf::DeviceContext canvas) const {
    return Px(kGrooveNumberYDx + kNominalDigitWidth * digitsY) + ExtraDigitWidth(canvas, digitsY);
}

int32_t SliderControl::GetValueBits() { return axes == SliderAxes::Both ? 16 : 8; }

int32_t SliderControl::GetValue() {
    switch (axes) {
        case SliderAxes::Horizontal: return valueX;
        case SliderAxes::Vertical: return valueY;
        case SliderAxes::Both: break;
    }
    return PackPadValue(valueX, valueY);
}

int32_t SliderControl::GetRange() {
    switch (axes) {
        case SliderAxes::Horizontal: return LengthX();
        case SliderAxes::Vertical: return LengthY();
        case SliderAxes::Both: break;
    }
    return PackPadRange(LengthX(), LengthY());
}

uint32_t SliderControl::GetStyle() { return style; }

void SliderControl::SetValue(int32_t value) {
    switch (axes) {
        case SliderAxes::Horizontal: valueX = value; break;
        case SliderAxes::Vertical: valueY = value; break;
        case SliderAxes::Both:
            valueX = PadValueX(value);
            valueY = PadValueY(value);
            break;
    }
    ClampValues();
}

void SliderControl::ResetToDefault() {
    if (IsCentred()) {
        valueX = LengthX() / 2;
        valueY = LengthY() / 2;
    } else {
        valueX = valueY = 0;
    }
}

void SliderControl::ScaleBy(double factorX, double factorY) {
    scaleX = factorX;
    scaleY = factorY;
    Redraw();
}

void SliderControl::ClampValues() {
    valueX = ClampSliderValue(valueX, minValue, LengthX());
    valueY = ClampSliderValue(valueY, minValue, LengthY());
}

void SliderControl::ApplyPendingScale() {
    // NaN compares false and counts as no factor.
    if (scaleX >= 0.1) {
        exactX *= scaleX;
        valueX = RoundExactPosition(exactX);
    } else {
        exactX = valueX;
    }
    if (scaleY >= 0.1) {
        exactY *= scaleY;
        valueY = RoundExactPosition(exactY);
    } else {
        exactY = valueY;
    }
    scaleX = scaleY = 0;
}

void SliderControl::Paint(pf::DeviceContext dc) {
    ApplyPendingScale();
    ClampValues();
    const int32_t captionX =
        CaptionLeft(host && host->backBuffer ? host->backBuffer : dc, Px(track.left + captionDx), caption);
    const int32_t captionY = Px(track.top - captionDy);
    if (!visible) {
        // Its surroundings, and across as far as its texts reached.
        pf::Rect erase =
            Px(pf::Rect{track.left - 4, track.top + 1 - captionDy, track.right + 5, track.bottom + 6});
        if (captionWidth > 0) {
            erase.left = std::min(erase.left, captionX);
            erase.right = std::max(erase.right, captionX + captionWidth);
        }
        if (numberBox.right != 0) {
            erase.left = std::min(erase.left, numberBox.left);
            erase.right = std::max(erase.right, numberBox.right);
        }
        FillBackground(dc, erase);
        return;
    }
    pf::DeviceContext canvas = host ? host->backBuffer : nullptr;
    if (!canvas) return;

    FitNumbers(canvas);
    FillBackground(canvas, bounds);
    const pf::Point knobCentre = KnobCentre();
    if (style & kSliderPad)
        PaintPad(canvas);
    else if (style & kSliderGroove)
        PaintGroove(canvas);
    else
        PaintRuler(canvas);

    if (knob) knob->DrawKeyed(canvas, knobCentre.x - KnobWidth() / 2, knobCentre.y - KnobHeight() / 2);
    TextAt(canvas, captionX, captionY, caption);
    if (caption[0]) captionWidth = std::max(captionWidth, TextReach(dc, caption));

    BlitRect(dc, canvas, bounds);
    if (numberBox.right != 0) BlitRect(dc, canvas, numberBox);
    // The caption may stand outside the copied rectangles.
    TextAt(dc, captionX, captionY, caption);
}

void SliderControl::Groove(pf::DeviceContext canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    DrawGroove(canvas, Px(x1), Px(y1), Px(x2), Px(y2), Px(1));
}

void SliderControl::Tick(pf::DeviceContext canvas, int32_t x, int32_t y) const {
    for (int32_t py = Px(y); py < Px(y + 1); ++py)
        for (int32_t px = Px(x); px < Px(x + 1); ++px) pf::SetPixelAt(canvas, px, py, kTickColor);
}

void SliderControl::PaintPad(pf::DeviceContext canvas) {
    const int32_t left = track.left, top = track.top;
    const pf::Point k = KnobPlace();
    FillBackground(canvas, numberBox);
    // A frame stretched between the fixed corner and the knob.
    Groove(canvas, left - 25, top - 25, k.x - 50 - (valueX - 25) / 8, top + 19);
    Groove(canvas, left - 25, top - 25, left + 16, k.y - 50 - (valueY - 25) / 6);
    Groove(canvas, left + 25 + (valueX - 25) / 8, k.y - 44, k.x, k.y);
    Groove(canvas, k.x - 41, top + 25 + (valueY - 25) / 6, k.x, k.y);
    TextAt(canvas, Px(left + 18), Px(k.y - 57), NumberTextY());
    TextAt(canvas, Px(k.x - 58), Px(top + 19), NumberTextX());
}

void SliderControl::PaintGroove(pf::DeviceContext canvas) {
    const pf::Rect& t = track;
    const pf::Point k = KnobPlace();
    if (axes == SliderAxes::Both) {
        Groove(canvas, k.x + 1, t.top, k.x + 1, t.bottom);
        Groove(canvas, t.left, k.y, t.right, k.y);
        TextAt(canvas, Px(k.x + kGrooveNumberXDx), Px(k.y - kGrooveNumberXDy), NumberTextX());
        TextAt(canvas, Px(k.x) - YNumberLead(canvas), Px(k.y - kGrooveNumberYDy), NumberTextY());
        return;
    }
    const bool vertical = axes == SliderAxes::Vertical;
    const int32_t length = vertical ? LengthY() : LengthX();
    const int32_t digits = vertical ? digitsY : digitsX;
    // "100" of a plain 100-pixel groove overflows its two digits: room for
    // three, and for whatever the font makes of the widest number.
    const int32_t nominalWidth = (length == 100 && !IsCentred()) ? 18 : kNominalDigitWidth * digits;
    const int32_t widest = vertical ? WidestNumberY(canvas) : WidestNumberX(canvas);
    if (vertical) {
        Groove(canvas, t.left + 1, t.top, t.left + 1, t.bottom);
        if (IsCentred()) {
            Tick(canvas, t.left - 1, t.top + length / 2);
            Tick(canvas, t.left - 1, t.top + length / 2 + 1);
        }
    } else {
        Groove(canvas, t.left, t.top, t.right, t.top);
        if (IsCentred()) {
            Tick(canvas, t.left + length / 2 + 1, t.top - 2);
            Tick(canvas, t.left + length / 2, t.top - 2);
        }
    }
    const int32_t numberX = t.left + numberDx, numberY = t.top - numberDy;
    numberBox = {Px(numberX), Px(numberY + 2), std::max(Px(numberX + nominalWidth + 3), Px(numberX) + widest),
                 Px(numberY + 11)};
    FillBackground(canvas, numberBox);
    TextAt(canvas, Px(numberX), Px(numberY), vertical ? NumberTextY() : NumberTextX());
}

void SliderControl::PaintRuler(pf::DeviceContext canvas) {
    const pf::Point k = KnobPlace();
    if (axes == SliderAxes::Vertical) {
        if (numberDx != 0 || numberDy != 0)
            TextAt(canvas, Px(track.left + numberDx), Px(k.y - numberDy), NumberTextY());
    } else {
        TextAt(canvas, Px(k.x + numberDx), Px(track.top - numberDy), NumberTextX());
    }
}

bool SliderControl::OnMouse(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) {
    const pf::Point pointer = PointerOf(lParam);
    switch (message) {
        case msg::kMouseMove:
            if (dragging && wParam == pf::kLeftButtonFlag) {
                // The pointer's travel in pixels, as values in 100 % units.
                const pf::DisplayScale scale = Scale();
                int32_t x = ClampSliderValue(dragValueX + scale.Unscaled(pointer.x - dragPointerX),
                                             minValue, LengthX());
                int32_t y = ClampSliderValue(dragValueY + scale.Unscaled(pointer.y - dragPointerY),
                                             minValue, LengthY());
                if (x != valueX || y != valueY) {
                    valueX = x;
                    valueY = y;
                    Redraw();
                    ShowHelpText(HelpText::Show);
                    Notify(window);
                    return true;
                }
            } else if (dragging) {
                // Any other button or a modifier key ends the drag.
                dragging = false;
            }
            ShowHelpText(IsOverKnob(lParam) ? HelpText::Show : HelpText::Erase);
            return false;
        case msg::kLeftButtonDown:
            if (IsOverKnob(lParam)) {
                dragging = true;
                dragValueX = valueX;
                dragValueY = valueY;
                dragPointerX = pointer.x;
                dragPointerY = pointer.y;
            }
            return false;  // other controls still see the press
        case msg::kLeftButtonUp:
            dragging = false;
            return false;
        case msg::kLeftButtonDoubleClick:
            if ((style & kSliderNoReset) || !IsOverKnob(lParam)) return false;
            ResetToDefault();
            Redraw();
            Notify(window);
            return true;
        default:
            return false;
    }
}

}  // namespace orlo
