#include "controls/selector_control.h"

#include <algorithm>

#include "controls/offset_word.h"
#include "controls/skin_bitmap.h"

namespace orlo {

namespace pf = platform;
namespace msg = platform::message;

int32_t SelectorFrames::Stepped(int32_t v, Step step) const {
    int64_t next = int64_t(v) + int32_t(step);
    if (next > lastFrame) next = first;
    if (next < 0) next = lastFrame;
    return int32_t(next);
}

int32_t SelectorFrames::FromValue(int32_t v) const {
    // 64 bits: the settings codec may hand over any 32-bit number.
    int64_t frame = int64_t(v) + first;
    if (v < 0) frame = first;
    if (frame > lastFrame) frame = lastFrame;
    return int32_t(frame);
}

SelectorControl::SelectorControl(ControlHost* owner, const pf::Rect& area, uint32_t stripId,
                                 uint32_t captionOffset, const char* captionText,
                                 int32_t firstValue, int32_t negatedLastFrame, const char* help,
                                 int32_t command)
    : Control(owner, help) {
    if (host) strip = CreateSkin(*host, stripId, ZeroId::LoadBlank, SkinLayout::Frames);
    const int32_t side = FrameSide();
    square = {area.left, area.top, area.left + side, area.top + side};
    eraseArea = {area.left, area.top, area.left + area.right, area.top + area.bottom};
    frames.first = value = firstValue;
    frames.lastFrame = negatedLastFrame == INT32_MIN ? INT32_MAX : -negatedLastFrame;
    TextOffset offset = DecodeOffsetWord(captionOffset);
    captionDx = offset.dx;
    captionDy = offset.dy;
    CopyText(caption, captionText);
    commandId = command;
}

SelectorControl::~SelectorControl() { DestroySkin(strip); }

int32_t SelectorControl::FrameSide() const { return strip ? strip->height : 0; }

int32_t SelectorControl::GetValue() { return value - frames.first; }

void SelectorControl::SetValue(int32_t v) { value = frames.FromValue(v); }

void SelectorControl::Paint(pf::DeviceContext dc) {
    const int32_t captionX = CaptionLeft(dc, square.left + captionDx, caption);
    if (!visible) {
        pf::Rect erase = eraseArea;
        if (captionWidth > 0) {
            erase.left = std::min(erase.left, captionX);
            erase.right = std::max(erase.right, captionX + captionWidth);
        }
        FillBackground(dc, erase);
        return;
    }
    if (!strip || !dc) return;
    const int32_t side = FrameSide();
    // A frame beyond the strip leaves the square blank, caption included.
    const int64_t frameLeft = int64_t(value) * side;
    if (value < 0 || frameLeft + side > strip->width) return;
    // Copied pixel by pixel without a key: the frames are opaque squares.
    for (int32_t i = 0; i < side; ++i) {
        for (int32_t j = 0; j < side; ++j) {
            pf::Color color =
                strip->dc ? pf::GetPixelAt(strip->dc, int32_t(frameLeft) + i, j) : pf::kBlack;
            if (color == pf::kInvalidColor) color = pf::kBlack;
            pf::SetPixelAt(dc, square.left + i, square.top + j, color);
        }
    }
    TextAt(dc, captionX, square.top - captionDy, caption);
    if (caption[0]) captionWidth = std::max(captionWidth, TextReach(dc, caption));
}

void SelectorControl::StepAndRepaint(Step step) {
    value = frames.Stepped(value, step);
    if (const pf::DeviceContext dc = host ? host->DrawingDc() : nullptr) Paint(dc);
}

bool SelectorControl::OnMouse(pf::WindowHandle window, uint32_t message, uintptr_t,
                              intptr_t lParam) {
    // Inclusive on both ends, so the square senses side + 1 pixels each way.
    if (!HitTest(square, lParam)) {
        if (message == msg::kMouseMove) ShowHelpText(HelpText::Erase);
        // Leaving while pressed takes the press back, without a notification.
        if (SelectorFrames::IsPressedFrame(value)) {
            --value;
            if (const pf::DeviceContext dc = host ? host->DrawingDc() : nullptr) Paint(dc);
        }
        return false;
    }
    switch (message) {
        case msg::kMouseMove:
            ShowHelpText(HelpText::Show);
            return false;
        case msg::kLeftButtonDown:
            StepAndRepaint(Step::Forward);
            return true;
        case msg::kRightButtonDown:
            StepAndRepaint(Step::Back);
            return true;
        case msg::kLeftButtonUp:
        case msg::kRightButtonUp:
            if (!SelectorFrames::IsPressedFrame(value)) return false;
            StepAndRepaint(message == msg::kLeftButtonUp ? Step::Forward : Step::Back);
            Notify(window);
            return true;
        default:
            return false;
    }
}

}  // namespace orlo
