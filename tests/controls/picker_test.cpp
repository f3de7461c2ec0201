// The colour picker's rules that need no running pop-up: which row a click
// chooses, and how the host's own colour picker is asked.
#include <gtest/gtest.h>

#include "controls/color_picker.h"
#include "host/color_services.h"
#include "tests/controls/picker_fake_color_services.h"

namespace orlo::test {
namespace {

TEST(PickerRow, RowsAre22PixelsFromY6) {
    struct Case {
        int32_t y;
        int32_t withFourPlanes, withThreePlanes;
    };
    for (Case c : {Case{0, 0, 0}, Case{27, 0, 0}, Case{28, 1, 1}, Case{49, 1, 1}, Case{50, 2, 2},
                   Case{60, 2, 2}, Case{71, 2, 2}, Case{72, 3, -1}, Case{93, 3, -1},
                   Case{94, 4, 4}, Case{97, 4, 4},
                   // Far above the pop-up still counts as the top row.
                   Case{-40, 0, 0}}) {
        EXPECT_EQ(PickerRow(c.y, 4), c.withFourPlanes) << "y " << c.y;
        EXPECT_EQ(PickerRow(c.y, 3), c.withThreePlanes) << "y " << c.y;
    }
    EXPECT_EQ(PickerRow(80, 5), kNoPickerChoice);  // exactly 4 planes, no more
}

TEST(AskHostForColor, StartsFromTheOwnColourInRgbAndTakesTheLowBytes) {
    abi::FilterRecord record{};
    record.colorServices = &FakeColorServices::Pick;
    // Components may come back with bits above the byte: only the low byte counts.
    FakeColorServices::Reset(abi::noErr, 0x0110, 0x20, 0xFF);
    const std::optional<uint32_t> picked = AskHostForColor(&record, 0xFFCBD9E3);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, 0x00FF2010u);

    const abi::ColorServicesInfo& asked = FakeColorServices::asked;
    EXPECT_EQ(asked.infoSize, int32_t(sizeof(abi::ColorServicesInfo)));
    EXPECT_EQ(asked.selector, 0);     // choose a colour
    EXPECT_EQ(asked.sourceSpace, 0);  // RGB
    EXPECT_EQ(asked.resultSpace, 0);
    EXPECT_EQ(asked.colorComponents[0], 0xE3);
    EXPECT_EQ(asked.colorComponents[1], 0xD9);
    EXPECT_EQ(asked.colorComponents[2], 0xCB);
    EXPECT_EQ(asked.colorComponents[3], 0);
    EXPECT_EQ(asked.selectorParameter.pickerPrompt, nullptr);
}

TEST(AskHostForColor, NothingWhenTheHostRefusesOrHasNoPicker) {
    abi::FilterRecord record{};
    EXPECT_FALSE(AskHostForColor(&record, 0).has_value());
    EXPECT_FALSE(AskHostForColor(nullptr, 0).has_value());
    record.colorServices = &FakeColorServices::Pick;
    FakeColorServices::Reset(abi::userCanceledErr, 1, 2, 3);
    EXPECT_FALSE(AskHostForColor(&record, 0).has_value());
    EXPECT_EQ(FakeColorServices::calls, 1);
}

}  // namespace
}  // namespace orlo::test
