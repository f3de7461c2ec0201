// Any 64 bytes as a settings block: validation, decode, the saving stamp,
// then the final render of small pictures (3 and 4 planes, with and without a
// selection) and the preview render. An optional 65th byte picks a long thin
// picture too, where the final render's enlargement grows with the side.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/final_render.h"
#include "engine/preview_render.h"
#include "entry/selectors.h"
#include "host/render_threads.h"
#include "settings/settings_block.h"

namespace {

using namespace orlo;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

struct Shape {
    int32_t width, height;
};
// Pictures of every side up to the largest the interface describes.
constexpr Shape kThinShapes[] = {{1000, 2}, {2, 1000}, {6000, 1}, {1, 6000}, {32767, 1}, {1, 32767}};

bool NeverAbort(void*) { return false; }
void IgnoreProgress(void*, int32_t, int32_t) {}
void IgnoreStep(void*, int32_t) {}
bool NoInput(void*) { return false; }

struct Picture {
    Picture(Shape shape, int32_t planes, bool withMask)
        : width(shape.width), height(shape.height), planes(planes),
          source(size_t(width) * height * planes), dest(source.size(), 0xAB) {
        for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t((i * 37) ^ (i >> 7));
        // Fully selected, unselected and partly selected pixels.
        if (withMask) {
            mask.resize(size_t(width) * height);
            for (size_t i = 0; i < mask.size(); ++i) mask[i] = i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : uint8_t(i * 53);
        }
    }
    engine::ImageBuffers Buffers() {
        return {source.data(), dest.data(), mask.empty() ? nullptr : mask.data(), planes, width, height,
                width * planes, width * planes, width, width, height};
    }
    int32_t width, height, planes;
    std::vector<uint8_t> source, dest, mask;
};

void RenderFinal(const Params& params, Shape shape, int32_t planes, bool withMask) {
    Picture picture(shape, planes, withMask);
    const engine::FinalRenderHost host{NeverAbort, IgnoreProgress, nullptr};
    const float scale = FinalRenderScale(shape.width, shape.height);
    Require(engine::RenderFinal(params, picture.Buffers(), scale, host) == engine::kRenderCompleted);
}

void RenderPreview(const Params& params, Shape shape, int32_t planes, bool withMask) {
    Picture picture(shape, planes, withMask);
    const engine::PreviewRenderHost host{IgnoreStep, NoInput, nullptr};
    Require(engine::RenderPreview(params, picture.Buffers(), host) == engine::PreviewOutcome::Completed);
}

}  // namespace

// Two render threads: the rows split between workers, as on every machine,
// without a thread per hardware thread for each input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv(kRenderThreadsVariable, "2", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsBytes raw{};
    std::memcpy(raw.data(), data, std::min<size_t>(size, kSettingsLength));

    // As stored: most blocks are refused, and a refused block is left alone.
    SettingsBytes asStored = raw;
    if (!ValidateBlock(asStored.data())) Require(asStored == raw);
    DecodeSettings(raw.data());

    // The same fields as a block that validates, the way the plug-in reads it.
    SettingsBytes block = raw;
    block[kFormatOffset] = kFormatByte;
    StoreChecksum(block.data(), kSettingsLength);
    Require(ValidateBlock(block.data()));
    const Params params = DecodeSettings(block.data());

    // Saving stamps the newest revision without changing what renders.
    SettingsBytes saved = block;
    StampForSaving(saved.data());
    SettingsBytes reread = saved;
    Require(ValidateBlock(reread.data()));
    if ((raw[kSettingsLength - 1] & kUserPresetMarker) == 0) Require(DecodeSettings(reread.data()) == params);

    const Shape small{23, 17};
    for (int32_t planes : {3, 4}) {
        for (bool withMask : {false, true}) RenderFinal(params, small, planes, withMask);
        RenderPreview(params, small, planes, planes == 4);
    }
    if (size > size_t(kSettingsLength)) {
        const uint8_t pick = data[kSettingsLength];
        const Shape thin = kThinShapes[(pick & 0x7F) % std::size(kThinShapes)];
        RenderFinal(params, thin, (pick & 0x80) ? 4 : 3, (pick & 0x40) != 0);
    }
    return 0;
}
