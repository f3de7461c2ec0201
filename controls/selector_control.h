// The multi-state selector: a small square that steps through a few options
// on clicks (left forward, right back, cyclically). Each option has a normal
// and a pressed frame in one bitmap strip; the square shows the pressed frame
// while the button is held and commits the choice, posting it, on release.
#pragma once

#include <cstdint>

#include "controls/control.h"

namespace orlo {

// The step that a press or release takes, before wrapping.
enum class Step : int32_t { Back = -1, Forward = 1 };

// Frame arithmetic of a strip with frames first..lastFrame: option k shows
// frame 2k at rest and 2k + 1 while pressed.
struct SelectorFrames {
    int32_t first = 0;
    int32_t lastFrame = 0;
    // One step, wrapping past lastFrame to first and below 0 to lastFrame.
    int32_t Stepped(int32_t value, Step step) const;
    // SetValue's rule: first + v, kept inside [first, lastFrame].
    int32_t FromValue(int32_t v) const;
    static bool IsPressedFrame(int32_t value) { return value % 2 != 0; }
};

class SelectorControl : public Control {
public:
    static constexpr size_t kCaptionCapacity = 40;

    // area is (x, y, width, height): the square sits at its top-left corner and
    // the whole area, caption included, is what hiding erases, widened to the
    // caption's measured width where the font draws it wider. The last frame
    // comes negated (-7, -5, -3 for four, three and two options).
    SelectorControl(ControlHost* host, const platform::Rect& area, uint32_t stripId,
                    uint32_t captionOffset, const char* caption, int32_t firstValue,
                    int32_t negatedLastFrame, const char* helpText, int32_t commandId);
    ~SelectorControl() override;

    bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) override;
    void Paint(platform::DeviceContext dc) override;
    int32_t GetValue() override;
    void SetValue(int32_t value) override;

    // The side of the square frames: the strip's height.
    int32_t FrameSide() const;

    int32_t value = 0;       // frame shown; even when committed
    platform::Rect square;   // drawing position and sensitive area
    platform::Rect eraseArea;
    SkinBitmap* strip = nullptr;
    SelectorFrames frames;
    int32_t captionDx = 0, captionDy = 0;
    char caption[kCaptionCapacity] = {};
    int32_t captionWidth = 0;  // its pixels' reach as drawn, for erasing it when hidden

private:
    void StepAndRepaint(Step step);
};

}  // namespace orlo
