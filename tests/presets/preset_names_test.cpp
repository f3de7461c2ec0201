#include "presets/preset_names.h"

#include <gtest/gtest.h>

namespace orlo {
namespace {

struct StripCase {
    const char* text;
    const char* valueName;
};

constexpr StripCase kStripCases[] = {
    {">Last Used", "Last Used"},
    {"#Marked", "Marked"},
    {"?Broken", "Broken"},
    {"Typed   ", "Typed"},
    {">>Twice", ">Twice"},      // one prefix only
    {" Lead", " Lead"},         // leading blanks stay
    {"Mid dle ", "Mid dle"},
    {">", ""},
    {"   ", ""},
    {"", ""},
    {"Behind Bars", "Behind Bars"},
};

TEST(StripPresetNameTest, DropsOnePrefixAndTheTrailingBlanks) {
    for (const StripCase& c : kStripCases) EXPECT_EQ(StripPresetName(c.text), c.valueName) << c.text;
}

TEST(PrefixNameTest, PutsTheCharacterInFront) {
    EXPECT_EQ(PrefixName("Last Used", kValidPresetPrefix), ">Last Used");
    EXPECT_EQ(PrefixName("", kMarkedPresetPrefix), "#");
    EXPECT_EQ(StripPresetName(PrefixName("Mine", kInvalidPresetPrefix)), "Mine");
}

}  // namespace
}  // namespace orlo
