#include "controls/control.h"

#include <algorithm>
#include <cstring>

#include "controls/skin_bitmap.h"
#include "platform/scoped_graphics.h"

namespace orlo {

namespace pf = platform;

bool ControlHost::Register(Control* control) {
    if (controlCount < 0 || controlCount >= kCapacity) return false;
    controls[size_t(controlCount)] = control;
    ++controlCount;
    return true;
}

pf::DeviceContext ControlHost::DrawingDc() const {
    if (currentDc || !mouseWindow) return currentDc;
    if (!mouseDc) {
        mouseDc.emplace(mouseWindow);
        pf::SelectFont(mouseDc->get(), DialogFont(false));
    }
    return mouseDc->get();
}

void CopyText(char* field, size_t capacity, const char* text) {
    if (capacity == 0) return;
    size_t length = text ? strnlen(text, capacity - 1) : 0;
    if (length) std::memcpy(field, text, length);
    field[length] = '\0';
}

Control::Control(ControlHost* owner, const char* help) : host(owner) {
    CopyText(helpText, help);
    if (host) registered_ = host->Register(this);
}

Control::~Control() = default;

int32_t Control::GetValueBits() { return 0; }
int32_t Control::GetValue() { return 0; }
int32_t Control::GetRange() { return 0; }
uint32_t Control::GetStyle() { return 0; }
void Control::SetValue(int32_t) {}

bool Control::Redraw() {
    if (hiddenPainted) return true;
    if (const pf::DeviceContext dc = host ? host->DrawingDc() : nullptr) {
        Paint(dc);
    } else if (host) {
        // Outside a paint or a mouse message: borrow the window's own DC,
        // set up as the dialog's paint would have it (text is always drawn
        // with a transparent background).
        const pf::WindowContext owned(host->window);
        if (const pf::DeviceContext dc = owned.get()) {
            pf::Font previous = pf::SelectFont(dc, host->DialogFont(false));
            Paint(dc);
            pf::SelectFont(dc, previous);
        }
    }
    if (!visible) hiddenPainted = true;
    return visible;
}

void Control::SetShown(Visibility visibility) {
    if (visibility == Visibility::Shown) {
        hiddenPainted = false;
        visible = enabled = true;
    } else {
        visible = enabled = false;
    }
    Redraw();
}

void Control::ShowHelpText(HelpText show) {
    bool wanted = show == HelpText::Show;
    if (wanted == helpShown || helpText[0] == '\0' || !host) return;
    const pf::Rect& area = host->helpArea;
    if (host->backBuffer) {
        FillBackground(host->backBuffer, area);
        if (wanted) TextAt(host->backBuffer, area.left, area.top, helpText);
        if (const pf::DeviceContext dc = host->DrawingDc()) BlitRect(dc, host->backBuffer, area);
    }
    helpShown = wanted;
}

void Control::FillBackground(pf::DeviceContext dc, const pf::Rect& rect) const {
    if (host && host->background && dc) host->background->TileFill(dc, rect);
}

void Control::Notify(pf::WindowHandle window) const {
    if (commandId != 0)
        pf::PostWindowMessage(window, kControlNotifyMessage, uintptr_t(uint32_t(commandId)), 0);
}

pf::Point Control::PointerOf(intptr_t lParam) {
    auto bits = uint32_t(uintptr_t(lParam));
    return {int32_t(bits & 0xFFFF), int32_t(bits >> 16)};
}

bool Control::HitTest(int32_t left, int32_t top, int32_t right, int32_t bottom, intptr_t lParam) {
    pf::Point p = PointerOf(lParam);
    return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
}

bool Control::HitTest(const pf::Rect& rect, intptr_t lParam) {
    return HitTest(rect.left, rect.top, rect.right, rect.bottom, lParam);
}

void Control::TextAt(pf::DeviceContext dc, int32_t x, int32_t y, std::string_view text) {
    if (dc) pf::DrawText(dc, x, y, text);
}

int32_t Control::TextReach(pf::DeviceContext dc, std::string_view text) {
    constexpr int32_t kGlyphOverhang = 2;
    const int32_t width = dc ? pf::MeasureText(dc, text).width : 0;
    return width > 0 ? width + kGlyphOverhang : 0;
}

int32_t Control::CaptionLeft(pf::DeviceContext dc, int32_t x, std::string_view text) const {
    if (!host || text.empty()) return x;
    // The window's size now: the dialog may be placed and sized after its
    // controls are made.
    const int32_t clientWidth = host->window ? pf::ClientSize(host->window).width : host->clientSize.width;
    const int32_t reach = TextReach(dc, text);
    if (clientWidth <= 0 || x + reach <= clientWidth) return x;
    return std::max(0, clientWidth - reach);
}

void Control::BlitRect(pf::DeviceContext target, pf::DeviceContext source, const pf::Rect& rect) {
    if (!target || !source || rect.Width() <= 0 || rect.Height() <= 0) return;
    pf::CopyBlock(target, rect.left, rect.top, rect.Width(), rect.Height(), source, rect.left,
                  rect.top);
}

std::array<uint8_t, Control::kPopupTemplateSize> Control::MakePopupTemplate() {
    // The header's style double word, little-endian; extended style, item
    // count, position, size and the three empty strings stay zero.
    std::array<uint8_t, kPopupTemplateSize> bytes{};
    for (size_t i = 0; i < 4; ++i) bytes[i] = uint8_t(kPopupTemplateStyle >> (8 * i));
    return bytes;
}

}  // namespace orlo
