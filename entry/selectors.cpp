#include "entry/selectors.h"

#include <algorithm>
#include <memory>
#include <new>

#include "dialog/main_dialog.h"
#include "host/abi/filter_interface.h"
#include "host/filter_context.h"
#include "host/registry_access.h"
#include "settings/settings_block.h"
#include "host/strip_renderer.h"
#include "platform/message_box.h"
#include "platform/module_resources.h"

namespace orlo {
namespace {

constexpr int16_t kTooFewPlanes = -1;
constexpr int32_t kPlanesWithTransparency = 4;
constexpr double kScalePerPixel = 0.002;  // 500 pixels render at the preview's own size

intptr_t OwnerWindow(const abi::PlatformData* platform) { return platform ? platform->hwnd : 0; }

int16_t Start(abi::FilterRecord& record) {
    const intptr_t owner = OwnerWindow(record.platformData);
    if (record.imageSize.h < kMinimumImageExtent || record.imageSize.v < kMinimumImageExtent) {
        platform::ShowMessageBox(owner, "Image size is too small", "Sorry,", platform::MessageBoxStyle::Ok);
        return abi::userCanceledErr;
    }
    // 8- and 16-bit pictures (32-bit float ones are refused by the PiPL's
    // modes; a host that hands one anyway is told so).
    if (RecordBitsPerSample(record.depth) == 0) return abi::filterBadMode;
    PluginState& state = ThePluginState();
    state.planeCount = record.planes;
    if (state.planeCount < 3) return kTooFewPlanes;
    const bool editableTransparency = record.filterCase == abi::filterCaseEditableTransparencyNoSelection ||
                                      record.filterCase == abi::filterCaseEditableTransparencyWithSelection;
    if (record.planes == 3 && editableTransparency) state.planeCount = kPlanesWithTransparency;
    if (record.planes > kPlanesWithTransparency) state.planeCount = kPlanesWithTransparency;

    // The whole image in one piece.
    const abi::Rect16 whole{0, 0, record.imageSize.v, record.imageSize.h};
    record.inRect = whole;
    record.outRect = whole;
    record.maskRect = record.haveMask ? whole : abi::Rect16{0, 0, 0, 0};
    record.inLoPlane = record.outLoPlane = 0;
    record.inHiPlane = record.outHiPlane = int16_t(state.planeCount - 1);
    return abi::noErr;
}

int16_t Continue(abi::FilterRecord& record) {
    if (!record.inData || !record.outData || (record.haveMask && !record.maskData))
        return abi::memFullErr;

    PluginState& state = ThePluginState();
    int16_t result = abi::noErr;
    // The render's workers start first: a new thread can take a millisecond
    // to run on a busy system, and meanwhile the settings are read. They end
    // with the renderer, before this call returns.
    std::unique_ptr<StripRenderer> renderer(new (std::nothrow) StripRenderer);
    if (renderer) renderer->Workers();
    {
        FilterContext context(&record, kSettingsRegistryKey);
        context.planes = state.planeCount;
        context.bitsPerSample = RecordBitsPerSample(record.depth);
        context.scale = FinalRenderScale(record.imageSize.h, record.imageSize.v);

        if (!renderer) return abi::memFullErr;  // the context stores nothing: the rectangles stand
        renderer->Construct(&context);
        state.currentRenderer = renderer.get();

        if (state.dialogRequested || context.showDialog) {
            state.dialogRequested = false;
            result = RunMainDialog(context, platform::ModuleInstance(), OwnerWindow(record.platformData));
        }

        if (result == abi::noErr) result = renderer->Render();

        renderer->Detach();
        state.currentRenderer = nullptr;
        renderer.reset();

        if (result == abi::noErr) {
            // Empty rectangles tell the host the filter is done, and let the
            // context store the settings.
            record.inRect = record.outRect = record.maskRect = abi::Rect16{0, 0, 0, 0};
        }
    }
    return result;
}

}  // namespace

float FinalRenderScale(int width, int height) {
    return float(std::max(1.0, kScalePerPixel * std::max(width, height)));
}

PluginState& ThePluginState() {
    static PluginState state;
    return state;
}

void HandleSelector(int16_t selector, void* recordPointer, int16_t* result) {
    if (!result) return;
    *result = abi::noErr;
    auto* record = static_cast<abi::FilterRecord*>(recordPointer);
    switch (selector) {
        case abi::filterSelectorAbout:
            break;  // nothing is shown
        case abi::filterSelectorParameters:
            ThePluginState().dialogRequested = true;
            break;
        case abi::filterSelectorStart:
            *result = record ? Start(*record) : abi::paramErr;
            break;
        case abi::filterSelectorContinue:
            *result = record ? Continue(*record) : abi::paramErr;
            break;
        default:
            break;  // prepare leaves buffer sizes to the host; finish has nothing to release
    }
}

}  // namespace orlo
