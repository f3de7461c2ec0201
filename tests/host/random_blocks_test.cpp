// Seeded random settings blocks, every field anywhere within its width, sent
// through the whole plug-in as a replayed action. Replay a failure with
// --gtest_random_seed=<seed printed>.
#include <gtest/gtest.h>

#include <random>

#include "entry/selectors.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/test_host.h"

namespace orlo::testing {
namespace {

SettingsBytes RandomBlock(std::mt19937& random) {
    Params params{};
    for (const FieldSpec& spec : kSettingsFields) {
        const uint32_t top = (1u << spec.width) - 1;
        // Edges of the width are where arithmetic breaks, so favour them.
        switch (random() % 4) {
            case 0: params[spec.index] = int32_t(top); break;
            case 1: params[spec.index] = 0; break;
            default: params[spec.index] = int32_t(random() & top); break;
        }
    }
    SettingsBytes block{};
    EncodeSettings(params, block.data());
    block[kRevisionOffset] = uint8_t(random() % 3);
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

class RandomBlocks : public RegistryTest {};

TEST_F(RandomBlocks, DecodeRoundTripsAndEveryBlockRendersInsideThePicture) {
    const unsigned seed = unsigned(::testing::UnitTest::GetInstance()->random_seed()) + 20261222u;
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    struct Shape {
        int width, height, planes, filterCase;
        bool mask;
    } shapes[] = {
        {31, 27, 3, abi::filterCaseFlatImageNoSelection, false},
        {26, 40, 4, abi::filterCaseEditableTransparencyWithSelection, true},
        {48, 33, 3, abi::filterCaseFlatImageWithSelection, true},
    };
    for (int round = 0; round < 150; ++round) {
        SettingsBytes block = RandomBlock(random);
        const Params before = DecodeSettings(block.data());
        SettingsBytes copy = block;
        ASSERT_TRUE(ValidateBlock(copy.data()));

        const Shape& shape = shapes[round % 3];
        TestHost host(shape.width, shape.height, shape.planes, shape.filterCase);
        if (shape.mask) host.AddMask(uint8_t(random()));
        host.ReplayBlock(block.data());
        ASSERT_EQ(host.RunWithoutDialog(), abi::noErr) << "round " << round;

        SettingsBytes stored{};
        ASSERT_TRUE(ReadLastUsed(stored));
        ASSERT_TRUE(ValidateBlock(stored.data()));
        Params after = DecodeSettings(stored.data());
        Params expected = before;
        // Validation switches White Canvas off; nothing else may change.
        expected[field::kWhiteCanvasMode] &= 1;
        if (block[kRevisionOffset] < kRevisionByte && (before[field::kWhiteCanvasMode] & 1) == 0 &&
            before[field::kWhiteCanvasMode] != 0) {
            expected[field::kSaturation] = DecodeSettings(copy.data())[field::kSaturation];
        }
        EXPECT_EQ(after, expected) << "round " << round;
    }
}

}  // namespace
}  // namespace orlo::testing
