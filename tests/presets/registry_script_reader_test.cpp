// The registry script reader on the scripts people have: what Windows'
// registry editor and the dialog's Export write, hand edits of them, and files
// that are none of these.
#include "presets/registry_script_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/registry_access.h"
#include "presets/preset_export.h"
#include "tests/presets/preset_blocks.h"

namespace orlo::testing {
namespace {

RegistryScriptReading Read(const std::string& text) {
    return ReadRegistryScript(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Utf16(const std::u16string& text, bool bigEndian = false) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char low = char(unit & 0xFF), high = char(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

const std::vector<uint8_t> kBytes = {0x01, 0x02, 0xab, 0xff};

struct GoodCase {
    const char* what;
    std::string script;
    std::string name;  // of the one value under the one key
    uint32_t type;
    std::vector<uint8_t> data;
};

TEST(RegistryScriptReaderTest, ReadsTheFormsEditorsAndPeopleWrite) {
    const GoodCase cases[] = {
        {"the dialog's export", "REGEDIT4\r\n\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\r\n\"Mine\"=hex:01,02,ab,ff\r\n", "Mine",
         kScriptBinaryType, kBytes},
        {"LF line ends", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"Mine\"=hex:01,02,ab,ff\n", "Mine", kScriptBinaryType,
         kBytes},
        {"CR line ends", "REGEDIT4\r[HKEY_LOCAL_MACHINE\\K]\r\"Mine\"=hex:01,02,ab,ff", "Mine", kScriptBinaryType,
         kBytes},
        {"wrapped over three lines",
         "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"Mine\"=hex:01,\\\r\n  02,\\\r\n  ab,ff\r\n", "Mine",
         kScriptBinaryType, kBytes},
        {"blanks around = and after the key, upper-case digits",
         "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]  \n  \"Mine\" = HEX: 01, 02 ,AB,FF  \n", "Mine", kScriptBinaryType, kBytes},
        {"comments and blank lines", "REGEDIT4\n; a note\n\n[HKEY_LOCAL_MACHINE\\K]\n;\"x\"=zz\n\"Mine\"=hex:01,02,ab,ff\n",
         "Mine", kScriptBinaryType, kBytes},
        {"escaped quote and backslash", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"Say \\\"Hi\\\" \\\\ now\"=hex:01\n",
         "Say \"Hi\" \\ now", kScriptBinaryType, {1}},
        {"an unescaped backslash of an older export", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"C:\\temp\"=hex:01\n",
         "C:\\temp", kScriptBinaryType, {1}},
        {"the unnamed value", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n@=hex:\n", "", kScriptBinaryType, {}},
        {"a string", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"Dir\"=\"C:\\\\x\\\\\"\n", "Dir", kScriptStringType,
         {'C', ':', '\\', 'x', '\\', 0}},
        {"a dword", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"N\"=dword:00000102\n", "N", kScriptDwordType,
         {0x02, 0x01, 0, 0}},
        {"hex(2)", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"E\"=hex(2):43,00,00,00\n", "E", 2, {0x43, 0, 0, 0}},
        {"a UTF-8 mark and the later header", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"Mine\"=hex:01,02,ab,ff\n",
         "Mine", kScriptBinaryType, kBytes},
        {"UTF-16 from the registry editor",
         Utf16(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"Caf\u00e9 \u20ac\"=hex:01,02,\\\r\n  ab,ff\r\n\r\n"),
         "Caf\xE9 \x80", kScriptBinaryType, kBytes},
        {"UTF-16, big-endian, a character beyond the code page",
         Utf16(u"Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\K]\n\"\u4e2d\U0001F600\"=hex:01\n", true), "??",
         kScriptBinaryType, {1}},
    };
    for (const GoodCase& c : cases) {
        const RegistryScriptReading reading = Read(c.script);
        ASSERT_FALSE(reading.error) << c.what << ": line " << reading.error->line << ": " << reading.error->reason;
        ASSERT_EQ(reading.keys.size(), 1u) << c.what;
        EXPECT_EQ(reading.keys[0].path, "HKEY_LOCAL_MACHINE\\K") << c.what;
        ASSERT_EQ(reading.keys[0].values.size(), 1u) << c.what;
        const ScriptValue& value = reading.keys[0].values[0];
        EXPECT_EQ(value.name, c.name) << c.what;
        EXPECT_EQ(value.type, c.type) << c.what;
        EXPECT_EQ(value.data, c.data) << c.what;
    }
}

struct BadCase {
    const char* what;
    std::string script;
    int line;
    const char* reason;
};

TEST(RegistryScriptReaderTest, RefusesWhatItCannotReadWholeWithTheLineAndWhy) {
    const BadCase cases[] = {
        {"an empty file", "", 1, "not a registry script"},
        {"a picture", "\x89PNG\r\n\x1A\n", 1, "not a registry script"},
        {"a non-hex digit", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=hex:01,0g\n", 3, "'g' is not a hex digit"},
        {"a non-hex digit on a continuation line", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=hex:01,\\\n  zz\n", 4,
         "'z' is not a hex digit"},
        {"wrapped past the end", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=hex:01,\\\n", 3, "past the end"},
        {"bytes without commas", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=hex:01 02\n", 3, "separated by commas"},
        {"three digits", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=hex:012\n", 3, "more than two digits"},
        {"a doubled comma", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=hex:01,,02\n", 3, "a comma where"},
        {"an unterminated name", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a=hex:01\n", 3, "no closing"},
        {"a NUL in a name", std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a") + '\0' + "b\"=hex:01\n", 3, "NUL"},
        {"a value before any key", "REGEDIT4\n\"a\"=hex:01\n", 2, "before the first key"},
        {"an unknown kind", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=qword:01\n", 3, "neither a string"},
        {"a deleted value", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=-\n", 3, "deleting a value"},
        {"a deleted key", "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\K]\n", 2, "deleting a key"},
        {"text after the key", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K] x\n", 2, "after the key"},
        {"a stray line", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\nhello\n", 3, "neither a key"},
        {"a long dword", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"a\"=dword:123456789\n", 3, "1 to 8 hex digits"},
        {"half a UTF-16 character", Utf16(u"Windows Registry Editor Version 5.00\n") + "x", 1, "half a character"},
    };
    for (const BadCase& c : cases) {
        const RegistryScriptReading reading = Read(c.script);
        ASSERT_TRUE(reading.error) << c.what;
        EXPECT_TRUE(reading.keys.empty()) << c.what << ": nothing is read from a script that fails";
        EXPECT_EQ(reading.error->line, c.line) << c.what << ": " << reading.error->reason;
        EXPECT_NE(reading.error->reason.find(c.reason), std::string::npos) << c.what << ": " << reading.error->reason;
    }
}

TEST(RegistryScriptReaderTest, ReadsBackEveryExportExactly) {
    const std::vector<StoredPreset> presets = {{"Last Used", ValidBlock()},
                                               {"Say \"Hi\" \\ now", MarkedBlock()},
                                               {"", InvalidBlock()},
                                               {"x\"=hex:00 [HKEY_LOCAL_MACHINE\\Evil]", ValidBlock()}};
    const auto text = FormatPresetExport("HKEY_CURRENT_USER", kSettingsRegistryKey, presets);
    ASSERT_TRUE(text);
    const RegistryScriptReading reading = Read(*text);
    ASSERT_FALSE(reading.error) << reading.error->reason;
    ASSERT_EQ(reading.keys.size(), 1u);
    EXPECT_EQ(reading.keys[0].path, std::string("HKEY_CURRENT_USER\\") + kSettingsRegistryKey);
    ASSERT_EQ(reading.keys[0].values.size(), presets.size());
    for (size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(reading.keys[0].values[i].name, presets[i].name);
        EXPECT_EQ(reading.keys[0].values[i].data,
                  std::vector<uint8_t>(presets[i].block.begin(), presets[i].block.end()));
    }
}

}  // namespace
}  // namespace orlo::testing
