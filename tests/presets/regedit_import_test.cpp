// The export as the user would use it: written by the plug-in's own code into
// a file, then imported with the system's registry editor (Wine's regedit)
// into the emptied settings key, where every value must come back exactly.
#include <gtest/gtest.h>

#include <process.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "presets/preset_export.h"
#include "presets/registry_presets.h"
#include "tests/support/registry_fixture.h"
#include "tests/presets/preset_blocks.h"

namespace orlo::testing {
namespace {

namespace pf = platform;

struct Value {
    std::string name;
    std::vector<uint8_t> data;
    bool operator==(const Value&) const = default;
    friend void PrintTo(const Value& value, std::ostream* out) {
        *out << '"' << value.name << "\" (" << value.data.size() << " bytes)";
    }
};

std::vector<Value> SettingsKeyValues() {
    std::vector<Value> values;
    pf::RegistryKey key;
    if (key.Open(SettingsRegistryRoot(), kSettingsRegistryKey) != pf::kRegistryOk) return values;
    for (uint32_t i = 0;; ++i) {
        char name[256];
        uint8_t data[256];
        uint32_t size = sizeof data;
        if (key.EnumValue(i, name, sizeof name, data, &size) != pf::kRegistryOk) break;
        values.push_back({name, std::vector<uint8_t>(data, data + size)});
    }
    return values;
}

// The editor of the plug-in's registry view: a module sees the view of its
// own width, and a 64-bit prefix keeps the 32-bit editor in syswow64.
std::filesystem::path RegistryEditor() {
    const char* windows = std::getenv("WINDIR");
    const std::filesystem::path folder = windows ? windows : "C:\\windows";
    const std::filesystem::path wow = folder / "syswow64" / "regedit.exe";
    const bool module32 = sizeof(void*) == 4;
    return module32 && std::filesystem::exists(wow) ? wow : folder / "regedit.exe";
}

int ImportSilently(const std::filesystem::path& file) {
    const std::string editor = RegistryEditor().string();
    // Appended, not prepended to a temporary: GCC 12 warns of an overlap that cannot happen.
    std::string quoted = "\"";
    quoted += file.string();
    quoted += '"';
    return int(_spawnl(_P_WAIT, editor.c_str(), "regedit.exe", "/S", quoted.c_str(), nullptr));
}

using RegeditImportTest = RegistryTest;

TEST_F(RegeditImportTest, TheExportedFileRestoresEveryValueExactly) {
    WriteUserPreset("Last Used", ValidBlock());
    WriteUserPreset("Mine", MarkedBlock());
    WriteUserPreset("Quote \" and \\ slash\\", InvalidBlock());
    const std::vector<Value> before = SettingsKeyValues();
    ASSERT_EQ(before.size(), 3u);

    const auto script = ExportRegistryPresets(kSettingsRegistryKey);
    ASSERT_TRUE(script);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "orlo3d-presets-import.reg";
    ASSERT_TRUE(WriteExportFile(file.string(), *script));

    ClearSettingsKey();
    ASSERT_TRUE(SettingsKeyValues().empty());
    ASSERT_EQ(ImportSilently(file), 0) << RegistryEditor();
    EXPECT_EQ(SettingsKeyValues(), before) << *script;
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace orlo::testing
