// The built-in presets ship as resources of type 2000; the preset list shows
// them in the order the module enumerates them and accepts only blocks whose
// checksum holds.
#include <gtest/gtest.h>

#include "settings/settings_block.h"
#include "platform/module_resources.h"
#include "tests/resources/resource_bytes.h"

namespace orlo::test {
namespace {

using platform::EnumerateModuleResourceNames;
using platform::FindModuleResource;
using platform::ResourceId;

constexpr uint16_t kPresetType = 2000;

const std::vector<std::string> kPresetNames = {
    "BEHIND_BARS", "DANCE_FLOOR", "EMBOSSED_SHEET", "HERRING_BONUS",
    "JALOUSIE",    "PINION_UNION", "SERRATED_RAY",  "TESSELATION"};

std::vector<std::string> EnumeratedNames(const ResourceId& type) {
    std::vector<std::string> names;
    EnumerateModuleResourceNames(type, [&](const std::string& name) { names.push_back(name); });
    return names;
}

Bytes Preset(const std::string& name) {
    return Copy(FindModuleResource(ResourceId::Number(kPresetType), ResourceId::Text(name)));
}

TEST(BuiltInPresets, EnumerateInAlphabeticalOrder) {
    EXPECT_EQ(EnumeratedNames(ResourceId::Number(kPresetType)), kPresetNames);
}

TEST(BuiltInPresets, EachIsAComplete64ByteBlockWhoseChecksumHolds) {
    for (const auto& name : kPresetNames) {
        SCOPED_TRACE(name);
        const Bytes block = Preset(name);
        ASSERT_EQ(block.size(), size_t(kSettingsLength));
        EXPECT_EQ(ComputeChecksum(block.data(), kSettingsLength), StoredChecksum(block.data()));
        EXPECT_EQ(block[kFormatOffset], kFormatByte);
        EXPECT_TRUE(block[kRevisionOffset] == 1 || block[kRevisionOffset] == 2)
            << "revision " << int(block[kRevisionOffset]);
    }
}

TEST(BuiltInPresets, OnlyDanceFloorIsOfRevisionTwo) {
    for (const auto& name : kPresetNames) {
        const Bytes block = Preset(name);
        ASSERT_EQ(block.size(), size_t(kSettingsLength)) << name;
        EXPECT_EQ(block[kRevisionOffset], name == "DANCE_FLOOR" ? 2 : 1) << name;
    }
}

TEST(BuiltInPresets, BehindBarsCarriesItsKnownChecksum) {
    const Bytes block = Preset("BEHIND_BARS");
    ASSERT_EQ(block.size(), size_t(kSettingsLength));
    EXPECT_EQ(StoredChecksum(block.data()), 0xB2E52CF0u);
    EXPECT_EQ(ComputeChecksum(block.data(), kSettingsLength), 0xB2E52CF0u);
}

TEST(BuiltInPresets, PassValidationAsThePresetListDoes) {
    for (const auto& name : kPresetNames) {
        Bytes block = Preset(name);
        ASSERT_EQ(block.size(), size_t(kSettingsLength)) << name;
        EXPECT_TRUE(ValidateBlock(block.data())) << name;
    }
}

}  // namespace
}  // namespace orlo::test
