#include "presets/preset_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/save_preset_dialog.h"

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

struct DecidedNameCase {
    const char* fieldText;
    const char* decided;
};

// The listed names: one longer than a user may type, one short.
constexpr DecidedNameCase kDecidedNameCases[] = {
    {"Imported from the old workstation", "Imported from the old workstation"},  // chosen: whole
    {"Imported from the old workstation`", "Imported from the old workstation`"},  // chosen, then marked
    {"Imported from the old workstation 2", "Imported from the old "},            // typed: cut
    {"imported from the old workstation", "imported from the old "},              // typed in other letters
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUV"},
    {"Mine", "Mine"},
    {"", ""},
};

TEST(DecidedPresetNameTest, KeepsAChosenNameWholeAndCutsATypedOne) {
    const std::vector<std::string> chosen = {"Mine", "Imported from the old workstation"};
    for (const DecidedNameCase& c : kDecidedNameCases)
        EXPECT_EQ(DecidedPresetName(c.fieldText, chosen), c.decided) << c.fieldText;
}

}  // namespace
}  // namespace orlo
