// The link's hand cursor as the module holds it: a cursor group named 120 that
// lists one 32 x 32 monochrome image, and that image with its hotspot on the
// tip of the pointing finger.
#include <gtest/gtest.h>

#include "platform/module_resources.h"
#include "tests/resources/bitmap_view.h"

namespace orlo::test {
namespace {

using platform::FindModuleResource;
using platform::ResourceId;

constexpr uint16_t kCursorType = 1;        // RT_CURSOR
constexpr uint16_t kCursorGroupType = 12;  // RT_GROUP_CURSOR
constexpr uint16_t kHandCursor = 120;
constexpr int kSide = 32;
constexpr size_t kMaskBytes = kSide * kSide / 8;
constexpr size_t kImageBytes = 40 + 8 + 2 * kMaskBytes;  // header, 2 colours, XOR and AND

struct CursorImage {
    uint16_t hotspotX = 0, hotspotY = 0;
    std::span<const uint8_t> image;  // the BITMAPINFOHEADER onwards

    // The AND mask comes after the XOR mask; both run bottom-up, 4 bytes a row.
    bool Opaque(int x, int y) const {
        const size_t row = 40 + 8 + kMaskBytes + size_t(kSide - 1 - y) * (kSide / 8);
        return ((image[row + size_t(x) / 8] >> (7 - x % 8)) & 1) == 0;
    }
};

class HandCursor : public testing::Test {
protected:
    void SetUp() override {
        const auto group = FindModuleResource(ResourceId::Number(kCursorGroupType),
                                              ResourceId::Number(kHandCursor));
        ASSERT_TRUE(group) << "no cursor group " << kHandCursor;
        // Directory: reserved, type 2, count; one entry of width, height (of
        // both masks), planes, bit count, size of the image resource, its number.
        ASSERT_EQ(group->size(), 6u + 14u);
        EXPECT_EQ(ReadLe16(*group, 0), 0);
        EXPECT_EQ(ReadLe16(*group, 2), 2);
        ASSERT_EQ(ReadLe16(*group, 4), 1);
        EXPECT_EQ(ReadLe16(*group, 6), kSide);
        EXPECT_EQ(ReadLe16(*group, 8), 2 * kSide);
        EXPECT_EQ(ReadLe16(*group, 10), 1);
        EXPECT_EQ(ReadLe16(*group, 12), 1);
        EXPECT_EQ(ReadLe32(*group, 14), 4 + kImageBytes);
        const auto image = FindModuleResource(ResourceId::Number(kCursorType),
                                              ResourceId::Number(ReadLe16(*group, 18)));
        ASSERT_TRUE(image) << "the group names cursor image " << ReadLe16(*group, 18);
        ASSERT_EQ(image->size(), 4 + kImageBytes);
        cursor_.hotspotX = ReadLe16(*image, 0);
        cursor_.hotspotY = ReadLe16(*image, 2);
        cursor_.image = image->subspan(4);
    }

    CursorImage cursor_;
};

TEST_F(HandCursor, Is32By32Monochrome) {
    const auto& image = cursor_.image;
    EXPECT_EQ(ReadLe32(image, 0), 40u);
    EXPECT_EQ(int32_t(ReadLe32(image, 4)), kSide);
    EXPECT_EQ(int32_t(ReadLe32(image, 8)), 2 * kSide);  // XOR and AND masks
    EXPECT_EQ(ReadLe16(image, 12), 1);
    EXPECT_EQ(ReadLe16(image, 14), 1);
    EXPECT_EQ(ReadLe32(image, 16), 0u);
    // Colour 0 black, colour 1 white.
    EXPECT_EQ(ReadLe32(image, 40), 0x000000u);
    EXPECT_EQ(ReadLe32(image, 44), 0xFFFFFFu);
}

TEST_F(HandCursor, PointsWithTheHotspotOnTheFingerTip) {
    const int x = cursor_.hotspotX, y = cursor_.hotspotY;
    ASSERT_LT(x, kSide);
    ASSERT_LT(y, kSide);
    EXPECT_TRUE(cursor_.Opaque(x, y)) << "the hotspot lies on the hand";
    for (int row = 0; row < y; ++row)
        for (int column = 0; column < kSide; ++column)
            EXPECT_FALSE(cursor_.Opaque(column, row))
                << "nothing of the hand above the tip, at " << column << "," << row;
    // Below the tip runs the finger: an unbroken column of the hand.
    for (int row = y; row < y + 12; ++row)
        EXPECT_TRUE(cursor_.Opaque(x, row)) << "finger below the tip, row " << row;
    // The finger is narrow: the hand widens only well below the tip.
    int width = 0;
    for (int column = 0; column < kSide; ++column) width += cursor_.Opaque(column, y + 4);
    EXPECT_LE(width, 6);
}

TEST_F(HandCursor, LeavesTheAreaAroundTheHandTransparent) {
    int opaque = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) opaque += cursor_.Opaque(x, y);
    EXPECT_GT(opaque, 150);
    EXPECT_LT(opaque, kSide * kSide / 2);
    EXPECT_FALSE(cursor_.Opaque(kSide - 1, 0));
    EXPECT_FALSE(cursor_.Opaque(0, kSide - 1));
}

}  // namespace
}  // namespace orlo::test
