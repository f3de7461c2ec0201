// A line of underlined text that behaves like a hyperlink: blue until
// clicked, purple afterwards, a hand cursor over it. A press posts at once.
#pragma once

#include <cstdint>

#include "controls/control.h"

namespace orlo {

inline constexpr platform::Color kLinkColor = platform::Rgb(0, 0, 255);
inline constexpr platform::Color kVisitedLinkColor = platform::Rgb(128, 0, 128);

class LinkControl : public Control {
public:
    static constexpr size_t kTextCapacity = 60;

    // Only the position's left and top are used.
    LinkControl(ControlHost* host, const platform::Rect& position, const char* text,
                int32_t commandId, const char* helpText);

    bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) override;
    // Paints whether or not the link is visible, and never erases.
    void Paint(platform::DeviceContext dc) override;

    // The sensitive area: the single point (x, y) until the first paint
    // measures the text.
    platform::Rect TextArea() const { return {x, y, right, bottom}; }

    bool visited = false;
    int32_t x = 0, y = 0;
    int32_t right = 0, bottom = 0;
    char text[kTextCapacity] = {};
};

}  // namespace orlo
