#include "hosts/common/settings_values.h"

#include <gtest/gtest.h>

#include <random>

#include "settings/settings_block.h"
#include "hosts/common/host_error.h"

namespace orlo::hosts {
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
        const Params before = RenderedParams(block), after = DecodeSettings(back.data());
        for (const FieldSpec& spec : kSettingsFields) {
            ASSERT_EQ(after[spec.index], before[spec.index]) << spec.name << ", seed " << seed << ", round " << round;
        }
    }
}

// The module validates a block before it decodes it: White Canvas is switched
// off, so a revision-1 block with it on keeps its own saturation. What decode
// prints must be that, or its JSON renders another picture than the block.
TEST(SettingsValuesTest, DecodedFieldsAreWhatTheModuleRenders) {
    Params params{};
    for (const FieldSpec& spec : kSettingsFields) params[spec.index] = spec.low;
    params[field::kWhiteCanvasMode] = 2;
    params[field::kSaturation] = 35;
    params[field::kRotate] = 10;
    for (const uint8_t revision : {uint8_t(1), kRevisionByte}) {
        Block block{};
        EncodeSettings(params, block.data());
        block[kFormatOffset] = kFormatByte;
        block[kRevisionOffset] = revision;
        StoreChecksum(block.data(), kSettingsLength);
        const nlohmann::ordered_json fields = RenderedFieldsJson(block);
        EXPECT_EQ(fields["whiteCanvasMode"], "off") << "revision " << int(revision);
        EXPECT_EQ(fields["saturation"], 35) << "revision " << int(revision);
        EXPECT_EQ(fields["rotate"], revision < kRevisionByte ? 50 : 10) << "revision " << int(revision);
        // The block itself is left as it was given.
        EXPECT_TRUE(ValidateBlock(block.data()));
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
    EXPECT_THROW(BlockFromJson(missing, "test"), HostError);
    nlohmann::json unknown = json;
    unknown["fields"]["noSuchField"] = 1;
    EXPECT_THROW(BlockFromJson(unknown, "test"), HostError);
    nlohmann::json wrongType = json;
    wrongType["fields"]["gradientShadowDepth"] = 5;
    EXPECT_THROW(BlockFromJson(wrongType, "test"), HostError);
    EXPECT_THROW(BlockFromJson(nlohmann::json::array(), "test"), HostError);
}

// Parse errors quote the file's raw bytes and an unknown field's name may hold
// any character a JSON escape spells: the report is still one line a terminal
// shows as it is.
bool PrintsAsItIs(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = uint8_t(line[i]);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (byte == 0xC2 && i + 1 < line.size() && uint8_t(line[i + 1]) >= 0x80 && uint8_t(line[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

TEST(SettingsValuesTest, RefusedJsonIsReportedOnOneLineATerminalShowsAsItIs) {
    const std::string texts[] = {
        "\x7f",                                       // a DEL where a value belongs
        "\x1b[2J",                                    // an escape sequence
        "\xc2\x9b" "31m",                              // C1 CSI in UTF-8
        R"({"fields": {"\u001b[31mred": 1}})",        // an unknown name with an escape in it
        R"({"fields": {"a\nb\u0085c\u007f": 1}})",  // a line break, NEL and DEL in a name
    };
    for (const std::string& text : texts) {
        try {
            BlockFromJsonText(text, "settings.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const HostError& refusal) {
            const std::string line = OneLine(refusal.what());
            EXPECT_TRUE(PrintsAsItIs(line)) << line;
            EXPECT_TRUE(line.starts_with("settings.json: ")) << line;
        }
    }
}

#ifndef _WIN32
// A file that never ends is refused after a bound, not read until memory runs out.
TEST(SettingsValuesTest, JsonFileThatNeverEndsIsRefused) {
    try {
        ReadJsonBlock("/dev/zero");
        ADD_FAILURE() << "/dev/zero was taken";
    } catch (const HostError& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("too large"), std::string::npos) << refusal.what();
    }
}
#endif

TEST(HostErrorTest, OneLineWritesControlCharactersOut) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\tc", "a  b c"},
        {"\x1b[2J", "<U+001B>[2J"},
        {"\x7f", "<U+007F>"},
        {"\xc2\x9b" "1m", "<U+009B>1m"},
        {"caf\xc3\xa9 \xc2\xa0\xe2\x82\xac", "caf\xc3\xa9 \xc2\xa0\xe2\x82\xac"},  // printable UTF-8 stays
        {"\xc2", "\xc2"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(OneLine(text), shown);
}

}  // namespace
}  // namespace orlo::hosts
