#include "host/filter_context.h"

#include <gtest/gtest.h>

#include "entry/selectors.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/test_host.h"

namespace orlo::testing {
namespace {

using ContextTest = RegistryTest;

TEST(FinalRenderScale, FollowsTheLargerSide) {
    EXPECT_FLOAT_EQ(FinalRenderScale(6000, 200), 12.0f);
    EXPECT_FLOAT_EQ(FinalRenderScale(400, 300), 1.0f);
    EXPECT_FLOAT_EQ(FinalRenderScale(500, 20), 1.0f);
    EXPECT_FLOAT_EQ(FinalRenderScale(1000, 20), 2.0f);
    EXPECT_FLOAT_EQ(FinalRenderScale(2000, 3000), 6.0f);
}

TEST_F(ContextTest, DisplayRequestFromTheScriptingSystem) {
    TestHost host(40, 40, 3);
    uint8_t block[kContextSettingsBytes] = {};
    host.ReplayBlock(block, kScriptingIntegers, abi::plugInDialogDisplay);
    FilterContext shown(&host.record, kSettingsRegistryKey);
    EXPECT_TRUE(shown.showDialog);
    EXPECT_FLOAT_EQ(shown.scale, 1.0f);
    EXPECT_EQ(shown.planes, 3);
    EXPECT_TRUE(ValidateBlock(shown.settings.data())) << "an invalid descriptor leaves a valid start";
}

TEST_F(ContextTest, WithoutARecordNothingIsLoadedFromTheHostOrStored) {
    {
        FilterContext context(nullptr, kSettingsRegistryKey);
        EXPECT_TRUE(ValidateBlock(context.settings.data()));
    }
    SettingsBytes stored{};
    EXPECT_FALSE(ReadLastUsed(stored));
}

TEST_F(ContextTest, EmptyKeyReadsAndStoresNothing) {
    TestHost host(40, 40, 3);
    host.record.inRect = abi::Rect16{0, 0, 0, 0};  // as after a successful render
    {
        FilterContext context(&host.record, "");
    }
    SettingsBytes stored{};
    EXPECT_FALSE(ReadLastUsed(stored));
}

}  // namespace
}  // namespace orlo::testing
