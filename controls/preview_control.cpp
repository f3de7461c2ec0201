#include "controls/preview_control.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "controls/bevel.h"
#include "controls/display_conversion.h"
#include "controls/downsample.h"
#include "controls/host_services.h"

namespace orlo {

namespace pf = platform;

namespace {

constexpr const char kLoadingText[] = "DATA TRANSFER ... PLEASE WAIT";
constexpr int32_t kLoadingTextInset = 20;
constexpr uint32_t kMeterPeriodMask = 0x3FFF;  // the meter counts modulo 16384 ms
constexpr int32_t kMeterTextInset = 2;

// The pointer's notifications, added to the pane's command id.
enum PaneEvent : int32_t { kLeftRelease = 0, kRightPress = 1, kMove = 2, kOutside = 3 };

std::unique_ptr<uint8_t[]> AllocateZeroed(size_t bytes) {
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]());
}

}  // namespace

std::string MeterText(uint32_t elapsed) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4d ", int(elapsed & kMeterPeriodMask));
    return text;
}

PreviewControl::PreviewControl(ControlHost* owner, const pf::Rect& paneArea,
                               const pf::Rect& meter, int32_t command)
    : Control(owner, nullptr), area(paneArea), meterBox(meter) {
    commandId = command;
    rowWidth = PaneLength(std::max(0, area.Width()));
    rows = PaneLength(std::max(0, area.Height()));
    area.right = area.left + rowWidth;
    area.bottom = area.top + rows;

    // The display bitmap is made against the dialog window's DC, held as the
    // host's current DC meanwhile.
    const pf::WindowHandle window = host ? host->window : 0;
    {
        const pf::WindowContext windowDc(window);
        pf::DeviceContext previousDc = host ? host->currentDc : nullptr;
        if (host) host->currentDc = windowDc.get();
        if (rowWidth > 0 && rows > 0)
            displayBitmap.reset(pf::CreateBitmap24(windowDc.get(), rowWidth, rows));
        failed = displayBitmap == nullptr;
        displayDc.reset(pf::CreateMemoryContext(windowDc.get()));
        if (displayDc && displayBitmap) {
            pf::SelectBitmap(displayDc.get(), displayBitmap.get());
        } else {
            failed = true;
        }
        if (host) host->currentDc = previousDc;
    }

    HostServices* services = host ? host->services : nullptr;
    const std::optional<HostPicture> picture = services ? services->Picture() : std::nullopt;
    if (picture) {
        bitsPerSample = picture->bitsPerSample == 16 ? 16 : 8;
        sampleMax = bitsPerSample == 16 ? picture->sampleMax : 255;
        // No sample range, nothing to render or show.
        if (sampleMax < 1 || sampleMax > 65535) failed = true;
    }
    if (services) {
        planes = services->Planes();
        // The conversion for display knows RGB with or without opacity only.
        if (planes == 3 || planes == 4) {
            sourceBuffer = AllocateZeroed(BufferBytes());
            outputBuffer = AllocateZeroed(BufferBytes());
            if (!sourceBuffer || !outputBuffer) failed = true;
            if (picture && picture->haveMask) {
                maskBuffer = AllocateZeroed(MaskBytes());
                if (!maskBuffer) failed = true;
            }
        } else {
            failed = true;
        }
    } else {
        failed = true;
    }
    // The reduced picture also needs the host's record.
    if (!picture) failed = true;

    enabled = false;
    if (picture) {
        reduction = ReductionFactor(services->Scale(), Scale());
        renderScale = PreviewRenderScale(services->Scale(), reduction);
        width = ReducedLength(picture->width, reduction);
        height = ReducedLength(picture->height, reduction);
        zoom = PreviewZoom({picture->width, picture->height}, {width, height}, {rowWidth, rows});
    }
    shown = {width, height};
    if (host) host->previewPane = this;
    if (services) services->PaneOpened(this, width, height);
}

PreviewControl::~PreviewControl() {
    if (host && host->previewPane == this) host->previewPane = nullptr;
}

size_t PreviewControl::BufferBytes() const {
    return size_t(std::max(planes, 0)) * size_t(rowWidth) * size_t(rows) * size_t(SampleBytes());
}

size_t PreviewControl::MaskBytes() const {
    return size_t(rowWidth) * size_t(rows) * size_t(SampleBytes());
}

void PreviewControl::Render() {
    if (host && host->services) host->services->RenderPreview();
}

void PreviewControl::LoadSource() {
    const HostPicture record = *host->services->Picture();
    // The host's output buffer holds the rows of the horizontal pass; the
    // final render overwrites all of it later.
    const ScratchRows scratch{record.scratch, record.scratchRowBytes};
    const int32_t reducedWidth = std::min(width, rowWidth);
    const int32_t reducedHeight = std::min(height, rows);
    const float factor = reduction;

    if (record.in) {
        for (int32_t plane = 0; plane < planes; ++plane) {
            const PlaneSource source{record.in, record.width, record.height, planes, plane,
                                     record.inRowBytes, SampleBytes()};
            const PlaneDestination destination{{sourceBuffer.get(), BufferBytes()}, reducedWidth,
                                               reducedHeight, rowWidth, planes, plane};
            DownsamplePlane(source, factor, scratch, destination);
        }
    }
    if (maskBuffer && record.mask) {
        const PlaneSource source{record.mask, record.width, record.height, 1, 0,
                                 record.maskRowBytes, SampleBytes()};
        const PlaneDestination destination{{maskBuffer.get(), MaskBytes()},
                                           reducedWidth, reducedHeight, rowWidth, 1, 0};
        DownsamplePlane(source, factor, scratch, destination);
    }
}

