#include "tools/orlo3d/settings_values.h"

#include <gtest/gtest.h>

#include <random>

#include "settings/settings_block.h"
#include "tools/orlo3d/cli_error.h"

namespace orlo::cli {
namespace {

// A block with every field at a random value of its whole width, as other
// programs may write them, at the current revision.
Block RandomBlock(std::mt19937& random) {
    Params params{};
    for (const FieldSpec& spec : kSettingsFields) {
        params[spec.index] = int32_t(random() & ((1u << spec.width) - 1));
    }
    Block block{};
    EncodeSettings(params, block.data());
    block[kFormatOffset] = kFormatByte;
    block[kRevisionOffset] = kRevisionByte;
    StoreChecksum(block.data(), kSettingsLength);
    return block;
}

TEST(SettingsValuesTest, DecodedJsonReadsBackToTheSameValues) {
    const unsigned seed = 20261224;
    std::mt19937 random(seed);
    for (int round = 0; round < 200; ++round) {
        const Block block = RandomBlock(random);
        nlohmann::ordered_json json;
        json["fields"] = RenderedFieldsJson(block);
        const Block back = BlockFromJson(nlohmann::json::parse(json.dump()), "test");
        const Params before = DecodeSettings(block.data()), after = DecodeSettings(back.data());
        for (const FieldSpec& spec : kSettingsFields) {
            ASSERT_EQ(after[spec.index], before[spec.index]) << spec.name << ", seed " << seed << ", round " << round;
        }
    }
}

TEST(SettingsValuesTest, ColoursReadRedFirstAndKeepTheirSource) {
    const FieldSpec& colour = kSettingsFields[field::kBackgroundColor];
    struct Case {
        const char* text;
        uint32_t word;
    };
    const Case cases[] = {
        {"#FF8000", 0x20080FF},
        {"transparent #010203", 0x3030201},
        {"foreground", 0x0000000},
        {"background #FFFFFF", 0x1FFFFFF},
    };
    for (const Case& c : cases) {
        const uint32_t word = ParseFieldValue(colour, c.text, ValueBounds::Dialog, "test");
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(ParseFieldValue(colour, FieldValueJson(colour, word).get<std::string>(), ValueBounds::Dialog, "test"),
                  word)
            << c.text;
    }
    EXPECT_EQ(FieldValueJson(colour, 0x20080FF), "#FF8000");
}

TEST(SettingsValuesTest, JsonWithoutEveryFieldOrWithAnUnknownOneIsRefused) {
    Block block{};
    block[kFormatOffset] = kFormatByte;
    StoreChecksum(block.data(), kSettingsLength);
    nlohmann::json json;
    json["fields"] = RenderedFieldsJson(block);
    nlohmann::json missing = json;
    missing["fields"].erase("rotate");
    EXPECT_THROW(BlockFromJson(missing, "test"), CliError);
    nlohmann::json unknown = json;
    unknown["fields"]["noSuchField"] = 1;
    EXPECT_THROW(BlockFromJson(unknown, "test"), CliError);
    nlohmann::json wrongType = json;
    wrongType["fields"]["gradientShadowDepth"] = 5;
    EXPECT_THROW(BlockFromJson(wrongType, "test"), CliError);
    EXPECT_THROW(BlockFromJson(nlohmann::json::array(), "test"), CliError);
}

}  // namespace
}  // namespace orlo::cli
