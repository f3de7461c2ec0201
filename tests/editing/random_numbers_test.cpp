// The random helpers: the 15-bit draw, the rounding of RandomInt at its ends,
// the integer HSV conversion and the colour generator's choices.
#include <climits>
#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "editing/random_numbers.h"
#include "tests/editing/scripted_draws.h"

namespace orlo::test {
namespace {

TEST(RandomDraw, TakesFifteenBitsOfTheLibraryGenerator) {
    std::srand(1234);
    std::vector<int32_t> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(std::rand() & 0x7FFF);
    std::srand(1234);
    for (int32_t want : expected) EXPECT_EQ(RandomDraw(), want);
}

TEST(RandomDraw, SubstituteDrawsAreReducedAlikeAndRandRestored) {
    {
        ScriptedDraws draws({0x12345, -1, 7});
        EXPECT_EQ(RandomDraw(), 0x2345);
        EXPECT_EQ(RandomDraw(), 0x7FFF);
        EXPECT_EQ(RandomDraw(), 7);
    }
    std::srand(99);
    const int32_t want = std::rand() & 0x7FFF;
    std::srand(99);
    EXPECT_EQ(RandomDraw(), want);
}

TEST(RandomInt, EndDrawsGiveTheEnds) {
    struct Case {
        int32_t a, b;
    };
    for (Case c : {Case{2, 100}, Case{0, 1536}, Case{8, 43}, Case{-50, 50}, Case{7, 7},
                   Case{INT_MIN, INT_MAX}}) {
        ScriptedDraws draws({0, kRandomDrawMax});
        EXPECT_EQ(RandomInt(c.a, c.b), c.a) << c.a << ".." << c.b;
        EXPECT_EQ(RandomInt(c.a, c.b), c.b) << c.a << ".." << c.b;
    }
}

TEST(RandomInt, AHalfStepRoundsDown) {
    // (b - a) * x lands a hair above n + 1/2: rounding adds just under a half.
    ScriptedDraws draws({32, 13926, 16512});
    EXPECT_EQ(RandomInt(0, 1536), 1);   // 1.50005
    EXPECT_EQ(RandomInt(0, 100), 42);   // 42.50008
    EXPECT_EQ(RandomInt(0, 255), 128);  // 128.50002
}

TEST(RandomInt, EveryDrawOnceMakesTheEndsHalfAsLikely) {
    std::map<int32_t, int32_t> counts;
    for (int32_t r = 0; r <= kRandomDrawMax; ++r) {
        ScriptedDraws draws({r});
        ++counts[RandomInt(2, 100)];
    }
    ASSERT_EQ(counts.size(), 99u);
    EXPECT_EQ(counts.begin()->first, 2);
    EXPECT_EQ(counts.rbegin()->first, 100);
    EXPECT_EQ(counts[2], 168);
    EXPECT_EQ(counts[100], 168);
    for (int32_t v = 3; v < 100; ++v) {
        EXPECT_GE(counts[v], 334) << v;  // 32768 / 98
        EXPECT_LE(counts[v], 335) << v;
    }
}

TEST(RandomCapped, ReplacesOnlyValuesAboveTheLimit) {
    ScriptedDraws draws({DrawFor(20, 160, 80), DrawFor(20, 160, 81), 0, kRandomDrawMax});
    EXPECT_EQ(RandomCapped(20, 160, 80, 50), 80);
    EXPECT_EQ(RandomCapped(20, 160, 80, 50), 50);
    EXPECT_EQ(RandomCapped(0, 50, 29, 20), 0);
    EXPECT_EQ(RandomCapped(0, 50, 29, 20), 20);
}

TEST(HsvToRgb, SectorsAndSpecialCases) {
    struct Case {
        int32_t h, s, v;
        HsvComponents want;
    };
    for (Case c : {
             Case{400, 200, 230, {128, 230, 49}},
             Case{0, 255, 200, {200, 0, 0}},
             Case{1535, 255, 200, {200, 0, 0}},
             Case{256, 255, 200, {200, 200, 0}},
             Case{512, 255, 90, {0, 90, 0}},
             Case{768, 255, 90, {0, 90, 90}},
             Case{1024, 255, 90, {0, 0, 90}},
             Case{1280, 255, 90, {90, 0, 90}},
             Case{1536, 32, 255, {255, 223, 223}},  // a full turn is hue 0
             Case{-1, 255, 200, {200, 0, 0}},       // one turn back is 1535
             Case{400, 300, 999, {111, 255, 0}},    // saturation and value clamped
             Case{400, -5, -5, {0, 0, 0}},
             Case{INT_MIN, 255, 255, {0, 0, 255}},      // hue 1024 after whole turns
         }) {
        EXPECT_EQ(HsvToRgb(c.h, c.s, c.v), c.want) << c.h << " " << c.s << " " << c.v;
    }
}

TEST(HsvToRgb, NoSaturationIsGreyAtEveryHue) {
    for (int32_t h = -1536; h < 3072; h += 37)
        for (int32_t v : {0, 1, 128, 255}) EXPECT_EQ(HsvToRgb(h, 0, v), (HsvComponents{v, v, v})) << h;
}

// The draws of one colour: hue, value, the chance of a bright colour, and
// for a pale colour its value and saturation.
TEST(RandomColor, DarkSaturatedOnAPlainCanvas) {
    ScriptedDraws draws({0, DrawFor(0, 128, 32), kRandomDrawMax});
    EXPECT_EQ(RandomColor(CanvasMode::Plain), 0x200000u);  // c1 = 32: blue for a swatch
    EXPECT_EQ(draws.Left(), 0u);
}

TEST(RandomColor, PaleWhenTheValueIsCappedToZero) {
    // Hue 1536 wraps to 0; a value above 64 is replaced by 0, which turns pale.
    ScriptedDraws draws({kRandomDrawMax, DrawFor(0, 128, 65), kRandomDrawMax, kRandomDrawMax,
                         kRandomDrawMax});
    EXPECT_EQ(RandomColor(CanvasMode::Plain), 0xFFDFDFu);
    EXPECT_EQ(draws.Left(), 0u);
}

TEST(RandomColor, BrightChanceDrawsAFreshValue) {
    ScriptedDraws draws({DrawFor(0, 1536, 256), DrawFor(0, 128, 10), DrawFor(0, 100, 19),
                         DrawFor(2, 255, 200)});
    EXPECT_EQ(RandomColor(CanvasMode::Plain), 0xC8C800u);
    EXPECT_EQ(draws.Left(), 0u);
}

TEST(RandomColor, WhiteCanvasDrawsTheValueFromTwoUp) {
    ScriptedDraws draws({DrawFor(0, 1536, 1024), 0, DrawFor(0, 100, 20)});
    EXPECT_EQ(RandomColor(CanvasMode::White), 0x000002u);  // c3 = 2: red for a swatch
    EXPECT_EQ(draws.Left(), 0u);
}

}  // namespace
}  // namespace orlo::test
