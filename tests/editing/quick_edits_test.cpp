// The spacing, flip and reset edits on controls built, shown and hidden as
// the dialog has them: what each changes, what it leaves, and the exact
// positions that let a decrease undo an increase. The second-stage spacing
// sliders (fields 1 and 3) are hidden and never repaint: they keep their
// values, as in the dialog.
#include <gtest/gtest.h>

#include "editing/quick_edits.h"
#include "tests/editing/dialog_fields.h"

namespace orlo::test {
namespace {

constexpr int32_t kH1 = 0, kH2 = 1, kV1 = 2, kV2 = 3;

class QuickEditsTest : public ::testing::Test {
protected:
    // The four spacing values: fields 0 and 1 run across, 2 and 3 down. The
    // dialog's paint then shows the first stage.
    void SetSpacing(int32_t h1, int32_t h2, int32_t v1, int32_t v2) {
        fields.Slider(kH1).valueX = h1;
        fields.Slider(kH2).valueX = h2;
        fields.Slider(kV1).valueY = v1;
        fields.Slider(kV2).valueY = v2;
        fields.PaintAll();
    }
    std::array<int32_t, 4> Spacing() const {
        return {fields.Slider(kH1).valueX, fields.Slider(kH2).valueX, fields.Slider(kV1).valueY,
                fields.Slider(kV2).valueY};
    }
    std::array<double, 4> ExactSpacing() const {
        return {fields.Slider(kH1).exactX, fields.Slider(kH2).exactX, fields.Slider(kV1).exactY,
                fields.Slider(kV2).exactY};
    }
    // The exact positions of the shown first stage, horizontal then vertical.
    std::array<double, 2> ShownExactSpacing() const {
        return {fields.Slider(kH1).exactX, fields.Slider(kV1).exactY};
    }

    DialogFields fields;
};

TEST_F(QuickEditsTest, ThreeIncreasesDoubleEachSpacing) {
    SetSpacing(50, 100, 20, 125);
    for (int i = 0; i < 3; ++i) IncreaseSpacing(fields.host);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{100, 100, 40, 125}));  // the second stage stays
    // The other axis of each ruler stays at rest.
    EXPECT_EQ(fields.Slider(kH1).valueY, 0);
    EXPECT_EQ(fields.Slider(kV1).valueX, 0);
}

TEST_F(QuickEditsTest, DecreaseRightAfterIncreaseRestoresAlsoPastTheClamp) {
    for (std::array<int32_t, 4> start : {std::array<int32_t, 4>{2, 3, 50, 199},
                                         std::array<int32_t, 4>{200, 249, 250, 2},
                                         std::array<int32_t, 4>{250, 30, 249, 100}}) {
        SetSpacing(start[0], start[1], start[2], start[3]);
        IncreaseSpacing(fields.host);
        DecreaseSpacing(fields.host);
        EXPECT_EQ(Spacing(), start) << start[0] << " " << start[1] << " " << start[2];
    }
}

TEST_F(QuickEditsTest, IncreaseWithEverySpacingAtTheTopDoesNothing) {
    SetSpacing(250, 100, 250, 30);
    IncreaseSpacing(fields.host);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{250, 100, 250, 30}));
    // Not even the exact positions move, so a later decrease starts from 250.
    EXPECT_EQ(ShownExactSpacing(), (std::array<double, 2>{250, 250}));
    DecreaseSpacing(fields.host);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{198, 100, 198, 30}));
}

TEST_F(QuickEditsTest, OneSpacingBelowTheTopScalesAllFour) {
    SetSpacing(250, 250, 249, 250);
    IncreaseSpacing(fields.host);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{250, 250, 250, 250}));
    const std::array<double, 2> exact = ShownExactSpacing();
    EXPECT_DOUBLE_EQ(exact[0], 250 * kSpacingFactor);
    EXPECT_DOUBLE_EQ(exact[1], 249 * kSpacingFactor);
    // The hidden ones have the factor pending, for a paint that never comes.
    EXPECT_DOUBLE_EQ(fields.Slider(kV2).scaleY, kSpacingFactor);
}

