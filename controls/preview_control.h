// The large picture of the main dialog: a reduced copy of the host's image at
// the host's sample width, the render driver's result in a buffer of its own,
// converted once per render for the screen (16-bit samples to bytes first)
// and shown inside the bevel; and the time the last preview
// render took, in the performance meter box.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "controls/control.h"
#include "controls/preview_zoom.h"
#include "platform/graphics.h"
#include "platform/scoped_graphics.h"
#include "platform/windows.h"

namespace orlo {

// The meter's text for a render that took `elapsed` milliseconds: four
// digits and a blank, counting modulo 16384 ms ("0056 " for 56 ms).
std::string MeterText(uint32_t elapsed);

// The pane's size for an area of `length` pixels: a multiple of 4, at most 4092.
constexpr int32_t PaneLength(int32_t length) { return length & 0xFFC; }

inline constexpr platform::Color kPaneFillColor = 0xFFCBD9E3;  // opacity FF, then B, G, R

class PreviewControl : public Control {
public:
    // Opens the pane to the host services, which tell the renderer the
    // reduced picture's size. The pane is created disabled: the
    // main dialog never routes mouse input to it.
    PreviewControl(ControlHost* host, const platform::Rect& area, const platform::Rect& meterBox,
                   int32_t commandId);
    ~PreviewControl() override;

    // Posts command id + 0 (left release), + 1 (right press), + 2 (move) or
    // + 3 (outside) with the position relative to the area; nothing for
    // command id 0. Consumes button messages inside the area.
    bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                 intptr_t lParam) override;
    // The first paint reduces the host's image and renders; later paints
    // render only when asked to.
    void Paint(platform::DeviceContext dc) override;

    // The zoom's mouse, which the dialog offers the pane when no control took
    // it: the wheel over the pane (kMouseWheel, its position on the screen)
    // zooms in around the pointer or back out, a drag pans the zoomed view,
    // a double click returns to the whole picture. A changed view waits for
    // the next render (viewPending).
    enum class ZoomInput { Ignored, Taken, ViewChanged };
    ZoomInput OnZoomMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                          intptr_t lParam);
    // The loop rendered the view the zoom asks for into outputBuffer.
    void ViewRendered();
    // The region of the final image the next render fills the pane with, or
    // nothing for the whole reduced picture.
    std::optional<ZoomRegion> ZoomedRegion() const;

    size_t BufferBytes() const;  // planes * rowWidth * rows samples
    size_t MaskBytes() const;    // rowWidth * rows samples
    int32_t SampleBytes() const { return bitsPerSample == 16 ? 2 : 1; }
    std::span<uint8_t> Output() { return {outputBuffer.get(), outputBuffer ? BufferBytes() : 0}; }

    int32_t rowWidth = 0, rows = 0;  // the pane, in pixels; also the buffers' row length
    uint32_t startTime = 0;          // tick count of the running render; 0: no time to show
    std::string timeText;
    bool displayConverted = false;   // outputBuffer holds display pixels already
    bool sourceLoaded = false;       // sourceBuffer holds the reduced image
    bool renderOnNextPaint = false;
    // The buffers hold samples of the host's width, native-endian words at
    // 16 bits; once converted, outputBuffer begins with the display pixels.
    std::unique_ptr<uint8_t[]> sourceBuffer;  // interleaved as the host's planes
    std::unique_ptr<uint8_t[]> maskBuffer;    // null without a selection
    std::unique_ptr<uint8_t[]> outputBuffer;
    int32_t bitsPerSample = 8;       // the host's: 8 or 16
    int32_t sampleMax = 255;         // a full sample
    int32_t height = 0, width = 0;   // the reduced picture
    // The picture is reduced by this (the context's scale over the dialog's,
    // at least 1) and the preview enlarges the spacings by renderScale, so
    // that a pane drawn at a larger scale shows more of the picture's detail.
    float reduction = 1.0f;
    float renderScale = 1.0f;
    platform::Color fillColor = kPaneFillColor;
    PreviewZoom zoom;                // off until the user asks
    bool viewPending = false;        // the zoom changed since the last render
    ZoomSize shown;                  // what outputBuffer holds, in its top-left corner
    platform::Rect area;             // trimmed to rowWidth x rows
    platform::Rect meterBox;         // right = 0: no meter; widens for wide digits
    platform::OwnedBitmap displayBitmap;
    platform::MemoryContext displayDc;  // selects displayBitmap; goes first
    bool failed = false;             // a failed pane paints nothing
    int32_t planes = 0;

private:
    void LoadSource();
    void Render();
    void ShowTime(platform::DeviceContext dc);
};

}  // namespace orlo
