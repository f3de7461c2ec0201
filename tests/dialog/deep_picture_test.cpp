// The pane of a 16-bit host reads the picture and the selection as bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialog/context_host_services.h"
#include "host/abi/filter_interface.h"
#include "host/filter_context.h"

namespace orlo {
namespace {

void PutWord(std::vector<uint8_t>& buffer, size_t offset, uint16_t v) { std::memcpy(buffer.data() + offset, &v, 2); }

TEST(DeepHostPicture, ThePaneGetsTheSamplesAsBytesInRowsOfTheirOwn) {
    constexpr int32_t width = 5, height = 3, planes = 3;
    const int32_t inRowBytes = width * planes * 2 + 6, maskRowBytes = width * 2 + 2;
    std::vector<uint8_t> in(size_t(inRowBytes) * height, 0xEE), mask(size_t(maskRowBytes) * height, 0xEE);
    // Full, empty, half, one level below a byte's step, and above full (a host's stray value).
    const uint16_t samples[] = {32768, 0, 16384, 128, 40000};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t i = 0; i < width * planes; ++i) PutWord(in, size_t(y) * inRowBytes + i * 2, samples[(i + y) % 5]);
        for (int32_t x = 0; x < width; ++x) PutWord(mask, size_t(y) * maskRowBytes + x * 2, samples[x]);
    }
    abi::FilterRecord record{};
    record.planes = planes;
    record.depth = 16;
    record.imageSize = {int16_t(height), int16_t(width)};
    record.inData = in.data();
    record.inRowBytes = inRowBytes;
    record.haveMask = 1;
    record.maskData = mask.data();
    record.maskRowBytes = maskRowBytes;
    FilterContext context(&record, "");
    context.bitsPerSample = 16;
    ContextHostServices services(context);
    const std::optional<HostPicture> picture = services.Picture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->inRowBytes, width * planes);
    ASSERT_EQ(picture->maskRowBytes, width);
    const uint8_t bytes[] = {255, 0, 128, 1, 255};
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t i = 0; i < width * planes; ++i) EXPECT_EQ(picture->in[y * width * planes + i], bytes[(i + y) % 5]);
        for (int32_t x = 0; x < width; ++x) EXPECT_EQ(picture->mask[y * width + x], bytes[x]);
    }
}

}  // namespace
}  // namespace orlo
