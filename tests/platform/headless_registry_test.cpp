#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/headless/headless_registry.h"
#include "platform/registry.h"

namespace orlo::platform {
namespace {

class HeadlessRegistryFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() /
                 ("orlo-registry-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".reg"))
                    .string();
        std::remove(path_.c_str());
        headless::ResetRegistry();
    }
    void TearDown() override {
        headless::ResetRegistry();
        std::remove(path_.c_str());
    }
    std::string path_;
};

TEST_F(HeadlessRegistryFile, ChangesPersistAndReloadInOrder) {
    headless::UseRegistryFile(path_);
    {
        RegistryKey key;
        ASSERT_EQ(key.Create(RegistryRoot::LocalMachine, "Software\\Caskmoor\\Orlo3d"), kRegistryOk);
        const uint8_t block[3] = {9, 8, 7};
        ASSERT_EQ(key.SetValue("Zed \"quoted\"", RegistryValueType::Binary, block, 3), kRegistryOk);
        ASSERT_EQ(key.SetValue("Alpha", RegistryValueType::String, "dir\\", 5), kRegistryOk);
        EXPECT_EQ(key.SetValue("line\nbreak", RegistryValueType::Binary, block, 3), kRegistryInvalidParameter);
    }
    headless::ResetRegistry();
    headless::UseRegistryFile(path_);
    RegistryKey key;
    ASSERT_EQ(key.Open(RegistryRoot::LocalMachine, "software\\caskmoor\\ORLO3D"), kRegistryOk)
        << "key names ignore case";
    char name[64];
    uint8_t data[64];
    uint32_t size = sizeof data;
    ASSERT_EQ(key.EnumValue(0, name, sizeof name, data, &size), kRegistryOk);
    EXPECT_STREQ(name, "Zed \"quoted\"");
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(data[2], 7);
    size = sizeof data;
    ASSERT_EQ(key.QueryValue("ALPHA", data, &size), kRegistryOk);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data)), "dir\\");
    EXPECT_EQ(key.EnumValue(2, name, sizeof name, data, &size), kRegistryNoMoreItems);
}

TEST_F(HeadlessRegistryFile, CorruptOrMissingFileGivesAnEmptyRegistry) {
    headless::UseRegistryFile(path_ + ".missing");
    RegistryKey none;
    EXPECT_EQ(none.Open(RegistryRoot::LocalMachine, "Software\\Caskmoor\\Orlo3d"), kRegistryNotFound);

    std::ofstream(path_) << "\x01\x02garbage\n[HKEY_NOWHERE\\X]\n\"a\"=hex:01\n[unterminated\n";
    headless::UseRegistryFile(path_);
    RegistryKey key;
    EXPECT_EQ(key.Open(RegistryRoot::LocalMachine, "Software\\Caskmoor\\Orlo3d"), kRegistryNotFound);
}

}  // namespace
}  // namespace orlo::platform
