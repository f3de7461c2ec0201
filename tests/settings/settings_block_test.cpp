#include "settings/settings_block.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orlo {
namespace {

SettingsBytes ValidBlock(const Params& params, uint8_t revision = kRevisionByte) {
    SettingsBytes block{};
    EncodeSettings(params, block.data());
    block[kRevisionOffset] = revision;
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

TEST(Checksum, KnownValues) {
    uint8_t zeros[kSettingsLength] = {};
    EXPECT_EQ(ComputeChecksum(zeros, kSettingsLength), 0x8550AA00u);
    const uint8_t abc[7] = {0, 0, 0, 0, 'a', 'b', 'c'};
    EXPECT_EQ(ComputeChecksum(abc, 7), 0x2D85B8B8u);
    EXPECT_EQ(ComputeChecksum(abc, 4), 0u);
    EXPECT_FALSE(ValidateBlock(zeros)) << "an all-zero block must not pass for settings";
}

TEST(FieldTable, CoversTheStreamBitsInOrder) {
    int bits = 0;
    for (const FieldSpec& spec : kSettingsFields) bits += spec.width;
    EXPECT_EQ(bits, 359);
    EXPECT_EQ(kFirstFieldBit + bits - 1, 406);
    EXPECT_EQ(kFieldWidthTable.back(), kFieldTableEnd);
    EXPECT_EQ(FindFieldByName("rotate"), 32);
    EXPECT_FALSE(FindFieldByName("nonsense").has_value());
}

TEST(BitCodec, WritesLeastSignificantBitFirstFromTheTopOfEachByte) {
    uint8_t block[kSettingsLength] = {};
    int position = kFirstFieldBit;
    WriteField(block, position, 10, 250);
    EXPECT_EQ(position, 58);
    // 250 = 0b0011111010: value bit 0 is stream bit 48, the top bit of byte 6.
    EXPECT_EQ(block[6], 0b01011111);
    EXPECT_EQ(block[7], 0b00000000);
    position = kFirstFieldBit;
    EXPECT_EQ(ReadField(block, position, 10), 250u);

    position = 100;
    WriteField(block, position, 7, 300);
    position = 100;
    EXPECT_EQ(ReadField(block, position, 7), 300u % 128);
}

TEST(BitCodec, EveryFieldRoundTripsAtItsFullWidth) {
    Params params{};
    for (const FieldSpec& spec : kSettingsFields) params[spec.index] = int32_t((1u << spec.width) - 1);
    SettingsBytes block = ValidBlock(params);
    const Params decoded = DecodeSettings(block.data());
    EXPECT_EQ(decoded, params);
    EXPECT_EQ(block[50] & 0x01, 0) << "bit 407 stays reserved";
    for (int i = 51; i < kSettingsLength; ++i) EXPECT_EQ(block[i], 0) << "byte " << i;
}

TEST(ValidateBlock, ChecksumFormatAndWhiteCanvas) {
    Params params{};
    params[field::kWhiteCanvasMode] = 2;
    SettingsBytes block = ValidBlock(params);
    EXPECT_TRUE(ValidateBlock(block.data()));
    EXPECT_EQ(DecodeSettings(block.data())[field::kWhiteCanvasMode], 0);

    SettingsBytes wrongFormat = ValidBlock(Params{});
    wrongFormat[kFormatOffset] = 1;
    StoreChecksum(wrongFormat.data(), kSettingsLength);
    EXPECT_FALSE(ValidateBlock(wrongFormat.data()));

    SettingsBytes flipped = ValidBlock(Params{});
    flipped[30] ^= 0x10;
    EXPECT_FALSE(ValidateBlock(flipped.data()));
}

TEST(DecodeSettings, OlderRevisionsHaveNoPerspectiveOrRotation) {
    Params params{};
    params[field::kPerspective] = 80;
    params[field::kRotate] = 10;
    params[field::kSaturation] = 70;
    params[field::kWhiteCanvasMode] = 1;
    const Params older = DecodeSettings(ValidBlock(params, 1).data());
    EXPECT_EQ(older[field::kPerspective], 0);
    EXPECT_EQ(older[field::kRotate], 50);
    EXPECT_EQ(older[field::kSaturation], 20);
    const Params current = DecodeSettings(ValidBlock(params, 2).data());
    EXPECT_EQ(current[field::kPerspective], 80);
    EXPECT_EQ(current[field::kRotate], 10);
    EXPECT_EQ(current[field::kSaturation], 70) << "white canvas only matters to older blocks";
}

TEST(StampForSaving, KeepsThePictureOfAnOlderBlock) {
    Params params{};
    params[field::kHorizontalSpacing] = 25;
    params[field::kPerspective] = 80;
    params[field::kRotate] = 10;
    params[field::kWhiteCanvasMode] = 1;
    SettingsBytes block = ValidBlock(params, 1);
    block[kSettingsLength - 1] |= kUserPresetMarker;
    const Params before = DecodeSettings(block.data());

    StampForSaving(block.data());
    EXPECT_EQ(block[kRevisionOffset], kRevisionByte);
    EXPECT_EQ(block[kSettingsLength - 1] & kUserPresetMarker, 0);
    EXPECT_TRUE(ValidateBlock(block.data()));
    EXPECT_EQ(DecodeSettings(block.data()), before);
}

TEST(SettingsEqual, IgnoresChecksumFormatAndRevision) {
    SettingsBytes a = ValidBlock(Params{});
    SettingsBytes b = a;
    b[0] ^= 0xFF;
    b[4] = 9;
    b[5] = 1;
    EXPECT_TRUE(SettingsEqual(a.data(), b.data(), kSettingsLength));
    b[63] ^= 1;
    EXPECT_FALSE(SettingsEqual(a.data(), b.data(), kSettingsLength));
    EXPECT_TRUE(SettingsEqual(a.data(), b.data(), 6));
}

TEST(Scripting, IntegersAreLittleEndianQuarters) {
    SettingsBytes block{};
    std::iota(block.begin(), block.begin() + kSettingsLength, 0);
    EXPECT_EQ(ScriptingInteger(block.data(), 1), 0x07060504);
    EXPECT_EQ(ScriptingKey(0), 0x6B6B3030u);
    EXPECT_EQ(ScriptingKey(15), 0x6B6B303Fu);  // 'kk0?'
    StoreScriptingInteger(block.data(), 2, -2);
    EXPECT_EQ(block[8], 0xFE);
    EXPECT_EQ(block[11], 0xFF);
}

}  // namespace
}  // namespace orlo
