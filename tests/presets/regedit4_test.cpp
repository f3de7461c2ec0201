#include "presets/regedit4.h"

#include <gtest/gtest.h>

namespace orlo::platform {
namespace {

TEST(RegistryScript, RoundTripsAwkwardNamesAndBothValueTypes) {
    const std::vector<RegistryScriptKey> keys = {
        {"HKEY_LOCAL_MACHINE\\Software\\Caskmoor\\Orlo3d",
         {{"Last Used", RegistryValueType::Binary, {0x00, 0xff, 0x10}},
          {"Say \"hi\" \\ bye", RegistryValueType::Binary, {1, 2}},
          {"Dir", RegistryValueType::String, {'C', ':', '\\', 'x', '\\', 0}}}},
        {"HKEY_CURRENT_USER\\Software\\Caskmoor", {}},
    };
    const auto text = FormatRegistryScript(keys);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("REGEDIT4\r\n", 0), 0u);
    EXPECT_NE(text->find("\"Say \\\"hi\\\" \\\\ bye\"=hex:01,02"), std::string::npos) << *text;
    EXPECT_NE(text->find("\"Dir\"=\"C:\\\\x\\\\\""), std::string::npos) << *text;

    const auto parsed = ParseRegistryScript(*text);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].path, keys[0].path);
    ASSERT_EQ(parsed[0].values.size(), 3u);
    EXPECT_EQ(parsed[0].values[1].name, "Say \"hi\" \\ bye");
    EXPECT_EQ(parsed[0].values[0].data, keys[0].values[0].data);
    EXPECT_EQ(parsed[0].values[2].type, RegistryValueType::String);
    EXPECT_EQ(parsed[0].values[2].data, keys[0].values[2].data);
}

TEST(RegistryScript, RefusesWhatItCannotCarry) {
    EXPECT_FALSE(QuoteScriptString("two\nlines"));
    EXPECT_FALSE(FormatRegistryScript({{"HKEY_CURRENT_USER\\X", {{"a\rb", RegistryValueType::Binary, {}}}}}));
}

TEST(RegistryScript, ReadsWrappedHexAndSkipsGarbage) {
    const char* text =
        "REGEDIT4\n\n\"orphan\"=hex:01\n[HKEY_LOCAL_MACHINE\\K]\n"
        "\"wrapped\"=hex:01,02,\\\n  03,04\n"
        "\"bad hex\"=hex:zz\nnot a line\n\"unterminated=hex:01\n@=\"default\"\n";
    const auto parsed = ParseRegistryScript(text);
    ASSERT_EQ(parsed.size(), 1u);
    ASSERT_EQ(parsed[0].values.size(), 2u);
    EXPECT_EQ(parsed[0].values[0].data, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(parsed[0].values[1].name, "");
}

}  // namespace
}  // namespace orlo::platform