void PreviewControl::Paint(pf::DeviceContext dc) {
    if (failed || !dc) return;
    DrawBevelFrame(dc, area, Scale());
    if (!sourceLoaded) {
        // Reading the whole host image is slow; say so meanwhile.
        const int32_t inset = Scale().Scaled(kLoadingTextInset);
        TextAt(dc, area.left + inset, area.top + inset, kLoadingText);
        LoadSource();
        Render();
        sourceLoaded = true;
    }
    if (renderOnNextPaint) Render();
    renderOnNextPaint = false;
    if (!displayConverted) {
        const DisplayLayout layout{planes, rowWidth, rows, shown.width, shown.height, fillColor};
        const size_t samples = size_t(planes) * size_t(rowWidth) * size_t(rows);
        if (bitsPerSample == 16) SamplesToBytesInPlace(Output(), samples, sampleMax);
        ConvertForDisplay(Output().first(samples), layout);
        displayConverted = true;
    }
    pf::SetBitmapPixels24(displayDc.get(), displayBitmap.get(), rows, outputBuffer.get());
    pf::CopyBlock(dc, area.left, area.top, rowWidth, rows, displayDc.get(), 0, 0);
    ShowTime(dc);
}

void PreviewControl::ShowTime(pf::DeviceContext dc) {
    if (startTime == 0 || meterBox.right == 0) return;
    timeText = MeterText(pf::TickCount() - startTime);
    // Room for the digits as the font draws them, a blank column and the
    // frame: at least the box the dialog gives.
    const std::string_view digits = std::string_view(timeText).substr(0, timeText.find(' '));
    const pf::DisplayScale scale = Scale();
    const int32_t inset = scale.Scaled(kMeterTextInset);
    meterBox.right = std::max(meterBox.right, meterBox.left + inset + pf::MeasureText(dc, digits).width + scale.Scaled(2));
    pf::DrawRectangle(dc, meterBox);
    TextAt(dc, meterBox.left + inset, meterBox.top + scale.Scaled(1), timeText);
    startTime = 0;
}

bool PreviewControl::OnMouse(pf::WindowHandle window, uint32_t message, uintptr_t,
                             intptr_t lParam) {
    const pf::Point pointer = PointerOf(lParam);
    const intptr_t relative = pf::PackPoint(pointer.x - area.left, pointer.y - area.top);
    auto post = [&](PaneEvent event) {
        if (commandId != 0)
            pf::PostWindowMessage(window, kControlNotifyMessage,
                                  uintptr_t(uint32_t(commandId) + uint32_t(event)), relative);
    };
    if (!HitTest(area, lParam)) {
        post(kOutside);
        return false;
    }
    switch (message) {
        case pf::message::kMouseMove:
            post(kMove);
            return false;
        case pf::message::kLeftButtonUp:
            post(kLeftRelease);
            return true;
        case pf::message::kRightButtonDown:
            post(kRightPress);
            return true;
        default:
            return true;
    }
}

PreviewControl::ZoomInput PreviewControl::OnZoomMouse(pf::WindowHandle window, uint32_t message,
                                                      uintptr_t wParam, intptr_t lParam) {
    if (failed || !sourceLoaded) return ZoomInput::Ignored;
    pf::Point pointer = PointerOf(lParam);
    if (message == pf::message::kMouseWheel) {
        // The wheel's position is the screen's, as the system gives it.
        const pf::Point origin = pf::ClientOriginOnScreen(window);
        pointer = {int16_t(uint16_t(lParam & 0xFFFF)) - origin.x,
                   int16_t(uint16_t((uintptr_t(lParam) >> 16) & 0xFFFF)) - origin.y};
    }
    const bool inside = pointer.x >= area.left && pointer.x < area.right && pointer.y >= area.top &&
                        pointer.y < area.bottom;
    const ZoomPoint at{pointer.x - area.left, pointer.y - area.top};
    auto changed = [&](bool viewChanged) {
        if (!viewChanged) return ZoomInput::Taken;
        viewPending = true;
        return ZoomInput::ViewChanged;
    };
    switch (message) {
        case pf::message::kMouseWheel: {
            if (!inside || !zoom.CanZoom()) return ZoomInput::Ignored;
            const int16_t delta = int16_t(uint16_t((wParam >> 16) & 0xFFFF));
            return changed(delta > 0 ? zoom.ZoomIn(at) : zoom.ZoomOut());
        }
        case pf::message::kLeftButtonDown:
            if (!inside || !zoom.Zoomed()) return ZoomInput::Ignored;
            zoom.BeginDrag(at);
            return ZoomInput::Taken;
        case pf::message::kMouseMove:
            if (!zoom.Dragging()) return ZoomInput::Ignored;
            if ((wParam & pf::kLeftButtonFlag) == 0) {
                // The release happened where the dialog did not see it.
                zoom.EndDrag();
                return ZoomInput::Taken;
            }
            return changed(zoom.DragTo(at));
        case pf::message::kLeftButtonUp: {
            if (!zoom.Dragging()) return ZoomInput::Ignored;
            const bool moved = zoom.DragTo(at);
            zoom.EndDrag();
            return changed(moved);
        }
        case pf::message::kLeftButtonDoubleClick:
            if (!inside || !zoom.Zoomed()) return ZoomInput::Ignored;
            return changed(zoom.ZoomOut());
        default:
            return ZoomInput::Ignored;
    }
}

void PreviewControl::ViewRendered() {
    viewPending = false;
    const std::optional<ZoomRegion> region = ZoomedRegion();
    shown = region ? ZoomSize{region->width, region->height} : ZoomSize{width, height};
}

std::optional<ZoomRegion> PreviewControl::ZoomedRegion() const {
    if (!zoom.Zoomed()) return std::nullopt;
    return zoom.Region();
}

}  // namespace orlo
