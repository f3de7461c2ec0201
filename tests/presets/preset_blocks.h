// Settings blocks and registry values for the preset tests: a valid block,
// the same with the user-preset marker, and one that fails validation.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/builtin_presets.h"
#include "host/registry_access.h"
#include "settings/settings_block.h"
#include "presets/user_presets.h"

namespace orlo::testing {

using Block = std::array<uint8_t, kSettingsLength>;

inline Block PresetBlock(const char* resourceName) {
    Block block{};
    EXPECT_TRUE(LoadBuiltInPresetBlock(resourceName, block.data(), kFormatByte)) << resourceName;
    return block;
}

inline Block ValidBlock() { return PresetBlock("DANCE_FLOOR"); }

inline Block MarkedBlock() {
    Block block = PresetBlock("JALOUSIE");
    block[kSettingsLength - 1] |= kUserPresetMarker;
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

inline Block InvalidBlock() {
    Block block = PresetBlock("TESSELATION");
    block[20] ^= 0x40;  // the checksum no longer holds
    return block;
}

inline void WriteValue(const std::string& name, const std::vector<uint8_t>& data) {
    ASSERT_EQ(WriteRegistryValue(name.c_str(), kSettingsRegistryKey, data.data(), uint32_t(data.size()),
                                 false),
              platform::kRegistryOk)
        << name;
}

inline void WriteUserPreset(const std::string& name, const Block& block) {
    WriteValue(name, std::vector<uint8_t>(block.begin(), block.end()));
}

inline Block StoredBlock(const std::string& name) {
    Block block{};
    std::string buffer = name;
    EXPECT_EQ(ReadRegistryValue(kSettingsRegistryKey, buffer.data(), block.data(), kReadValueByName,
                                kSettingsLength),
              platform::kRegistryOk)
        << name;
    return block;
}

inline bool HasValue(const std::string& name) {
    Block block{};
    std::string buffer = name;
    return ReadRegistryValue(kSettingsRegistryKey, buffer.data(), block.data(), kReadValueByName,
                             kSettingsLength) == platform::kRegistryOk;
}

}  // namespace orlo::testing
