// Source, dest and mask each laid out with a stride of their own: every
// preset, final and preview, gives the pixels of equal strides, and nothing
// outside the dest rows' pixels is written.
#include <gtest/gtest.h>

#include <vector>

#include "engine/final_render.h"
#include "engine/preview_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;

constexpr uint8_t kUntouched = 0xC3;
constexpr size_t kGuardBytes = 1024;
constexpr int32_t kWidth = 47, kHeight = 40;

struct Padding {
    int32_t source, dest, mask;
};

enum class Mode { Final, Preview };

struct Rendered {
    std::vector<uint8_t> pixels;  // the dest rows' pixels, packed
    bool outsideUntouched = true;
};

Rendered Render(const Params& params, int32_t planes, Mode mode, const Padding& pad) {
    const int32_t rowPixelBytes = kWidth * planes;
    const int32_t sourceRowBytes = rowPixelBytes + pad.source, destRowBytes = rowPixelBytes + pad.dest;
    const int32_t maskRowBytes = kWidth + pad.mask;
    std::vector<uint8_t> source(size_t(sourceRowBytes) * kHeight, 0x77);
    std::vector<uint8_t> mask(size_t(maskRowBytes) * kHeight, 0x99);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t i = 0; i < rowPixelBytes; ++i) source[size_t(y) * sourceRowBytes + i] = uint8_t(i * 11 + y * 5);
        for (int32_t x = 0; x < kWidth; ++x) mask[size_t(y) * maskRowBytes + x] = uint8_t(x * 9 + y * 2);
    }
    std::vector<uint8_t> dest(size_t(destRowBytes) * kHeight + kGuardBytes, kUntouched);
    const ImageBuffers buffers{.source = source.data(), .dest = dest.data(), .mask = mask.data(), .planes = planes,
                               .width = kWidth, .height = kHeight, .sourceRowBytes = sourceRowBytes,
                               .destRowBytes = destRowBytes, .maskRowBytes = maskRowBytes,
                               .referenceWidth = kWidth, .referenceHeight = kHeight};
    if (mode == Mode::Final) {
        EXPECT_EQ(RenderFinal(params, buffers, 1.5f, {nullptr, nullptr, nullptr}), kRenderCompleted);
    } else {
        EXPECT_EQ(RenderPreview(params, buffers, {nullptr, nullptr, nullptr}), PreviewOutcome::Completed);
    }
    Rendered out;
    for (size_t i = 0; i < dest.size(); ++i) {
        const bool inRowPixels = i < size_t(destRowBytes) * kHeight && int64_t(i % size_t(destRowBytes)) < rowPixelBytes;
        if (inRowPixels) {
            out.pixels.push_back(dest[i]);
        } else {
            out.outsideUntouched &= dest[i] == kUntouched;
        }
    }
    return out;
}

TEST(BufferStrides, EachBufferFollowsItsOwnStride) {
    const Padding paddings[] = {{0, 13, 0}, {21, 0, 0}, {8, 3, 0}, {0, 0, 17}, {5, 40, 2}};
    for (const auto& preset : BuiltInPresets()) {
        for (int32_t planes : {3, 4}) {
            for (Mode mode : {Mode::Final, Mode::Preview}) {
                const Rendered reference = Render(preset.params, planes, mode, {0, 0, 0});
                for (const Padding& pad : paddings) {
                    SCOPED_TRACE(::testing::Message() << preset.name << ", " << planes << " planes, "
                                                      << (mode == Mode::Final ? "final" : "preview") << ", padding "
                                                      << pad.source << "/" << pad.dest << "/" << pad.mask);
                    const Rendered r = Render(preset.params, planes, mode, pad);
                    EXPECT_TRUE(r.outsideUntouched);
                    EXPECT_TRUE(r.pixels == reference.pixels);
                }
            }
        }
    }
}

TEST(BufferStrides, RowsShorterThanTheirPixelsAreRefused) {
    testing::Picture picture(20, 40, 3);
    picture.FillGradient();
    std::vector<uint8_t> untouched = picture.dest;
    ImageBuffers overlappingDest = picture.Buffers();
    overlappingDest.destRowBytes = 59;
    ImageBuffers overlappingSource = picture.Buffers();
    overlappingSource.sourceRowBytes = 20;
    picture.FillMask(255);
    ImageBuffers overlappingMask = picture.Buffers();
    overlappingMask.maskRowBytes = 19;
    for (const ImageBuffers& b : {overlappingDest, overlappingSource, overlappingMask}) {
        EXPECT_EQ(RenderFinal(BuiltInPresets()[0].params, b, 1.0f, {nullptr, nullptr, nullptr}), kRenderCompleted);
        EXPECT_EQ(RenderPreview(BuiltInPresets()[0].params, b, {nullptr, nullptr, nullptr}),
                  PreviewOutcome::Completed);
    }
    EXPECT_EQ(picture.dest, untouched);
}

}  // namespace
}  // namespace orlo::engine
