#include "presets/user_presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/preset_names.h"
#include "presets/registry_presets.h"
#include "tests/support/registry_fixture.h"
#include "tests/presets/preset_blocks.h"

namespace orlo::testing {
namespace {

using UserPresetsTest = RegistryTest;

std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    for (const StoredPreset& preset : ReadRegistryPresets(kSettingsRegistryKey))
        texts.push_back(UserPresetListText(preset));
    return texts;
}

// Wine's registry enumerates values by name, Windows' and the headless one in
// the order they were made: the names are made in the order of their names.
TEST_F(UserPresetsTest, ListsEveryValueInOrderWithItsPrefix) {
    WriteUserPreset("Broken", InvalidBlock());
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Marked", MarkedBlock());
    WriteUserPreset(std::string(63, 'n'), ValidBlock());  // the longest name that fits
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"?Broken", ">Last Used", "#Marked",
                                                     ">" + std::string(63, 'n')}));
}

// Such a value once ended the list and took every preset after it along.
TEST_F(UserPresetsTest, AValueThatDoesNotFitIsLeftOutAndTheOthersListed) {
    struct Case {
        const char* what;
        std::string name;
        size_t size;
    };
    const Case cases[] = {
        {"a name of 64 characters", std::string(64, 'x'), kSettingsLength},
        {"a value of 65 bytes", "Middle", kSettingsLength + 1},
    };
    for (const Case& c : cases) {
        ClearSettingsKey();
        WriteUserPreset("A First", ValidBlock());
        WriteValue(c.name, std::vector<uint8_t>(c.size, 0x5A));
        WriteUserPreset("Z After", ValidBlock());
        EXPECT_EQ(ListTexts(), (std::vector<std::string>{">A First", ">Z After"})) << c.what;
    }
}

// Ten bytes fill indexes 0 to 9, so index 10 is the first that must be zero.
TEST_F(UserPresetsTest, AShortValueIsReadWithZerosAfterIt) {
    WriteValue("Short", std::vector<uint8_t>(10, 0xEE));
    const std::vector<StoredPreset> presets = ReadRegistryPresets(kSettingsRegistryKey);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].block[9], 0xEE);
    EXPECT_EQ(presets[0].block[10], 0);
    EXPECT_EQ(UserPresetPrefix(presets[0]), kInvalidPresetPrefix);
}

TEST_F(UserPresetsTest, AMissingKeyHasNoUserPresets) {
    EXPECT_TRUE(ReadRegistryPresets("Software\\Caskmoor\\Nowhere").empty());
}

TEST(UserPresetPrefixTest, ValidationDoesNotChangeTheStoredBytes) {
    StoredPreset preset{"Canvas", ValidBlock()};
    preset.block[23] |= 0x80;  // White Canvas on: validation would switch it off
    // Without a fresh checksum for the changed byte the block would count as invalid, and the test
    // would not reach the setting it is about.
    StoreChecksum(preset.block.data(), kSettingsLength);
    const auto before = preset.block;
    EXPECT_EQ(UserPresetPrefix(preset), kValidPresetPrefix);
    EXPECT_EQ(preset.block, before);
}

}  // namespace
}  // namespace orlo::testing
