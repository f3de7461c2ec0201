// The push button: a bitmap face on the dialog background with a pressed
// look, a help text and an optional caption. A press and release without
// leaving the button posts its command id. Without faces it is an invisible
// hover zone that only shows its help text.
#pragma once

#include <cstdint>

#include "controls/control.h"

namespace orlo {

// 0 idle, 1 pressed (the left button went down inside), 3 clicked.
enum class PressState : int32_t { Idle = 0, Pressed = 1, Clicked = 3 };
enum class Face { Released, Pressed };

class ButtonControl : public Control {
public:
    static constexpr size_t kCaptionCapacity = 60;

    // captionRect, when given, is (dx, dy, width, height) from the position's
    // top-left corner.
    ButtonControl(ControlHost* host, const platform::Rect& position, uint32_t normalId,
                  uint32_t pressedId, int32_t commandId, const char* helpText,
                  const char* caption = nullptr, const platform::Rect* captionRect = nullptr);
    ~ButtonControl() override;

    bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) override;
    void Paint(platform::DeviceContext dc) override;

    // Shows a face at once through the back buffer (only with both skins).
    void DrawFace(Face face);
    // Strict on all four sides: the outermost row and column do not count.
    bool IsInside(intptr_t lParam) const;

    SkinBitmap* normalSkin = nullptr;
    SkinBitmap* pressedSkin = nullptr;
    PressState pressState = PressState::Idle;
    int32_t x = 0, y = 0;
    platform::Rect bounds;  // erased and copied to the screen
    char caption[kCaptionCapacity] = {};
    platform::Rect captionBox;
    int32_t pressOffset = 0;  // 1 when one face serves both looks

private:
    void PaintCaption(platform::DeviceContext target);
};

}  // namespace orlo
