#include "dialog/context_host_services.h"

#include "dialog/preview_loop.h"
#include "host/color_services.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"

namespace orlo {

int32_t ContextHostServices::Planes() const { return context_.planes; }

float ContextHostServices::Scale() const { return context_.scale; }

std::optional<HostPicture> ContextHostServices::Picture() const {
    const abi::FilterRecord* record = context_.filterRecord;
    if (!record) return std::nullopt;
    HostPicture picture;
    picture.in = static_cast<const uint8_t*>(record->inData);
    picture.inRowBytes = record->inRowBytes;
    picture.mask = static_cast<const uint8_t*>(record->maskData);
    picture.maskRowBytes = record->maskRowBytes;
    picture.haveMask = record->haveMask;
    picture.width = record->imageSize.h;
    picture.height = record->imageSize.v;
    if (record->outData && record->outRowBytes > 0 && record->imageSize.v > 0)
        picture.scratch = {static_cast<uint8_t*>(record->outData),
                           size_t(record->outRowBytes) * size_t(record->imageSize.v)};
    picture.scratchRowBytes = record->outRowBytes;
    if (context_.bitsPerSample == 16) {
        // Reduced and rendered at 16 bits; only the pane's display is bytes.
        picture.bitsPerSample = 16;
        picture.sampleMax = kHostDeepSampleMax;
    }
    return picture;
}

std::optional<HostColorPair> ContextHostServices::Colors() const {
    const abi::FilterRecord* record = context_.filterRecord;
    if (!record) return std::nullopt;
    return HostColorPair{HostColorBytes(record->foreColor), HostColorBytes(record->backColor)};
}

std::optional<uint32_t> ContextHostServices::PickColor(uint32_t start) {
    return AskHostForColor(context_.filterRecord, start);
}

void ContextHostServices::PaneOpened(PreviewControl*, int32_t width, int32_t height) {
    if (context_.renderer) {
        context_.renderer->referenceWidth = width;
        context_.renderer->referenceHeight = height;
    }
}

void ContextHostServices::RenderPreview() {
    if (target_ && context_.renderer) RenderDialogPreview(*target_, *context_.renderer);
}

}  // namespace orlo
