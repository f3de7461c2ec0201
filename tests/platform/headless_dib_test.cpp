// Decoding bitmap resources in the headless build: top-down rows, and an
// orderly refusal of every malformed header instead of a read past the bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless/headless_dib.h"

namespace orlo::platform::headless {
namespace {

struct Header {
    uint32_t size = 40;
    int32_t width = 2, height = 2;
    uint16_t planes = 1, bitCount = 24;
    uint32_t compression = 0, imageSize = 0;
    int32_t xPerMetre = 0, yPerMetre = 0;
    uint32_t colorsUsed = 0, colorsImportant = 0;
};

std::vector<uint8_t> Dib(const Header& h, size_t extraBytes) {
    std::vector<uint8_t> bytes(40 + extraBytes, 0);
    uint8_t* p = bytes.data();
    auto put32 = [&p](uint32_t v) { std::memcpy(p, &v, 4); p += 4; };
    auto put16 = [&p](uint16_t v) { std::memcpy(p, &v, 2); p += 2; };
    put32(h.size); put32(uint32_t(h.width)); put32(uint32_t(h.height));
    put16(h.planes); put16(h.bitCount); put32(h.compression); put32(h.imageSize);
    put32(uint32_t(h.xPerMetre)); put32(uint32_t(h.yPerMetre)); put32(h.colorsUsed);
    put32(h.colorsImportant);
    return bytes;
}

TEST(DecodeDib, TopDownRowsComeFirstInTheBytes) {
    Header h;
    h.height = -2;
    std::vector<uint8_t> bytes = Dib(h, 16);  // two rows of 6 bytes padded to 8
    const uint8_t rows[] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    std::memcpy(bytes.data() + 40, rows, sizeof rows);
    const auto surface = DecodeDib(bytes);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->At(0, 0), Rgb(3, 2, 1));
    EXPECT_EQ(surface->At(1, 1), Rgb(12, 11, 10));
}

TEST(DecodeDib, AnIndexPastTheShortPaletteReadsBlack) {
    Header h;
    h.width = 2;
    h.height = 1;
    h.bitCount = 8;
    h.colorsUsed = 1;
    std::vector<uint8_t> bytes = Dib(h, 4 + 4);
    const uint8_t tail[] = {30, 20, 10, 0, 0, 5, 0, 0};  // palette entry, then indices 0 and 5
    std::memcpy(bytes.data() + 40, tail, sizeof tail);
    const auto surface = DecodeDib(bytes);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->At(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(surface->At(1, 0), kBlack);
}

struct Malformed {
    const char* name;
    Header header;
    size_t extraBytes;
};

class MalformedDib : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedDib, IsRefused) {
    EXPECT_FALSE(DecodeDib(Dib(GetParam().header, GetParam().extraBytes)));
}

Header With(void (*change)(Header&)) {
    Header h;
    change(h);
    return h;
}

INSTANTIATE_TEST_SUITE_P(
    DecodeDib, MalformedDib,
    testing::Values(
        Malformed{"RowsCutShort", Header{}, 15},
        Malformed{"HeaderTooSmall", With([](Header& h) { h.size = 12; }), 16},
        Malformed{"HeaderLongerThanTheBytes", With([](Header& h) { h.size = 400; }), 16},
        Malformed{"TwoPlanes", With([](Header& h) { h.planes = 2; }), 16},
        Malformed{"SixteenBits", With([](Header& h) { h.bitCount = 16; }), 16},
        Malformed{"Compressed", With([](Header& h) { h.compression = 1; }), 16},
        Malformed{"ZeroWidth", With([](Header& h) { h.width = 0; }), 16},
        Malformed{"NegativeWidth", With([](Header& h) { h.width = -2; }), 16},
        Malformed{"ZeroHeight", With([](Header& h) { h.height = 0; }), 16},
        Malformed{"MostNegativeHeight", With([](Header& h) { h.height = INT32_MIN; }), 16},
        Malformed{"HugeSize", With([](Header& h) { h.width = 0x7FFFFFFF; h.height = 0x7FFFFFFF; }), 16},
        Malformed{"MorePaletteEntriesThanIndices",
                  With([](Header& h) { h.bitCount = 4; h.colorsUsed = 17; }), 200},
        Malformed{"PaletteCutShort", With([](Header& h) { h.bitCount = 8; }), 100}),
    [](const testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(DecodeDib, FewerBytesThanAHeaderAreRefused) {
    EXPECT_FALSE(DecodeDib(std::vector<uint8_t>(39, 0)));
    EXPECT_FALSE(DecodeDib({}));
}

}  // namespace
}  // namespace orlo::platform::headless
