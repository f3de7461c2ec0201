// Every test starts from an empty settings key, on either registry.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/registry_access.h"
#include "settings/settings_block.h"
#include "platform/registry.h"
#if !defined(_WIN32)
#include "platform/headless/headless_registry.h"
#endif

namespace orlo::testing {

inline void ClearSettingsKey() {
#if defined(_WIN32)
    for (platform::RegistryRoot root :
         {platform::RegistryRoot::LocalMachine, platform::RegistryRoot::CurrentUser}) {
        platform::RegistryKey key;
        if (key.Open(root, kSettingsRegistryKey) != platform::kRegistryOk) continue;
        std::vector<std::string> names;
        char name[256];
        uint8_t data[256];
        for (uint32_t i = 0;; ++i) {
            uint32_t size = sizeof data;
            if (key.EnumValue(i, name, sizeof name, data, &size) != platform::kRegistryOk) break;
            names.push_back(name);
        }
        for (const std::string& n : names) key.DeleteValue(n.c_str());
    }
#else
    platform::headless::ResetRegistry();
#endif
    ForgetRegistryRootChoice();
}

inline bool ReadLastUsed(SettingsBytes& block) {
    char name[] = "Last Used";
    return ReadRegistryValue(kSettingsRegistryKey, name, block.data(), kReadValueByName,
                             kSettingsLength) == platform::kRegistryOk;
}

inline void WriteLastUsed(const uint8_t* block) {
    ASSERT_EQ(WriteRegistryValue(kLastUsedValueName, kSettingsRegistryKey, block, kSettingsLength, false),
              platform::kRegistryOk);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettingsKey(); }
    void TearDown() override { ClearSettingsKey(); }
};

}  // namespace orlo::testing
