#include "presets/preset_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presets/regedit4.h"
#include "presets/registry_presets.h"
#include "tests/support/registry_fixture.h"
#include "tests/presets/preset_blocks.h"
#if !defined(_WIN32)
#include "platform/headless/headless_registry.h"
#endif

namespace orlo::testing {
namespace {

// A block as its value line shows it: lower-case pairs joined by commas.
std::string HexPairs(const Block& block) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t byte : block) {
        if (!out.empty()) out += ',';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

TEST(PresetExportTest, WritesTheHeaderTheKeyAndOneLinePerValue) {
    const Block lastUsed = ValidBlock(), marked = MarkedBlock(), broken = InvalidBlock();
    const std::vector<StoredPreset> presets = {
        {"Last Used", lastUsed}, {"Marked", marked}, {"Broken", broken}};
    const std::string expected =
        "REGEDIT4\r\n"
        "\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Caskmoor\\Orlo3d]\r\n"
        "\r\n"
        "\"Last Used\"=hex:" + HexPairs(lastUsed) + "\r\n"
        "\"Marked\"=hex:" + HexPairs(marked) + "\r\n"
        "\"Broken\"=hex:" + HexPairs(broken) + "\r\n";
    EXPECT_EQ(FormatPresetExport("HKEY_LOCAL_MACHINE", kSettingsRegistryKey, presets), expected);
    // 64 pairs, 63 commas.
    EXPECT_EQ(HexPairs(lastUsed).size(), 64u * 3 - 1);
}

TEST(PresetExportTest, AnEmptyKeyStillHasItsHeader) {
    EXPECT_EQ(FormatPresetExport("HKEY_CURRENT_USER", "K", {}),
              "REGEDIT4\r\n\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\r\n");
}

struct NameCase {
    const char* what;
    std::string name;
    std::string field;  // as it starts the value line
};

TEST(PresetExportTest, EscapesNamesSoThatEachImportsBackExactly) {
    const NameCase cases[] = {
        {"plain", "Mine", "\"Mine\"="},
        {"double quote", "Say \"Hi\"", "\"Say \\\"Hi\\\"\"="},
        {"backslash", "C:\\Presets\\", "\"C:\\\\Presets\\\\\"="},
        {"a key injected after a quote", "x\"=hex:00 [HKEY_LOCAL_MACHINE\\Evil]",
         "\"x\\\"=hex:00 [HKEY_LOCAL_MACHINE\\\\Evil]\"="},
        {"the unnamed value", "", "@="},
    };
    for (const NameCase& c : cases) {
        const std::vector<StoredPreset> presets = {{c.name, ValidBlock()}};
        const auto text = FormatPresetExport("HKEY_LOCAL_MACHINE", kSettingsRegistryKey, presets);
        ASSERT_TRUE(text) << c.what;
        const std::vector<platform::RegistryScriptKey> keys = platform::ParseRegistryScript(*text);
        ASSERT_EQ(keys.size(), 1u) << c.what << ": one key, nothing injected";
        ASSERT_EQ(keys[0].values.size(), 1u) << c.what;
        EXPECT_EQ(keys[0].values[0].name, c.name) << c.what;
        EXPECT_NE(text->find("\r\n\r\n" + c.field + "hex:"), std::string::npos) << c.what << "\n" << *text;
    }
}

TEST(PresetExportTest, RefusesANameWithALineBreak) {
    for (const char* name : {"two\r\nlines", "one\nbreak", "carriage\rreturn"}) {
        const std::vector<StoredPreset> presets = {{"Last Used", ValidBlock()}, {name, ValidBlock()}};
        EXPECT_FALSE(FormatPresetExport("HKEY_LOCAL_MACHINE", kSettingsRegistryKey, presets));
    }
}

TEST(DefaultExportFileNameTest, TakesTheKeysLastPart) {
    EXPECT_EQ(DefaultExportFileName(kSettingsRegistryKey), "Orlo3d Presets");
    EXPECT_EQ(DefaultExportFileName("Orlo3d"), "Presets");
    EXPECT_EQ(DefaultExportFileName("\\Orlo3d"), "Presets");  // a backslash first does not count
    EXPECT_EQ(DefaultExportFileName("A\\B\\"), " Presets");
}

using RegistryExportTest = RegistryTest;

TEST_F(RegistryExportTest, NamesTheRootThePluginWritesTo) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Mine", MarkedBlock());
    const auto text = ExportRegistryPresets(kSettingsRegistryKey);
    ASSERT_TRUE(text);
    const std::string root = platform::RegistryRootName(SettingsRegistryRoot());
    EXPECT_EQ(*text, *FormatPresetExport(root, kSettingsRegistryKey,
                                         std::vector<StoredPreset>{{"Last Used", ValidBlock()},
                                                                   {"Mine", MarkedBlock()}}));
}

#if !defined(_WIN32)
TEST_F(RegistryExportTest, AHostThatMayNotWriteTheMachineRootExportsTheUsersRoot) {
    platform::headless::SetRootWritable(platform::RegistryRoot::LocalMachine, false);
    ForgetRegistryRootChoice();
    WriteUserPreset("Last Used", ValidBlock());
    const auto text = ExportRegistryPresets(kSettingsRegistryKey);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\r\n[HKEY_CURRENT_USER\\Software\\Caskmoor\\Orlo3d]\r\n"), std::string::npos);
}
#endif

}  // namespace
}  // namespace orlo::testing
