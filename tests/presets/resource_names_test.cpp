#include "presets/preset_names.h"

#include <gtest/gtest.h>

namespace orlo {
namespace {

struct NameCase {
    const char* resourceName;
    const char* displayName;
};

// The eight shipped presets, then the rules' corners.
constexpr NameCase kDisplayNames[] = {
    {"BEHIND_BARS", "Behind Bars"},
    {"DANCE_FLOOR", "Dance Floor"},
    {"EMBOSSED_SHEET", "Embossed Sheet"},
    {"HERRING_BONUS", "Herring Bonus"},
    {"JALOUSIE", "Jalousie"},
    {"PINION_UNION", "Pinion Union"},
    {"SERRATED_RAY", "Serrated Ray"},
    {"TESSELATION", "Tesselation"},
    {"TWO__WORDS", "TwoWords"},
    {"A___B", "A B"},            // the pair joins, the third underscore is a blank
    {"ROCK:ROLL", "Rockroll"},   // a colon is dropped and capitalises nothing
    {"ROCK-ROLL", "Rock-Roll"},  // any other non-letter capitalises the next one
    {"DON'T_STOP", "Don't Stop"},
    {"NO.8_BALL", "No.8 Ball"},  // full stop and 8 keep the next letter small
    {"MIX2ME", "Mix2Me"},
    {"TRAILING_", "Trailing_"},  // the last character is never examined
    {"END__", "End"},
    {"_LEAD", " Lead"},
    {"x", "X"},
    {"", ""},
};

class DisplayNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameTest, TurnsResourceNameIntoListText) {
    EXPECT_EQ(DisplayName(GetParam().resourceName), GetParam().displayName);
}

INSTANTIATE_TEST_SUITE_P(Names, DisplayNameTest, ::testing::ValuesIn(kDisplayNames));

TEST(ResourceNameTest, UpperCasesAndJoinsWordsWithUnderscores) {
    EXPECT_EQ(ResourceName("Behind Bars"), "BEHIND_BARS");
    EXPECT_EQ(ResourceName("herring bonus"), "HERRING_BONUS");
    EXPECT_EQ(ResourceName("Two  Blanks"), "TWO__BLANKS");
}

TEST(ResourceNameTest, KeepsABlankInTheLastPosition) {
    EXPECT_EQ(ResourceName("Jalousie "), "JALOUSIE ");
    EXPECT_EQ(ResourceName(" "), " ");
    EXPECT_EQ(ResourceName(""), "");
}

TEST(ResourceNameTest, FindsEveryShippedPresetFromItsListText) {
    for (const NameCase& preset : kDisplayNames) {
        const std::string resource = preset.resourceName;
        if (resource.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_") != std::string::npos) continue;
        if (resource.find("__") != std::string::npos || resource.empty() || resource.front() == '_' ||
            resource.back() == '_') {
            continue;
        }
        EXPECT_EQ(ResourceName(DisplayName(resource)), resource);
    }
}

TEST(DisplayNameTest, IgnoresBytesOutsideAscii) {
    // Letters of other code pages count as non-letters: the next one is capitalised.
    EXPECT_EQ(DisplayName("CAF\xC9NOIR"), "Caf\xC9Noir");
}

}  // namespace
}  // namespace orlo
