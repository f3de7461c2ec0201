#include "controls/preview_control.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "controls/bevel.h"
#include "controls/display_conversion.h"
#include "controls/downsample.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"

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
    pf::DeviceContext windowDc = pf::GetWindowContext(window);
    pf::DeviceContext previousDc = host ? host->currentDc : nullptr;
    if (host) host->currentDc = windowDc;
    displayBitmap = rowWidth > 0 && rows > 0 ? pf::CreateBitmap24(windowDc, rowWidth, rows) : nullptr;
    failed = displayBitmap == nullptr;
    displayDc = pf::CreateMemoryContext(windowDc);
    if (displayDc && displayBitmap) {
        pf::SelectBitmap(displayDc, displayBitmap);
    } else {
        failed = true;
    }
    if (windowDc) pf::ReleaseWindowContext(window, windowDc);
    if (host) host->currentDc = previousDc;

    FilterContext* context = host ? host->context : nullptr;
    abi::FilterRecord* record = context ? context->filterRecord : nullptr;
    if (context) {
        planes = context->planes;
        // The conversion for display knows RGB with or without opacity only.
        if (planes == 3 || planes == 4) {
            sourceBuffer = AllocateZeroed(BufferBytes());
            outputBuffer = AllocateZeroed(BufferBytes());
            if (!sourceBuffer || !outputBuffer) failed = true;
            if (record && record->haveMask) {
                maskBuffer = AllocateZeroed(size_t(rowWidth) * size_t(rows));
                if (!maskBuffer) failed = true;
            }
        } else {
            failed = true;
        }
        context->previewPane = this;
    } else {
        failed = true;
    }
    // The reduced picture also needs the host's record.
    if (!record) failed = true;

    enabled = false;
    if (record) {
        const float factor = ReductionFactor(context->scale);
        width = ReducedLength(record->imageSize.h, factor);
        height = ReducedLength(record->imageSize.v, factor);
    }
    if (context && context->renderer) {
        context->renderer->referenceWidth = width;
        context->renderer->referenceHeight = height;
    }
}

PreviewControl::~PreviewControl() {
    if (host && host->context && host->context->previewPane == this)
        host->context->previewPane = nullptr;
    if (displayDc) pf::DeleteMemoryContext(displayDc);
    if (displayBitmap) pf::DeleteBitmap(displayBitmap);
}

size_t PreviewControl::BufferBytes() const {
    return size_t(std::max(planes, 0)) * size_t(rowWidth) * size_t(rows);
}

void PreviewControl::Render() {
    if (host && host->context && host->context->renderer) host->context->renderer->Render();
}

void PreviewControl::LoadSource() {
    const abi::FilterRecord& record = *host->context->filterRecord;
    // The host's output buffer holds the rows of the horizontal pass; the
    // final render overwrites all of it later.
    std::span<uint8_t> scratch;
    if (record.outData && record.outRowBytes > 0 && record.imageSize.v > 0)
        scratch = {static_cast<uint8_t*>(record.outData),
                   size_t(record.outRowBytes) * size_t(record.imageSize.v)};
    const int32_t reducedWidth = std::min(width, rowWidth);
    const int32_t reducedHeight = std::min(height, rows);
    const float factor = host->context->scale;

    if (record.inData) {
        for (int32_t plane = 0; plane < planes; ++plane) {
            const PlaneSource source{static_cast<const uint8_t*>(record.inData), record.imageSize.h,
                                     record.imageSize.v, planes, plane, record.inRowBytes};
            const PlaneDestination destination{{sourceBuffer.get(), BufferBytes()}, reducedWidth,
                                               reducedHeight, rowWidth, planes, plane};
            DownsamplePlane(source, factor, scratch, destination);
        }
    }
    if (maskBuffer && record.maskData) {
        const PlaneSource source{static_cast<const uint8_t*>(record.maskData), record.imageSize.h,
                                 record.imageSize.v, 1, 0, record.maskRowBytes};
        const PlaneDestination destination{{maskBuffer.get(), size_t(rowWidth) * size_t(rows)},
                                           reducedWidth, reducedHeight, rowWidth, 1, 0};
        DownsamplePlane(source, factor, scratch, destination);
    }
}

void PreviewControl::Paint(pf::DeviceContext dc) {
    if (failed || !dc) return;
    DrawBevelFrame(dc, area);
    if (!sourceLoaded) {
        // Reading the whole host image is slow; say so meanwhile.
        TextAt(dc, area.left + kLoadingTextInset, area.top + kLoadingTextInset, kLoadingText);
        LoadSource();
        Render();
        sourceLoaded = true;
    }
    if (renderOnNextPaint) Render();
    renderOnNextPaint = false;
    if (!displayConverted) {
        const DisplayLayout layout{planes, rowWidth, rows, width, height, fillColor};
        ConvertForDisplay(Output(), layout);
        displayConverted = true;
    }
    pf::SetBitmapPixels24(displayDc, displayBitmap, rows, outputBuffer.get());
    pf::CopyBlock(dc, area.left, area.top, rowWidth, rows, displayDc, 0, 0);
    ShowTime(dc);
}

void PreviewControl::ShowTime(pf::DeviceContext dc) {
    if (startTime == 0 || meterBox.right == 0) return;
    timeText = MeterText(pf::TickCount() - startTime);
    // Room for the digits as the font draws them, a blank column and the
    // frame: at least the box the dialog gives.
    const std::string_view digits = std::string_view(timeText).substr(0, timeText.find(' '));
    meterBox.right = std::max(meterBox.right, meterBox.left + kMeterTextInset +
                                                  pf::MeasureText(dc, digits).width + 2);
    pf::DrawRectangle(dc, meterBox);
    TextAt(dc, meterBox.left + kMeterTextInset, meterBox.top + 1, timeText);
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

}  // namespace orlo
