// The value control: a knob dragged along a ruler or groove, or freely inside
// a pad, with its value printed beside it. Every change made with the mouse
// is posted to the dialog; a double-click on the knob resets it.
#pragma once

#include <cstdint>
#include <string>

#include "controls/control.h"
#include "controls/slider_model.h"

namespace orlo {

class SliderControl : public Control {
public:
    static constexpr size_t kCaptionCapacity = 60;

    SliderControl(ControlHost* host, uint32_t knobId, const platform::Rect& track, uint32_t style,
                  uint32_t numberOffset, const char* caption, uint32_t captionOffset,
                  const char* helpText, int32_t commandId);
    ~SliderControl() override;

    bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) override;
    void Paint(platform::DeviceContext dc) override;
    int32_t GetValueBits() override;
    int32_t GetValue() override;
    int32_t GetRange() override;
    uint32_t GetStyle() override;
    void SetValue(int32_t value) override;

    // Centred: the middle of each axis; otherwise 0. No redraw.
    void ResetToDefault();
    // Pending factors applied to the exact positions at the next paint, then
    // redraws; a factor below 0.1 leaves its axis alone. Scalings with no
    // ordinary paint between them compound on the unrounded positions.
    void ScaleBy(double factorX, double factorY);

    // The track and the values are in the layout's 100 % units, whatever
    // the dialog's scale: a value means the same at every scale. What is
    // painted and hit is that times the host's scale.
    int32_t LengthX() const { return track.right - track.left; }
    int32_t LengthY() const { return track.bottom - track.top; }
    bool IsCentred() const { return style & kSliderCentred; }
    // The knob's centre in the window's pixels and whether the pointer is on
    // the knob: the one place painting and the mouse agree on where it is.
    platform::Point KnobCentre() const;
    bool IsOverKnob(intptr_t lParam) const;
    // The number shown for each axis.
    std::string NumberTextX() const;
    std::string NumberTextY() const;

    // Written directly by the dialog (random settings, diagonal flip, spacing
    // limits) before it redraws; the next paint clamps them.
    platform::Rect track;
    int32_t valueX = 0, valueY = 0;
    SkinBitmap* knob = nullptr;
    int32_t minValue = 0;
    double exactX = 0, exactY = 0;
    double scaleX = 0, scaleY = 0;  // 0: no scaling pending
    int32_t digitsX = 0, digitsY = 0;
    int32_t numberDx = 0, numberDy = 0;
    int32_t captionDx = 0, captionDy = 0;
    char caption[kCaptionCapacity] = {};
    // In the window's pixels. Erased, redrawn and copied by each paint; a
    // paint widens it for numbers wider than the layout's 6-pixel digits
    // times the scale.
    platform::Rect bounds;
    platform::Rect numberBox;  // right edge 0: the style has no fixed box
    int32_t captionWidth = 0;  // its pixels' reach as drawn, for erasing it when hidden
    uint32_t style = 0;
    SliderAxes axes = SliderAxes::Horizontal;
    bool dragging = false;
    int32_t dragValueX = 0, dragValueY = 0, dragPointerX = 0, dragPointerY = 0;

private:
    // A 100 % coordinate or rectangle in the window's pixels.
    int32_t Px(int32_t value) const { return Scale().Scaled(value); }
    platform::Rect Px(const platform::Rect& r) const { return Scale().Scaled(r); }
    // The knob's centre in 100 % units.
    platform::Point KnobPlace() const;
    // A groove and a one-pixel tick between 100 % places, at the scale.
    void Groove(platform::DeviceContext canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    void Tick(platform::DeviceContext canvas, int32_t x, int32_t y) const;
    int32_t KnobWidth() const;
    int32_t KnobHeight() const;
    bool HasAxis(SliderAxes axis) const { return int32_t(axes) & int32_t(axis); }
    std::string NumberTextAtX(int32_t value) const;
    std::string NumberTextAtY(int32_t value) const;
    int32_t LowestValue(int32_t length) const;
    // Widths measured in the DC's font: the widest number of an axis, how much
    // wider than 6 pixels each its digits are, and how far left of the knob a
    // two-axis groove starts its vertical number.
    int32_t WidestNumberX(platform::DeviceContext dc) const;
    int32_t WidestNumberY(platform::DeviceContext dc) const;
    int32_t ExtraDigitWidth(platform::DeviceContext dc, int32_t digits) const;
    int32_t YNumberLead(platform::DeviceContext canvas) const;
    // Widens bounds so that every number the slider can show is erased and
    // copied whole.
    void FitNumbers(platform::DeviceContext canvas);
    void ApplyPendingScale();
    void ClampValues();
    void PaintPad(platform::DeviceContext canvas);
    void PaintGroove(platform::DeviceContext canvas);
    void PaintRuler(platform::DeviceContext canvas);
};

}  // namespace orlo