TEST_F(QuickEditsTest, DecreaseWithEverySpacingAtTheBottomDoesNothing) {
    SetSpacing(2, 100, 2, 30);
    DecreaseSpacing(fields.host);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{2, 100, 2, 30}));
    EXPECT_EQ(ShownExactSpacing(), (std::array<double, 2>{2, 2}));
    // One shown above the bottom is enough.
    SetSpacing(2, 2, 3, 2);
    DecreaseSpacing(fields.host);
    EXPECT_DOUBLE_EQ(ShownExactSpacing()[0], 2 / kSpacingFactor);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{2, 2, 2, 2}));
}

// The second stage is hidden and never repaints, so it keeps the values a
// preset gave it; the buttons' limits are what the user sees.
TEST_F(QuickEditsTest, AtTheTopOneDecreaseMovesDownAfterAnyNumberOfIncreases) {
    for (int increases : {1, 4, 10}) {
        SCOPED_TRACE(increases);
        SetSpacing(250, 120, 250, 40);
        for (int i = 0; i < increases; ++i) IncreaseSpacing(fields.host);
        EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{250, 120, 250, 40}));
        DecreaseSpacing(fields.host);
        EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{198, 120, 198, 40}));
    }
}

TEST_F(QuickEditsTest, AtTheBottomOneIncreaseMovesUpAfterAnyNumberOfDecreases) {
    for (int decreases : {1, 6, 10}) {
        SCOPED_TRACE(decreases);
        SetSpacing(2, 120, 2, 40);
        for (int i = 0; i < decreases; ++i) DecreaseSpacing(fields.host);
        EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{2, 120, 2, 40}));
        IncreaseSpacing(fields.host);
        EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{3, 120, 3, 40}));
    }
}

class DiagonalFlipTest : public QuickEditsTest {
protected:
    DiagonalFlipTest() {
        struct Pad {
            int32_t field, x, y;
        };
        for (Pad p : {Pad{4, 10, 30}, Pad{5, 12, 44}, Pad{6, 0, 50}, Pad{8, 20, 40}, Pad{9, 35, 5}}) {
            fields.Slider(p.field).valueX = p.x;
            fields.Slider(p.field).valueY = p.y;
        }
        fields.Slider(10).valueX = 15;
        fields.Slider(11).valueY = 85;
        fields.Slider(16).valueX = 30;
        fields.Slider(17).valueX = 90;
        fields.Selector(22).value = 0;
        fields.Selector(23).value = 2;
        fields.Slider(20).valueX = 33;
        fields.Swatch(14).SetValue(0x02123456);
        SetSpacing(40, 60, 150, 210);
        // Fractions in the exact positions, and one clamped at 250 (264.6).
        IncreaseSpacing(fields.host);
        before = fields.Values();
        exactBefore = ExactSpacing();
    }

    Params before{};
    std::array<double, 4> exactBefore{};
};

TEST_F(DiagonalFlipTest, ExchangesAcrossAndDown) {
    DiagonalFlip(fields.host);
    const std::array<int32_t, 4> spacing = {before[kV1], before[kV2], before[kH1], before[kH2]};
    EXPECT_EQ(Spacing(), spacing);
    EXPECT_EQ(ExactSpacing(),
              (std::array<double, 4>{exactBefore[2], exactBefore[3], exactBefore[0], exactBefore[1]}));

    Params want = before;
    for (int32_t i = 0; i < 4; ++i) want[size_t(i)] = spacing[size_t(i)];
    want[4] = 10 * 128 + 30;
    want[5] = 12 * 128 + 44;
    want[6] = 0 * 128 + 50;
    want[8] = 20 * 128 + 40;
    want[9] = 35 * 128 + 5;
    want[10] = 85;
    want[11] = 15;
    want[22] = 2;
    want[16] = 70;  // the shading moves to the other side of the strips
    want[23] = 0;
    want[17] = 10;
    EXPECT_EQ(fields.Values(), want);
}

