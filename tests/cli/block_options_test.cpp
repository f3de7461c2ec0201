#include "hosts/common/block_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/common/host_error.h"

namespace orlo::hosts {
namespace {

// The shipped "BEHIND_BARS" preset, revision 1.
constexpr const char* kBehindBarsHex =
    "F02CE5B200019837098100F53264C9930932699313264C0A00002000000804DFEDE0093E4802A00134285071E6F4F993"
    "00000000000000000000000000000000";

int Field(const char* name) { return *FindFieldByName(name); }

TEST(HexBlockTest, ParsesEitherCaseAndPrintsUpperCase) {
    const Block upper = ParseHexBlock(kBehindBarsHex);
    std::string lower = kBehindBarsHex;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseHexBlock(lower), upper);
    EXPECT_EQ(upper[0], 0xF0);
    EXPECT_EQ(upper[3], 0xB2);
    EXPECT_EQ(BlockToHex(upper), kBehindBarsHex);
}

TEST(HexBlockTest, RejectsWrongLengthAndNonHexCharacters) {
    const std::string good = kBehindBarsHex;
    for (const std::string& bad : {good.substr(0, 126), good + "00", std::string(), good.substr(0, 127) + "g",
                                   " " + good.substr(1), good.substr(0, 64) + "-" + good.substr(65)}) {
        EXPECT_THROW(ParseHexBlock(bad), HostError) << bad;
    }
}

TEST(BlockValidityTest, AcceptsShippedPresetAndRejectsBrokenChecksumOrFormat) {
    const Block preset = ParseHexBlock(kBehindBarsHex);
    EXPECT_NO_THROW(RequireValidBlock(preset, "test"));

    Block flipped = preset;
    flipped[20] ^= 0x01;
    EXPECT_THROW(RequireValidBlock(flipped, "test"), HostError);

    Block otherFormat = preset;
    otherFormat[kFormatOffset] = 1;
    StoreChecksum(otherFormat.data(), kSettingsLength);
    EXPECT_THROW(RequireValidBlock(otherFormat, "test"), HostError);

    EXPECT_THROW(RequireValidBlock(Block{}, "test"), HostError) << "all zero has checksum 0x8550AA00, not 0";
}

TEST(BlockValidityTest, MessageNamesTheSourceOnOneLine) {
    Block broken = ParseHexBlock(kBehindBarsHex);
    broken[0] ^= 0xFF;
    try {
        RequireValidBlock(broken, "mine.bin");
        FAIL();
    } catch (const HostError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("mine.bin"), std::string::npos);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

TEST(StoredFieldValuesTest, DecodesBehindBarsAsShipped) {
    const auto values = StoredFieldValues(ParseHexBlock(kBehindBarsHex));
    EXPECT_EQ(values[Field("horizontalSpacing")], 25u);
    EXPECT_EQ(values[Field("verticalSpacing")], 25u);
    EXPECT_EQ(values[Field("gradientShadowDepth")], 25u * 128 + 47);
    EXPECT_EQ(values[Field("stretchDeformation")], 50u * 128 + 50);
    EXPECT_EQ(values[Field("backgroundDeformation")], 50u);
    EXPECT_EQ(values[Field("sideBlur")], 10u);
    EXPECT_EQ(values[Field("stripOrientation")], 4u);
    EXPECT_EQ(values[Field("lightExiting")], 5u);
    EXPECT_EQ(values[Field("saturation")], 5u);
    EXPECT_EQ(values[Field("antialiasing")], 2u);
    EXPECT_EQ(values[Field("backgroundColor")] >> 24, 3u) << "transparent";
}

struct AssignmentCase {
    const char* text;
    int field;
    uint32_t value;
};

TEST(FieldAssignmentTest, ParsesTheDialogsValuesInDecimalWithOrWithoutASign) {
    const AssignmentCase cases[] = {
        {"horizontalSpacing=40", 0, 40},
        {"horizontalSpacing=250", 0, 250},
        {"horizontalSpacing=2", 0, 2},
        {"rotate=100", 32, 100},
        {"rotate=0", 32, 0},
        {"gradientShadowDepth=10,40", 4, 40 * 128 + 10},
        {"backgroundColor=#FF8000", 28, 0x20080FF},
        {"backgroundColor=transparent", 28, 0x3000000},
        {"backgroundColor=foreground #010203", 28, 0x0030201},
        {"backgroundColor=background", 28, 0x1000000},
        {"antialiasing=on", 27, 2},
        {"antialiasing=off", 27, 0},
        {"stripOrientation=4", 22, 4},
        {"rotate=+60", 32, 60},
        {"rotate=+0", 32, 0},
        {"rotate=010", 32, 10},  // decimal, never octal
        {"gradientShadowDepth=+10, 40", 4, 40 * 128 + 10},
    };
    for (const AssignmentCase& c : cases) {
        const FieldAssignment parsed = ParseFieldAssignment(c.text);
        EXPECT_EQ(parsed.field, c.field) << c.text;
        EXPECT_EQ(parsed.value, c.value) << c.text;
    }
}

TEST(FieldAssignmentTest, RejectsUnknownNamesMalformedAndOutOfRangeValuesNamingTheRange) {
    struct Bad {
        const char* text;
        const char* named;  // what the message must say
    };
    const Bad bad[] = {
        {"horizontalSpacing", "NAME=VALUE"},
        {"horizontalSpacing=", "2 to 250"},
        {"noSuchField=1", "no settings field"},
        {"HorizontalSpacing=1", "no settings field"},  // names are exact
        {"horizontalSpacing=1", "2 to 250"},
        {"horizontalSpacing=251", "2 to 250"},
        {"rotate=101", "0 to 100 (centre 50)"},
        {"rotate=128", "0 to 100"},
        {"rotate=-1", "0 to 100"},
        {"rotate=12abc", "0 to 100"},
        {"rotate=99999999999999999999999", "0 to 100"},
        {"gradientShadowDepth=51,0", "X,Y, each 0 to 50"},
        {"gradientShadowDepth=25", "X,Y"},
        {"antialiasing=3", "off or on"},
        {"stripOrientation=1", "0, 2 or 4"},
        {"backgroundColor=#12345", "#RRGGBB"},
        {"backgroundColor=red", "#RRGGBB"},
        // One way of writing numbers: hex only after '#', for colours.
        {"horizontalSpacing=0x3FF", "numbers are decimal (horizontalSpacing takes 2 to 250"},
        {"rotate=0x7F", "numbers are decimal"},
        {"backgroundColor=0x2FF8000", "colours are #RRGGBB"},
        {"rotate=0x", "numbers are decimal"},
        {"rotate=+-5", "0 to 100"},
        {"rotate=++5", "0 to 100"},
        {"rotate=1e2", "0 to 100"},
        // Near misses are named.
        {"rotat=50", "did you mean 'rotate'?"},
        {"HorizontalSpacing=1", "did you mean 'horizontalSpacing'?"},
        {"sideshading2=5", "did you mean 'sideShading2'?"},
        {"brightness=5", "no settings field named 'brightness' (orlo3d settings"},
        {"=5", "no settings field"},
    };
    for (const Bad& b : bad) {
        try {
            ParseFieldAssignment(b.text);
            ADD_FAILURE() << b.text << " was taken";
        } catch (const HostError& error) {
            EXPECT_NE(std::string(error.what()).find(b.named), std::string::npos) << b.text << ": " << error.what();
        }
    }
}

TEST(FieldAssignmentTest, ChangesOnlyTheNamedFieldsAndKeepsTheBlockValid) {
    const Block original = ParseHexBlock(kBehindBarsHex);
    Block changed = original;
    const FieldAssignment edits[] = {ParseFieldAssignment("horizontalSpacing=40"),
                                     ParseFieldAssignment("sideShadowColor=background #674523")};
    ApplyFieldAssignments(changed, edits);
    EXPECT_NO_THROW(RequireValidBlock(changed, "edited"));

    const auto before = StoredFieldValues(original);
    const auto after = StoredFieldValues(changed);
    for (int i = 0; i < kFieldCount; ++i) {
        if (i == Field("horizontalSpacing")) {
            EXPECT_EQ(after[i], 40u);
        } else if (i == Field("sideShadowColor")) {
            EXPECT_EQ(after[i], 0x1234567u);
        } else if (i != Field("perspective") && i != Field("rotate")) {
            EXPECT_EQ(after[i], before[i]) << kSettingsFields[i].name;
        }
    }
}

TEST(FieldAssignmentTest, OlderRevisionIsUpgradedSoRotateTakesEffect) {
    Block block = ParseHexBlock(kBehindBarsHex);
    ASSERT_LT(block[kRevisionOffset], kRevisionByte);
    const FieldAssignment edit[] = {ParseFieldAssignment("rotate=10")};
    ApplyFieldAssignments(block, edit);
    EXPECT_EQ(block[kRevisionOffset], kRevisionByte);
    const Params decoded = DecodeSettings(block.data());
    EXPECT_EQ(decoded[field::kRotate], 10);
    EXPECT_EQ(decoded[field::kPerspective], 0) << "the older rule's value is kept";
}

TEST(FieldAssignmentTest, NoEditsLeaveTheBlockAsItTravelled) {
    Block block = ParseHexBlock(kBehindBarsHex);
    ApplyFieldAssignments(block, {});
    EXPECT_EQ(BlockToHex(block), kBehindBarsHex);
}

class BlockFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orlo3d-block-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Write(const char* name, size_t size) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << std::string(size, '\x01');
        return path;
    }
    std::filesystem::path folder_;
};

TEST_F(BlockFileTest, AcceptsExactlySixtyFourBytes) {
    EXPECT_THROW(ReadBlockFile(Write("short.bin", 63)), HostError);
    EXPECT_THROW(ReadBlockFile(Write("long.bin", 65)), HostError);
    EXPECT_THROW(ReadBlockFile(Write("context.bin", 256)), HostError);
    EXPECT_THROW(ReadBlockFile(folder_ / "missing.bin"), HostError);
    EXPECT_EQ(ReadBlockFile(Write("exact.bin", 64))[63], 1);
}

TEST_F(BlockFileTest, WrittenBlockReadsBack) {
    const Block block = ParseHexBlock(kBehindBarsHex);
    WriteBlockFile(folder_ / "preset.bin", block);
    EXPECT_EQ(ReadBlockFile(folder_ / "preset.bin"), block);
}

}  // namespace
}  // namespace orlo::hosts
