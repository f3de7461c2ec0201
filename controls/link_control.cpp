#include "controls/link_control.h"

namespace orlo {

namespace pf = platform;
namespace msg = platform::message;

LinkControl::LinkControl(ControlHost* owner, const pf::Rect& position, const char* label,
                         int32_t command, const char* help)
    : Control(owner, help),
      x(position.left),
      y(position.top),
      right(position.left),
      bottom(position.top) {
    CopyText(text, label);
    commandId = command;
}

void LinkControl::Paint(pf::DeviceContext dc) {
    if (!dc) return;
    pf::Font previous = pf::SelectFont(dc, host ? host->DialogFont(true) : pf::DialogFont(true));
    pf::SetTextColor(dc, visited ? kVisitedLinkColor : kLinkColor);
    TextAt(dc, x, y, text);
    pf::SetTextColor(dc, pf::kBlack);
    pf::Size size = pf::MeasureText(dc, text);
    right = x + size.width;
    bottom = y + size.height;
    pf::SelectFont(dc, previous);
}

bool LinkControl::OnMouse(pf::WindowHandle window, uint32_t message, uintptr_t,
                          intptr_t lParam) {
    if (!HitTest(TextArea(), lParam)) {
        if (message == msg::kMouseMove) ShowHelpText(HelpText::Erase);
        return false;
    }
    switch (message) {
        case msg::kMouseMove:
            ShowHelpText(HelpText::Show);
            // Again on every move: the dialog's class cursor would come back.
            if (host) pf::SetCurrentCursor(host->linkCursor);
            return true;
        case msg::kLeftButtonDown:
            // The purple shows from the dialog's next paint on.
            visited = true;
            Notify(window);
            return true;
        default:
            return false;
    }
}

}  // namespace orlo