TEST_F(DiagonalFlipTest, TwiceRestoresEveryValueAndExactPosition) {
    DiagonalFlip(fields.host);
    DiagonalFlip(fields.host);
    EXPECT_EQ(fields.Values(), before);
    EXPECT_EQ(ExactSpacing(), exactBefore);
}

TEST_F(DiagonalFlipTest, SpacingValuesComeFromTheExchangedExactPositions) {
    // A value written without a paint: its exact position still says 189.
    fields.Slider(kV1).valueY = 100;
    DiagonalFlip(fields.host);
    EXPECT_EQ(fields.Slider(kH1).valueX, 189);
    EXPECT_EQ(fields.Slider(kV1).valueY, 50);
}

TEST_F(DiagonalFlipTest, ThirdStripOrientationKeepsItsSideShading) {
    fields.Selector(22).value = 4;
    DiagonalFlip(fields.host);
    EXPECT_EQ(fields.Selector(22).value, 4);
    EXPECT_EQ(fields.Slider(16).valueX, 30);
    // The second stage flips on its own.
    EXPECT_EQ(fields.Selector(23).value, 0);
    EXPECT_EQ(fields.Slider(17).valueX, 10);
}

TEST_F(QuickEditsTest, ResetSlidersPutsTheOthersToRestAndLeavesSpacing) {
    for (auto& control : fields.controls) {
        if (auto* slider = dynamic_cast<SliderControl*>(control.get())) {
            slider->valueX = 7;
            slider->valueY = 9;
        }
    }
    fields.Selector(22).value = 4;
    fields.Selector(13).value = 2;
    fields.Swatch(18).SetValue(0x02ABCDEF);
    fields.PaintAll();
    const Params before = fields.Values();

    ResetSliders(fields.host);
    Params want = before;
    constexpr int32_t kPadMiddle = 25 * 128 + 25;
    for (int32_t pad : {4, 5, 6, 8, 9, 29}) want[size_t(pad)] = kPadMiddle;
    for (int32_t centred : {10, 11, 16, 17, 32}) want[size_t(centred)] = 50;
    for (int32_t plain : {20, 21, 30, 31}) want[size_t(plain)] = 0;
    EXPECT_EQ(fields.Values(), want);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{7, 7, 9, 9}));
}

TEST_F(QuickEditsTest, CommandIdsRunTheirEdits) {
    SetSpacing(50, 50, 50, 50);
    EXPECT_TRUE(RunQuickEdit(fields.host, kIncreaseSpacingCommand));
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{63, 50, 63, 50}));
    EXPECT_TRUE(RunQuickEdit(fields.host, kDecreaseSpacingCommand));
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{50, 50, 50, 50}));
    fields.Slider(16).valueX = 10;
    EXPECT_TRUE(RunQuickEdit(fields.host, kResetSlidersCommand));
    EXPECT_EQ(fields.Slider(16).valueX, 50);
    EXPECT_TRUE(RunQuickEdit(fields.host, kDiagonalFlipCommand));
    EXPECT_EQ(fields.Selector(22).value, 2);
    for (int32_t other : {0, 207, 213, 218, 618}) EXPECT_FALSE(RunQuickEdit(fields.host, other));
}

TEST_F(QuickEditsTest, AControlOfAnotherKindAtAFieldIsLeftAlone) {
    // A selector where the first horizontal spacing belongs.
    ControlHost host;
    auto& swapped = fields.host.controls;
    host.controlCount = fields.host.controlCount;
    host.controls = swapped;
    host.controls[kH1] = &fields.Selector(22);
    host.window = fields.host.window;
    SetSpacing(50, 50, 50, 50);
    IncreaseSpacing(host);
    EXPECT_EQ(Spacing(), (std::array<int32_t, 4>{50, 50, 63, 50}));
    DiagonalFlip(host);
    EXPECT_EQ(fields.Selector(22).value, 2);  // as a selector it flips once, in its own place
}

}  // namespace
}  // namespace orlo::test
