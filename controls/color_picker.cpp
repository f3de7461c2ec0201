#include "controls/color_picker.h"

#include <iterator>

#include "controls/color_swatch_control.h"
#include "controls/skin_bitmap.h"
#include "platform/dialogs.h"
#include "platform/scoped_graphics.h"

namespace orlo {

namespace pf = platform;

namespace {

// Rows of the pop-up: a label at (5, y) and the swatch square at (75, y) to
// (91, y + 16). A click chooses the row at (y - kRowOrigin) / kRowPitch.
struct PickerRowLook {
    const char* label;
    int32_t y;
};
constexpr PickerRowLook kRows[] = {
    {"Foreground", 8},
    {"Background", 30},
    {"Picker", 52},
    {"Transparent", 74},
};
constexpr pf::Rect kRowSquare{70, 0, 86, 16};  // drawn moved by (kLabelX, y)
constexpr int32_t kLabelX = 5;
constexpr int32_t kRowOrigin = 6;
constexpr int32_t kRowPitch = 22;

uint32_t RowColor(int32_t row, const ColorSwatchControl& swatch) {
    const HostColors host = swatch.CurrentHostColors();
    switch (row) {
        case kSourceForeground: return host.foreground | kOpaque;
        case kSourceBackground: return host.background | kOpaque;
        case kSourceOwn: return (swatch.color.own & kColorBits) | kOpaque;
        default: return 0;  // transparent
    }
}

}  // namespace

int32_t PickerRow(int32_t y, int32_t planes) {
    const int32_t row = (y - kRowOrigin) / kRowPitch;
    if (row < 0) return 0;
    if (row == kSourceTransparent && planes != 4) return kNoPickerChoice;
    return row;
}

int32_t ColorPicker::Run(ColorSwatchControl& swatch, pf::WindowHandle owner, pf::Point anchor) {
    ColorPicker picker(swatch);
    ControlHost* host = swatch.host;
    ColorPicker* outer = host ? host->openPicker : nullptr;
    if (host) host->openPicker = &picker;
    void* instance = host ? host->instance : nullptr;
    // Drawn at the monitor's scale, as its dialog is.
    pf::RunModalPopup(instance, owner, &ColorPicker::Procedure, pf::PackPoint(anchor.x, anchor.y),
                      &picker, pf::DpiDrawing::AtMonitorScale);
    if (host) host->openPicker = outer;
    return picker.choice_;
}

pf::DisplayScale ColorPicker::Scale() const {
    return swatch_.Scale();
}

pf::WindowHandle ColorPicker::OpenWindow(const ControlHost& host) {
    return host.openPicker ? host.openPicker->window_ : 0;
}

void ColorPicker::Cancel(const ControlHost& host) {
    if (host.openPicker) host.openPicker->Cancel();
}

void ColorPicker::Cancel() const {
    if (window_) pf::SendWindowMessage(window_, pf::message::kCommand, pf::kCancelCommand, 0);
}

void ColorPicker::Paint(pf::WindowHandle window) {
    window_ = window;
    const pf::WindowPaint paint(window);
    const pf::WindowContext owned(window);
    const pf::DeviceContext dc = owned.get();
    if (dc) {
        const pf::DisplayScale scale = Scale();
        pf::Font previous = pf::SelectFont(dc, pf::DialogFont(false, scale.Dpi()));
        const SkinBitmap* background = swatch_.host ? swatch_.host->background : nullptr;
        if (background) background->TileFill(dc, paint.update());
        for (int32_t row = 0; row < int32_t(std::size(kRows)); ++row) {
            swatch_.DrawSwatch(dc, scale.Scaled(kRowSquare), RowColor(row, swatch_), scale.Scaled(kLabelX),
                               scale.Scaled(kRows[row].y), kRows[row].label);
        }
        pf::SelectFont(dc, previous);
    }
}

intptr_t ColorPicker::Procedure(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
    auto* picker = static_cast<ColorPicker*>(pf::ProcedureData(window));
    return picker ? picker->Handle(window, message, wParam, lParam) : 0;
}

intptr_t ColorPicker::Handle(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam) {
    switch (message) {
        case pf::message::kInitDialog: {
            // The anchor travels as two 16-bit halves, signed: a monitor left
            // of or above the primary one has negative screen coordinates.
            const auto bits = uint32_t(uintptr_t(lParam));
            const int32_t x = int16_t(uint16_t(bits & 0xFFFF));
            const int32_t y = int16_t(uint16_t(bits >> 16));
            const int32_t size = Scale().Scaled(kPickerSize);
            pf::PlaceWindow(window, x - size, y - size, size, size);
            choice_ = kNoPickerChoice;
            return 0;
        }
        case pf::message::kPaint:
            Paint(window);
            return 0;
        case pf::message::kLeftButtonUp: {
            // A release above the pop-up (negative y) counts as the top row.
            const int32_t y = int16_t(uint16_t(uint32_t(uintptr_t(lParam)) >> 16));
            choice_ = PickerRow(Scale().Unscaled(y), swatch_.Planes());
            pf::SendWindowMessage(window, pf::message::kCommand, pf::kCancelCommand, 0);
            return 0;
        }
        case pf::message::kRightButtonDown:
            pf::SendWindowMessage(window, pf::message::kCommand, pf::kCancelCommand, 0);
            return 0;
        case pf::message::kCommand:
            // Every way out goes through cancel; the outcome is the choice.
            if ((wParam & 0xFFFF) != pf::kCancelCommand) return 0;
            pf::EndPopup(window, intptr_t(wParam));
            return 1;
        default:
            return 0;
    }
}

}  // namespace orlo
