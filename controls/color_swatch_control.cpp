#include "controls/color_swatch_control.h"

#include <algorithm>

#include "controls/bevel.h"
#include "controls/color_picker.h"
#include "controls/host_services.h"

namespace orlo {

namespace pf = platform;

namespace {

bool IsOpaque(uint32_t color) { return (color & kOpaque) != 0; }

// "NA" (no transparency on this picture) as pixels rather than in the dialog
// font: the font's letters are wider than the square on some systems, and
// then ran over its frame; these fit it and look the same on every one.
constexpr int32_t kNaWidth = 9, kNaHeight = 5;
constexpr const char* kNaRows[kNaHeight] = {
    "#..#..##.",
    "##.#.#..#",
    "#.##.####",
    "#..#.#..#",
    "#..#.#..#",
};
constexpr int32_t kNaSquare = 13;  // the side the letters' size is drawn for

void DrawNotAvailable(pf::DeviceContext dc, int32_t left, int32_t top, int32_t width, int32_t height) {
    // Whole pixels grow with the square (the dialog's scale), centred in it.
    const int32_t size = std::max(1, std::min(width, height) / kNaSquare);
    const int32_t x0 = left + (width - kNaWidth * size) / 2;
    const int32_t y0 = top + (height - kNaHeight * size) / 2;
    for (int32_t row = 0; row < kNaHeight * size; ++row)
        for (int32_t column = 0; column < kNaWidth * size; ++column)
            if (kNaRows[row / size][column / size] == '#') pf::SetPixelAt(dc, x0 + column, y0 + row, pf::kBlack);
}

}  // namespace

int32_t SwatchColor::Value() const {
    const int32_t valueSource = keepsTransparent ? kSourceTransparent : source;
    return int32_t((uint32_t(valueSource) << 24) | (shown & kColorBits));
}

void SwatchColor::SetValue(int32_t value, const HostColors& host) {
    own = uint32_t(value) & kColorBits;
    source = int32_t((uint32_t(value) >> 24) & 3);
    shown = (shown & kColorBits) | (source == kSourceTransparent ? 0 : kOpaque);
    ApplySource(source, host);
}

bool SwatchColor::ApplySource(int32_t choice, const HostColors& host) {
    const bool transparentWithoutPlane = choice == kSourceTransparent && host.planes != 4;
    if (transparentWithoutPlane) choice = kSourceOwn;
    switch (choice) {
        case kSourceForeground:
            shown = host.foreground | kOpaque;
            break;
        case kSourceBackground:
            shown = host.background | kOpaque;
            break;
        case kSourceOwn:
            shown = (own & kColorBits) | kOpaque;
            break;
        case kSourceTransparent:
            shown &= kColorBits;
            break;
        default:
            return false;
    }
    source = choice;
    keepsTransparent = transparentWithoutPlane;
    return true;
}

pf::Point PickerAnchor(pf::Point origin, const pf::Rect& square, pf::DisplayScale scale) {
    const int32_t size = scale.Scaled(kPickerSize);
    if (square.top >= size) return {origin.x + square.left - 1, origin.y + square.top - 1};
    return {origin.x + square.left - 1, origin.y + square.bottom + size};
}

ColorSwatchControl::ColorSwatchControl(ControlHost* owner, const pf::Rect& where, int32_t command,
                                       const char* help)
    : Control(owner, help), square(where) {
    commandId = command;
}

ColorSwatchControl::ColorSwatchControl(ControlHost* owner, const pf::Rect& where,
                                       uint32_t offsetWord, const char* text, int32_t command,
                                       const char* help)
    : ColorSwatchControl(owner, where, command, help) {
    captionOffset = DecodeOffsetWord(offsetWord);
    CopyText(caption, text);
}

int32_t ColorSwatchControl::Planes() const {
    return host && host->services ? host->services->Planes() : 0;
}

HostColors ColorSwatchControl::CurrentHostColors() const {
    HostColors colors;
    colors.planes = Planes();
    // Without a host record there are no host colours to follow: black.
    const std::optional<HostColorPair> pair =
        host && host->services ? host->services->Colors() : std::nullopt;
    if (pair) {
        colors.foreground = pair->foreground;
        colors.background = pair->background;
    }
    return colors;
}

int32_t ColorSwatchControl::GetValue() { return color.Value(); }

void ColorSwatchControl::SetValue(int32_t value) { color.SetValue(value, CurrentHostColors()); }

bool ColorSwatchControl::ApplySource(int32_t choice) {
    return color.ApplySource(choice, CurrentHostColors());
}

void ColorSwatchControl::DrawSwatch(pf::DeviceContext dc, const pf::Rect& rect, uint32_t c,
                                    int32_t dx, int32_t dy, const char* label) const {
    if (!dc) return;
    if (label) TextAt(dc, dx, dy, label);
    const int32_t left = rect.left + dx;
    const int32_t top = rect.top + dy;
    if (Planes() > 3 || IsOpaque(c)) {
        for (int32_t i = 0; i < rect.Height(); ++i) {
            for (int32_t j = 0; j < rect.Width(); ++j) {
                const pf::Color pixel = IsOpaque(c) ? (c & kColorBits) : CheckerColor(i, j);
                pf::SetPixelAt(dc, left + j, top + i, pixel);
            }
        }
    } else {
        DrawNotAvailable(dc, left, top, rect.Width(), rect.Height());
    }
    DrawBevelFrame(dc, {left, top, rect.right + dx, rect.bottom + dy}, Scale());
}

void ColorSwatchControl::Paint(pf::DeviceContext dc) {
    const int32_t captionX = CaptionLeft(dc, square.left + captionOffset.dx, caption);
    const int32_t captionY = square.top - captionOffset.dy;
    if (visible) {
        DrawSwatch(dc, square, color.shown, 0, 0, nullptr);
        if (caption[0]) {
            TextAt(dc, captionX, captionY, caption);
            captionWidth = std::max(captionWidth, TextReach(dc, caption));
        }
        return;
    }
    // The bevel lies in the two pixels around the square.
    FillBackground(dc, {square.left - 2, square.top - 2, square.right + 2, square.bottom + 2});
    if (captionErase.width != 0) {
        const int32_t left = square.left + captionErase.dx;
        const int32_t top = square.top + captionErase.dy;
        pf::Rect erase{left, top, left + captionErase.width, top + captionErase.height};
        if (captionWidth > 0) {
            erase.left = std::min(erase.left, captionX);
            erase.right = std::max(erase.right, captionX + captionWidth);
        }
        FillBackground(dc, erase);
    }
}

bool ColorSwatchControl::OnMouse(pf::WindowHandle window, uint32_t message, uintptr_t,
                                 intptr_t lParam) {
    const bool inside = HitTest(square, lParam);
    if (!inside) {
        if (message == pf::message::kMouseMove) ShowHelpText(HelpText::Erase);
        return false;
    }
    switch (message) {
        case pf::message::kMouseMove:
            ShowHelpText(HelpText::Show);
            return true;
        case pf::message::kLeftButtonDown:
            PickColor(window);
            return true;
        default:
            return false;
    }
}

void ColorSwatchControl::PickColor(pf::WindowHandle window) {
    const pf::Point anchor =
        PickerAnchor(pf::ClientOriginOnScreen(window), square, Scale());
    int32_t choice = ColorPicker::Run(*this, window, anchor);
    if (choice == kSourceOwn) {
        std::optional<uint32_t> picked;
        if (host && host->services) picked = host->services->PickColor(color.own);
        if (picked) {
            color.own = *picked;
        } else {
            choice = kNoPickerChoice;
        }
    }
    // Also when nothing was chosen: the dialog finds the settings unchanged.
    Notify(window);
    if (ApplySource(choice)) Redraw();
}

}  // namespace orlo
