#include "host/registry_access.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/registry_fixture.h"

namespace orlo::testing {
namespace {

using RegistryAccessTest = RegistryTest;

void Write(const std::string& name, uint8_t fill, uint32_t size = kSettingsLength) {
    std::vector<uint8_t> data(size, fill);
    ASSERT_EQ(WriteRegistryValue(name.c_str(), kSettingsRegistryKey, data.data(), size, false),
              platform::kRegistryOk);
}

TEST_F(RegistryAccessTest, ReadsByNameEnumeratesAndDeletes) {
    Write("Last Used", 0x11);
    Write("Mine", 0x22);
    uint8_t data[kSettingsLength];
    char name[kSettingsLength + 1] = "Mine";
    ASSERT_EQ(ReadRegistryValue(kSettingsRegistryKey, name, data, kReadValueByName, kSettingsLength), 0);
    EXPECT_EQ(data[63], 0x22);

    ASSERT_EQ(ReadRegistryValue(kSettingsRegistryKey, name, data, 1, kSettingsLength), 0);
    EXPECT_STREQ(name, "Last Used");
    EXPECT_EQ(data[0], 0x11);
    ASSERT_EQ(ReadRegistryValue(kSettingsRegistryKey, name, data, 2, kSettingsLength), 0);
    EXPECT_STREQ(name, "Mine");
    EXPECT_NE(ReadRegistryValue(kSettingsRegistryKey, name, data, 3, kSettingsLength), 0);

    char doomed[] = "Last Used";
    EXPECT_EQ(ReadRegistryValue(kSettingsRegistryKey, doomed, data, kDeleteValueByName, kSettingsLength), 0);
    EXPECT_NE(ReadRegistryValue(kSettingsRegistryKey, doomed, data, kDeleteValueByName, kSettingsLength), 0);
    ASSERT_EQ(ReadRegistryValue(kSettingsRegistryKey, name, data, 1, kSettingsLength), 0);
    EXPECT_STREQ(name, "Mine");
}

TEST_F(RegistryAccessTest, OversizedValuesAndNamesFailAndLeaveTheBufferCleared) {
    Write("Long", 0x33, 100);
    uint8_t data[kSettingsLength];
    std::fill(std::begin(data), std::end(data), 0x77);
    char name[] = "Long";
    EXPECT_NE(ReadRegistryValue(kSettingsRegistryKey, name, data, kReadValueByName, kSettingsLength), 0);
    EXPECT_EQ(std::count(std::begin(data), std::end(data), 0), kSettingsLength);

    ClearSettingsKey();
    Write("Alpha", 1);
    Write("B" + std::string(63, 'n'), 2);  // no room for its terminator in a 64-byte name buffer
    Write("Charlie", 3);
    char found[kSettingsLength + 1];
    EXPECT_EQ(ReadRegistryValue(kSettingsRegistryKey, found, data, 1, kSettingsLength), 0);
    EXPECT_NE(ReadRegistryValue(kSettingsRegistryKey, found, data, 2, kSettingsLength), 0);
}

TEST_F(RegistryAccessTest, MissingKeyOrValueIsAnError) {
    uint8_t data[kSettingsLength];
    char name[] = "Last Used";
    EXPECT_NE(ReadRegistryValue("Software\\Caskmoor\\Nowhere", name, data, kReadValueByName, kSettingsLength), 0);
    Write("Other", 1);
    EXPECT_NE(ReadRegistryValue(kSettingsRegistryKey, name, data, kReadValueByName, kSettingsLength), 0);
}

#if !defined(_WIN32)
TEST_F(RegistryAccessTest, HostWithoutElevationKeepsItsSettingsUnderTheUserRoot) {
    platform::headless::SetRootWritable(platform::RegistryRoot::LocalMachine, false);
    EXPECT_EQ(SettingsRegistryRoot(), platform::RegistryRoot::CurrentUser);
    Write("Last Used", 0x44);
    uint8_t data[kSettingsLength] = {};
    char name[] = "Last Used";
    ASSERT_EQ(ReadRegistryValue(kSettingsRegistryKey, name, data, kReadValueByName, kSettingsLength), 0);
    EXPECT_EQ(data[0], 0x44);

    platform::headless::SetRootWritable(platform::RegistryRoot::LocalMachine, true);
    EXPECT_EQ(SettingsRegistryRoot(), platform::RegistryRoot::CurrentUser) << "chosen once per process";
    ForgetRegistryRootChoice();
    EXPECT_EQ(SettingsRegistryRoot(), platform::RegistryRoot::LocalMachine);
}
#endif

}  // namespace
}  // namespace orlo::testing
