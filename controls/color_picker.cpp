#include "controls/color_picker.h"

#include <iterator>

#include "controls/color_swatch_control.h"
#include "controls/skin_bitmap.h"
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

// Valid from the start of Run until it returns.
struct PickerState {
    ColorSwatchControl* swatch = nullptr;
    int32_t choice = kNoPickerChoice;
    pf::WindowHandle window = 0;
};
PickerState g_picker;

uint32_t RowColor(int32_t row, const ColorSwatchControl& swatch) {
    const HostColors host = swatch.CurrentHostColors();
    switch (row) {
        case kSourceForeground: return host.foreground | kOpaque;
        case kSourceBackground: return host.background | kOpaque;
        case kSourceOwn: return (swatch.color.own & kColorBits) | kOpaque;
        default: return 0;  // transparent
    }
}

void PaintPicker(pf::WindowHandle window) {
    g_picker.window = window;
    pf::PaintSession paint = pf::BeginWindowPaint(window);
    const pf::WindowContext owned(window);
    const pf::DeviceContext dc = owned.get();
    if (dc) {
        pf::Font previous = pf::SelectFont(dc, pf::DialogFont(false));
        const ColorSwatchControl* swatch = g_picker.swatch;
        const SkinBitmap* background =
            swatch && swatch->host ? swatch->host->background : nullptr;
        if (background) background->TileFill(dc, paint.update);
        if (swatch) {
            for (int32_t row = 0; row < int32_t(std::size(kRows)); ++row) {
                swatch->DrawSwatch(dc, kRowSquare, RowColor(row, *swatch), kLabelX, kRows[row].y,
                                   kRows[row].label);
            }
        }
        pf::SelectFont(dc, previous);
    }
    pf::EndWindowPaint(window, paint);
}

int32_t PlanesOfOwner() { return g_picker.swatch ? g_picker.swatch->Planes() : 0; }

}  // namespace

int32_t PickerRow(int32_t y, int32_t planes) {
    const int32_t row = (y - kRowOrigin) / kRowPitch;
    if (row < 0) return 0;
    if (row == kSourceTransparent && planes != 4) return kNoPickerChoice;
    return row;
}

int32_t ColorPicker::Run(ColorSwatchControl& swatch, pf::WindowHandle owner, pf::Point anchor) {
    g_picker = PickerState{&swatch, kNoPickerChoice, 0};
    void* instance = swatch.host ? swatch.host->instance : nullptr;
    pf::RunModalPopup(instance, owner, &ColorPicker::Procedure, pf::PackPoint(anchor.x, anchor.y));
    const int32_t choice = g_picker.choice;
    g_picker = PickerState{};
    return choice;
}

pf::WindowHandle ColorPicker::OpenWindow() { return g_picker.window; }

void ColorPicker::Cancel() {
    if (g_picker.window)
        pf::SendWindowMessage(g_picker.window, pf::message::kCommand, pf::kCancelCommand, 0);
}

intptr_t ColorPicker::Procedure(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                                intptr_t lParam) {
    switch (message) {
        case pf::message::kInitDialog: {
            // The anchor travels as two 16-bit halves, signed: a monitor left
            // of or above the primary one has negative screen coordinates.
            const auto bits = uint32_t(uintptr_t(lParam));
            const int32_t x = int16_t(uint16_t(bits & 0xFFFF));
            const int32_t y = int16_t(uint16_t(bits >> 16));
            pf::PlaceWindow(window, x - kPickerSize, y - kPickerSize, kPickerSize, kPickerSize);
            g_picker.choice = kNoPickerChoice;
            return 0;
        }
        case pf::message::kPaint:
            PaintPicker(window);
            return 0;
        case pf::message::kLeftButtonUp: {
            // A release above the pop-up (negative y) counts as the top row.
            const int32_t y = int16_t(uint16_t(uint32_t(uintptr_t(lParam)) >> 16));
            g_picker.choice = PickerRow(y, PlanesOfOwner());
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
