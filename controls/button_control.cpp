#include "controls/button_control.h"

#include "controls/skin_bitmap.h"

namespace orlo {

namespace pf = platform;
namespace msg = platform::message;

ButtonControl::ButtonControl(ControlHost* owner, const pf::Rect& position, uint32_t normalId,
                             uint32_t pressedId, int32_t command, const char* help,
                             const char* captionText, const pf::Rect* captionRect)
    : Control(owner, help), x(position.left), y(position.top), bounds(position) {
    CopyText(caption, captionText);
    if (captionRect) {
        captionBox = {x + captionRect->left, y + captionRect->top,
                      x + captionRect->left + captionRect->right,
                      y + captionRect->top + captionRect->bottom};
    }
    if (host) {
        normalSkin = CreateSkin(*host, normalId, ZeroId::MeansNone);
        pressedSkin = CreateSkin(*host, pressedId, ZeroId::MeansNone);
    }
    if (normalSkin) {
        bounds.right = x + normalSkin->width;
        bounds.bottom = y + normalSkin->height;
    }
    // One face for both looks: the pressed look is that face moved one pixel
    // right and down, so the button keeps a pixel of room on both sides.
    if (normalId == pressedId) {
        pressOffset = 1;
        bounds.right += 1;
        bounds.bottom += 1;
    }
    commandId = command;
}

ButtonControl::~ButtonControl() {
    DestroySkin(pressedSkin);
    DestroySkin(normalSkin);
}

bool ButtonControl::IsInside(intptr_t lParam) const {
    pf::Point p = PointerOf(lParam);
    return p.x > x && p.x < x + bounds.Width() && p.y > y && p.y < y + bounds.Height();
}

void ButtonControl::PaintCaption(pf::DeviceContext target) {
    if (caption[0] == '\0' || !host || !host->backBuffer) return;
    FillBackground(host->backBuffer, captionBox);
    TextAt(host->backBuffer, captionBox.left, captionBox.top, caption);
    BlitRect(target, host->backBuffer, captionBox);
}

void ButtonControl::Paint(pf::DeviceContext dc) {
    if (!visible)
        FillBackground(dc, bounds);
    else if (normalSkin)
        normalSkin->DrawKeyed(dc, x, y);
    PaintCaption(dc);
}

void ButtonControl::DrawFace(Face face) {
    if (!normalSkin || !pressedSkin || !host || !host->backBuffer) return;
    pf::DeviceContext canvas = host->backBuffer;
    FillBackground(canvas, bounds);
    if (face == Face::Pressed)
        pressedSkin->DrawKeyed(canvas, x + pressOffset, y + pressOffset);
    else
        normalSkin->DrawKeyed(canvas, x, y);
    const pf::DeviceContext dc = host->DrawingDc();
    BlitRect(dc, canvas, bounds);
    PaintCaption(dc);
}

bool ButtonControl::OnMouse(pf::WindowHandle window, uint32_t message, uintptr_t,
                            intptr_t lParam) {
    switch (message) {
        case msg::kMouseMove:
            if (IsInside(lParam)) {
                ShowHelpText(HelpText::Show);
            } else {
                // Leaving with the button down cancels the press.
                if (pressState == PressState::Pressed) {
                    DrawFace(Face::Released);
                    pressState = PressState::Idle;
                }
                ShowHelpText(HelpText::Erase);
            }
            return false;
        case msg::kLeftButtonDown:
            if (IsInside(lParam)) {
                DrawFace(Face::Pressed);
                pressState = PressState::Pressed;
            }
            return false;
        case msg::kLeftButtonUp:
            // The release position is not tested: a move out already cancelled.
            if (pressState == PressState::Pressed) {
                DrawFace(Face::Released);
                Notify(window);
                pressState = PressState::Clicked;
                return true;
            }
            pressState = PressState::Idle;
            return false;
        default:
            return false;
    }
}

}  // namespace orlo
