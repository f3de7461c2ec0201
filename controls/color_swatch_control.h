// A colour setting of the filter as a small framed square. A left click opens
// the ColorPicker; the value says where the colour comes from (its source) as
// well as the colour itself, so a setting that follows the host's foreground
// or background colour still carries a colour.
//
// Value: bits 0..23 the colour (red lowest, as a Windows colour), bits 24..25
// the source.
#pragma once

#include <cstdint>

#include "controls/control.h"
#include "controls/offset_word.h"
#include "platform/graphics.h"
#include "platform/windows.h"

namespace orlo {

// Where a swatch's colour comes from. The picker's rows use the same numbers.
enum ColorSource : int32_t {
    kSourceForeground = 0,   // the host's foreground colour
    kSourceBackground = 1,   // the host's background colour
    kSourceOwn = 2,          // a colour of the swatch's own
    kSourceTransparent = 3,  // offered only for images with 4 planes
};

// Colours as the swatch keeps them: a Windows colour in the low 24 bits and
// 0xFF (opaque) or 0 (transparent) in the top byte.
inline constexpr uint32_t kOpaque = 0xFF000000;
inline constexpr uint32_t kColorBits = 0x00FFFFFF;
inline constexpr uint32_t kInitialSwatchColor = 0xFFCBD9E3;

// What the host offers at the moment of asking.
struct HostColors {
    uint32_t foreground = 0;  // the filter record's four colour bytes
    uint32_t background = 0;
    int32_t planes = 0;
};

// The swatch's colour model, apart from its look.
struct SwatchColor {
    uint32_t shown = kInitialSwatchColor;  // what the square shows
    int32_t source = kSourceOwn;
    uint32_t own = kInitialSwatchColor;    // the colour of source 2
    // A value asked for transparency on a picture without a transparency
    // plane: the swatch works as its own colour (source 2) there, but its
    // value keeps source 3 until another colour is chosen, so that the
    // settings stored after the run still hold the user's choice for the next
    // picture that has transparency.
    bool keepsTransparent = false;

    int32_t Value() const;
    // Takes own colour and source from the value, then applies the source
    // against the host's current colours.
    void SetValue(int32_t value, const HostColors& host);
    // The one place where the shown colour is derived. Choice 3 on an image
    // without exactly 4 planes counts as 2 (and is kept in the value);
    // choices outside 0..3 change nothing and return false.
    bool ApplySource(int32_t choice, const HostColors& host);
};

// The checkerboard of a transparent swatch: 4-pixel squares.
inline constexpr platform::Color kCheckerLight = 0xFFFFFF;
inline constexpr platform::Color kCheckerDark = 0xC0C0C0;
inline constexpr platform::Color CheckerColor(int32_t row, int32_t column) {
    return (((row >> 2) ^ (column >> 2)) & 1) ? kCheckerLight : kCheckerDark;
}

// Where the picker opens: its lower-right corner one pixel up and left of the
// square's top-left corner; for a square less than the picker's height below
// the client top, to the left with its top edge level with the square's bottom.
// In screen coordinates, from the client area's origin on the screen.
inline constexpr int32_t kPickerSize = 104;
// The square is in the dialog's pixels, drawn at `scale`; so is the pop-up.
platform::Point PickerAnchor(platform::Point clientOrigin, const platform::Rect& square,
                             platform::DisplayScale scale = platform::DisplayScale());

class ColorSwatchControl : public Control {
public:
    static constexpr size_t kCaptionCapacity = 40;  // characters, terminator included

    // A part of the dialog background to erase with the swatch when it is
    // hidden, relative to the square's top-left corner; width 0 means none.
    // Hiding widens it to the caption's measured width where the font draws
    // the caption wider.
    struct EraseBox {
        int32_t dx = 0, dy = 0, width = 0, height = 0;
    };

    ColorSwatchControl(ControlHost* host, const platform::Rect& square, int32_t commandId,
                       const char* helpText);
    // With a caption at the offset word's place relative to the square.
    ColorSwatchControl(ControlHost* host, const platform::Rect& square, uint32_t captionOffset,
                       const char* caption, int32_t commandId, const char* helpText);

    bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) override;
    void Paint(platform::DeviceContext dc) override;
    int32_t GetValue() override;
    // No redraw: the caller redraws.
    void SetValue(int32_t value) override;

    // Applies a source (or a picker choice) with the host's colours of this
    // moment; true when it was applied.
    bool ApplySource(int32_t choice);
    // The square of `rect` moved by (dx, dy) in `color`, framed by the bevel,
    // with `label` (when given) at (dx, dy). A transparent colour shows the
    // checkerboard on a 4-plane image and "NA" otherwise.
    void DrawSwatch(platform::DeviceContext dc, const platform::Rect& rect, uint32_t color,
                    int32_t dx, int32_t dy, const char* label) const;

    HostColors CurrentHostColors() const;
    int32_t Planes() const;

    SwatchColor color;
    EraseBox captionErase;
    TextOffset captionOffset;
    char caption[kCaptionCapacity] = {};
    int32_t captionWidth = 0;  // its pixels' reach as drawn, for erasing it when hidden
    platform::Rect square;

private:
    void PickColor(platform::WindowHandle window);
};

}  // namespace orlo
