// The final render on host buffers whose rows are laid out with the host's own
// strides: inRowBytes for the input, outRowBytes for the output, maskRowBytes
// for the selection, each of which may differ from the others. The output
// must be the same pixels as with equal strides, and nothing outside the
// output rows' pixels may be written: not the row padding, not past the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/abi/filter_interface.h"
#include "host/filter_context.h"
#include "host/strip_renderer.h"

namespace orlo::test {
namespace {

constexpr uint8_t kUntouched = 0xC3;
constexpr size_t kGuardBytes = 4096;

struct Strides {
    int32_t inPadding, outPadding, maskPadding;
};

struct HostPicture {
    int32_t width, height, planes;
    bool withMask;
};

// The rendered pixels of each output row, read with the stride they were written with.
struct FinalRun {
    std::vector<uint8_t> pixels;  // width × planes bytes per row, packed
    bool paddingAndGuardUntouched = true;
};

FinalRun RenderOnHostBuffers(const HostPicture& p, const Strides& s) {
    const int32_t rowPixelBytes = p.width * p.planes;
    const int32_t inRowBytes = rowPixelBytes + s.inPadding;
    const int32_t outRowBytes = rowPixelBytes + s.outPadding;
    const int32_t maskRowBytes = p.width + s.maskPadding;

    std::vector<uint8_t> in(size_t(inRowBytes) * p.height, 0x5A);
    std::vector<uint8_t> mask(size_t(maskRowBytes) * p.height, 0x11);
    for (int32_t y = 0; y < p.height; ++y) {
        for (int32_t i = 0; i < rowPixelBytes; ++i) in[size_t(y) * inRowBytes + i] = uint8_t((i * 7 + y * 13) ^ (i >> 3));
        for (int32_t x = 0; x < p.width; ++x) mask[size_t(y) * maskRowBytes + x] = uint8_t(x * 5 + y * 3);
    }
    // The host's output buffer is exactly its rows, then memory the plug-in must never touch.
    std::vector<uint8_t> out(size_t(outRowBytes) * p.height + kGuardBytes, kUntouched);

    abi::FilterRecord record{};
    record.planes = int16_t(p.planes);
    record.imageSize = {int16_t(p.height), int16_t(p.width)};
    record.inData = in.data();
    record.outData = out.data();
    record.inRowBytes = inRowBytes;
    record.outRowBytes = outRowBytes;
    if (p.withMask) {
        record.haveMask = 1;
        record.maskData = mask.data();
        record.maskRowBytes = maskRowBytes;
    }
    // No registry key: the context starts with the first built-in preset.
    FilterContext context(&record, "");
    StripRenderer renderer;
    renderer.Construct(&context);
    EXPECT_EQ(renderer.Render(), 0);
    renderer.Detach();

    FinalRun run;
    for (int32_t y = 0; y < p.height; ++y) {
        const uint8_t* row = out.data() + size_t(y) * outRowBytes;
        run.pixels.insert(run.pixels.end(), row, row + rowPixelBytes);
        for (int32_t i = rowPixelBytes; i < outRowBytes; ++i) run.paddingAndGuardUntouched &= row[i] == kUntouched;
    }
    for (size_t i = size_t(outRowBytes) * p.height; i < out.size(); ++i)
        run.paddingAndGuardUntouched &= out[i] == kUntouched;
    return run;
}

TEST(FinalRenderStrides, OutputRowsFollowTheHostsOwnStrides) {
    const HostPicture pictures[] = {{61, 70, 3, false}, {40, 66, 4, true}, {1, 40, 3, true}};
    const Strides strides[] = {
        {0, 24, 0},   // output rows longer than the input's
        {32, 0, 0},   // output rows shorter than the input's
        {17, 5, 0},   // both padded, the output less
        {3, 40, 9},   // the mask with a stride of its own
        {0, 0, 33},
    };
    for (const HostPicture& picture : pictures) {
        const FinalRun reference = RenderOnHostBuffers(picture, {0, 0, 0});
        for (const Strides& s : strides) {
            SCOPED_TRACE(::testing::Message() << picture.width << "x" << picture.height << "x" << picture.planes
                                              << (picture.withMask ? " with mask" : "") << ", padding in "
                                              << s.inPadding << ", out " << s.outPadding << ", mask "
                                              << s.maskPadding);
            const FinalRun run = RenderOnHostBuffers(picture, s);
            EXPECT_TRUE(run.paddingAndGuardUntouched);
            EXPECT_EQ(run.pixels, reference.pixels);
        }
    }
}

}  // namespace
}  // namespace orlo::test
