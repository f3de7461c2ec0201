// The pane of a 16-bit host reads the picture and the selection at 16 bits,
// in the host's own rows, and shows them as bytes rounded to the nearest.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/display_conversion.h"
#include "dialog/context_host_services.h"
#include "host/abi/filter_interface.h"
#include "host/filter_context.h"

namespace orlo {
namespace {

void PutWord(std::vector<uint8_t>& buffer, size_t offset, uint16_t v) { std::memcpy(buffer.data() + offset, &v, 2); }

TEST(DeepHostPicture, ThePaneGetsTheSamplesAsTheHostLaysThemOut) {
    constexpr int32_t width = 5, height = 3, planes = 3;
    const int32_t inRowBytes = width * planes * 2 + 6, maskRowBytes = width * 2 + 2;
    std::vector<uint8_t> in(size_t(inRowBytes) * height, 0xEE), mask(size_t(maskRowBytes) * height, 0xEE);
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
    EXPECT_EQ(picture->bitsPerSample, 16);
    EXPECT_EQ(picture->sampleMax, kHostDeepSampleMax);
    EXPECT_EQ(picture->in, in.data());
    EXPECT_EQ(picture->inRowBytes, inRowBytes);
    EXPECT_EQ(picture->mask, mask.data());
    EXPECT_EQ(picture->maskRowBytes, maskRowBytes);

    context.bitsPerSample = 8;
    EXPECT_EQ(services.Picture()->bitsPerSample, 8);
    EXPECT_EQ(services.Picture()->sampleMax, 255);
}

TEST(DeepHostPicture, TheDisplayRoundsSamplesToTheNearestByte) {
    // Full, empty, half, one level below a byte's step, above full (a host's
    // stray value), and the PNG range's full.
    const struct {
        uint16_t sample;
        int32_t sampleMax;
        uint8_t byte;
    } cases[] = {{32768, 32768, 255}, {0, 32768, 0},      {16384, 32768, 128}, {128, 32768, 1},
                 {40000, 32768, 255}, {65535, 65535, 255}, {257, 65535, 1},    {128, 65535, 0}};
    std::vector<uint8_t> words(sizeof cases / sizeof cases[0] * 2);
    size_t i = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(SampleToByte(c.sample, c.sampleMax), c.byte) << c.sample << " of " << c.sampleMax;
        PutWord(words, 2 * i++, c.sample);
    }
    // In place, the first half of the buffer becomes the bytes.
    ASSERT_TRUE(SamplesToBytesInPlace(words, 5, 32768));
    for (i = 0; i < 5; ++i) EXPECT_EQ(words[i], cases[i].byte) << i;
    EXPECT_FALSE(SamplesToBytesInPlace(words, words.size() / 2 + 1, 32768));
    EXPECT_FALSE(SamplesToBytesInPlace(words, 1, 0));
}

}  // namespace
}  // namespace orlo
