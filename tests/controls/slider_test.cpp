// The slider: its model (axes, clamping, packing, number formats, scaling)
// and its mouse state machine, then what it paints.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "controls/groove.h"
#include "controls/offset_word.h"
#include "controls/skin_bitmap.h"
#include "controls/slider_control.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;
namespace msg = platform::message;

constexpr uint32_t kKnobId = BlankSkinId(9, 9, 10);
constexpr pf::Color kKnobInk = pf::Rgb(40, 60, 200);
constexpr int32_t kCommand = 1007;

// Number 8 right of and 6 above the track start, as the dialog places it.
constexpr uint32_t kNumberOffset = 0x80088006;

TEST(SliderModel, NumberFormatsFollowDigitsSignAndAxes) {
    struct Case {
        int32_t d, digits;
        SliderAxes axes;
        const char* text;
    };
    for (Case c : {Case{2, 3, SliderAxes::Horizontal, "002"},
                   Case{250, 3, SliderAxes::Horizontal, "250"},
                   Case{-125, 3, SliderAxes::Vertical, "-125"},
                   Case{0, 2, SliderAxes::Horizontal, " 00"},
                   Case{50, 2, SliderAxes::Horizontal, " 50"},
                   Case{-50, 2, SliderAxes::Horizontal, "-50"},
                   Case{-5, 2, SliderAxes::Vertical, "-05"},
                   Case{100, 2, SliderAxes::Horizontal, " 100"},
                   Case{5, 2, SliderAxes::Both, "05"},
                   Case{-25, 2, SliderAxes::Both, "-25"},
                   Case{7, 1, SliderAxes::Horizontal, " 07"}}) {
        EXPECT_EQ(FormatSliderNumber(c.d, c.digits, c.axes), c.text) << c.d;
    }
}

TEST(SliderModel, DigitsCountTheLengthOrItsHalf) {
    EXPECT_EQ(SliderDigits(250, kSliderNoReset), 3);
    EXPECT_EQ(SliderDigits(100, kSliderGroove), 2);  // 100 overflows two places
    EXPECT_EQ(SliderDigits(50, kSliderGroove), 2);
    EXPECT_EQ(SliderDigits(100, kSliderGroove | kSliderCentred), 2);
    EXPECT_EQ(SliderDigits(250, kSliderCentred), 3);
    EXPECT_EQ(SliderDigits(0, kSliderGroove), 1);
}

TEST(SliderModel, ClampLetsTheUpperBoundWin) {
    EXPECT_EQ(ClampSliderValue(300, 2, 250), 250);
    EXPECT_EQ(ClampSliderValue(0, 2, 250), 2);
    EXPECT_EQ(ClampSliderValue(7, 2, 250), 7);
    EXPECT_EQ(ClampSliderValue(0, 300, 250), 250);
    EXPECT_EQ(ClampSliderValue(5, 2, 0), 0);  // a missing axis stays 0
}

TEST(SliderModel, ExactPositionsRoundHalfUpAndStayInRange) {
    EXPECT_EQ(RoundExactPosition(252.0), 252);
    EXPECT_EQ(RoundExactPosition(251.5), 252);
    EXPECT_EQ(RoundExactPosition(251.49), 251);
    EXPECT_EQ(RoundExactPosition(std::numeric_limits<double>::infinity()), INT32_MAX);
    EXPECT_EQ(RoundExactPosition(-1e300), INT32_MIN);
    EXPECT_EQ(RoundExactPosition(std::nan("")), 0);
}

TEST(DrawGroove, StepsAlongTheLongerAxisWithoutItsEndPoint) {
    Canvas canvas(40, 40);
    canvas.Fill(kMarker);
    DrawGroove(canvas.dc, 5, 10, 15, 10);
    for (int32_t x = 5; x < 15; ++x) {
        EXPECT_EQ(canvas.At(x, 11), kGrooveLight) << x;
        EXPECT_EQ(canvas.At(x, 10), kGrooveMiddle) << x;
        EXPECT_EQ(canvas.At(x, 9), kGrooveDark) << x;
    }
    EXPECT_EQ(canvas.At(15, 10), kMarker);
    EXPECT_EQ(canvas.At(4, 10), kMarker);

    // Mostly vertical: light to the right, dark to the left; y = 13 gives
    // x = 20 + ((2 * 4 * 3) / 10) / 2 = 21.
    DrawGroove(canvas.dc, 20, 10, 24, 20);
    EXPECT_EQ(canvas.At(21, 13), kGrooveMiddle);
    EXPECT_EQ(canvas.At(22, 13), kGrooveLight);
    EXPECT_EQ(canvas.At(20, 13), kGrooveDark);
    EXPECT_EQ(canvas.At(20, 10), kGrooveMiddle);
}

TEST(DrawGroove, ABackwardLineDrawsNothing) {
    Canvas canvas(30, 30);
    canvas.Fill(kMarker);
    DrawGroove(canvas.dc, 20, 5, 5, 5);
    DrawGroove(canvas.dc, 5, 25, 5, 5);
    DrawGroove(canvas.dc, 8, 8, 8, 8);
    EXPECT_TRUE(AllPixels(canvas, {0, 0, 30, 30}, [](int32_t, int32_t) { return kMarker; }));
}

class SliderTest : public ControlFixture {
protected:
    SliderTest() {
        knob.LoadSkin(skins, nullptr, screen.dc, kKnobId);
        // A round-ish knob: white corners are transparent.
        PaintSkin(knob, [](int32_t i, int32_t j) {
            bool corner = (i < 2 || i > 6) && (j < 2 || j > 6);
            return corner ? pf::kWhite : kKnobInk;
        });
    }
    ~SliderTest() override { knob.ReleaseSkin(); }

    std::unique_ptr<SliderControl> Make(pf::Rect track, uint32_t style,
                                         uint32_t numberOffset = kNumberOffset,
                                         const char* caption = "", uint32_t captionOffset = kNoOffset) {
        return std::make_unique<SliderControl>(&host, kKnobId, track, style, numberOffset, caption,
                                               captionOffset, "Slide me", kCommand);
    }

    SkinBitmap knob;  // held here so the tests can paint the shared skin
};

TEST_F(SliderTest, TrackShapeDecidesTheAxes) {
    struct Case {
        pf::Rect track;
        uint32_t style;
        SliderAxes axes;
        int32_t lengthX, lengthY;
    };
    for (Case c : {Case{{30, 10, 280, 10}, kSliderNoReset, SliderAxes::Horizontal, 250, 0},
                   Case{{30, 10, 39, 110}, kSliderGroove, SliderAxes::Vertical, 0, 100},
                   Case{{30, 10, 130, 19}, kSliderGroove, SliderAxes::Horizontal, 100, 0},
                   Case{{30, 10, 80, 60}, kSliderGroove | kSliderCentred, SliderAxes::Both, 50, 50},
                   // A pad is 50 by 50 whatever it is given.
                   Case{{30, 70, 35, 72}, kSliderPad | kSliderCentred, SliderAxes::Both, 50, 50},
                   Case{{30, 70, 300, 200}, kSliderPad | kSliderCentred, SliderAxes::Both, 50, 50}}) {
        auto slider = Make(c.track, c.style);
        EXPECT_EQ(slider->axes, c.axes) << c.track.left << "," << c.track.top;
        EXPECT_EQ(slider->LengthX(), c.lengthX);
        EXPECT_EQ(slider->LengthY(), c.lengthY);
        EXPECT_EQ(slider->GetValueBits(), c.axes == SliderAxes::Both ? 16 : 8);
        EXPECT_EQ(slider->GetStyle(), c.style);
    }
}

TEST_F(SliderTest, NarrowVerticalSliderKeepsItsMissingAxisAtZero) {
    auto slider = Make({30, 10, 39, 110}, kSliderGroove);
    slider->valueX = 5;
    slider->SetValue(60);
    EXPECT_EQ(slider->valueY, 60);
    EXPECT_EQ(slider->valueX, 0);
    EXPECT_EQ(slider->GetValue(), 60);
    EXPECT_EQ(slider->GetRange(), 100);
}

TEST_F(SliderTest, SetValueClampsToMinimumAndLength) {
    auto ruler = Make({30, 10, 280, 10}, kSliderNoReset);
    ruler->minValue = 2;
    ruler->SetValue(300);
    EXPECT_EQ(ruler->GetValue(), 250);
    ruler->SetValue(0);
    EXPECT_EQ(ruler->GetValue(), 2);
    ruler->SetValue(-7);
    EXPECT_EQ(ruler->GetValue(), 2);
}

TEST_F(SliderTest, PadPacksBothValuesIntoOneNumber) {
    auto pad = Make({30, 70, 80, 120}, kSliderPad | kSliderCentred);
    pad->valueX = 10;
    pad->valueY = 40;
    const int32_t packed = pad->GetValue();
    EXPECT_EQ(packed, 40 * 128 + 10);
    EXPECT_EQ(pad->GetRange(), (50 << 8) | 50);
    pad->valueX = pad->valueY = 0;
    pad->SetValue(packed);
    EXPECT_EQ(pad->valueX, 10);
    EXPECT_EQ(pad->valueY, 40);
    // Seven bits each, then clamped to the 50-pixel axes.
    pad->SetValue(-1);
    EXPECT_EQ(pad->valueX, 50);
    EXPECT_EQ(pad->valueY, 50);
}

TEST_F(SliderTest, ResetToDefaultCentresOnlyCentredSliders) {
    auto centred = Make({30, 10, 130, 10}, kSliderGroove | kSliderCentred);
    auto pad = Make({30, 70, 80, 120}, kSliderPad | kSliderCentred);
    auto plain = Make({30, 10, 130, 10}, kSliderGroove);
    EXPECT_EQ(centred->valueX, 50);  // construction resets
    EXPECT_EQ(pad->valueX, 25);
    EXPECT_EQ(pad->valueY, 25);
    EXPECT_EQ(plain->valueX, 0);
    centred->valueX = 3;
    plain->valueX = 3;
    centred->ResetToDefault();
    plain->ResetToDefault();
    EXPECT_EQ(centred->valueX, 50);
    EXPECT_EQ(plain->valueX, 0);
}

TEST_F(SliderTest, DisplayedNumberShowsTheOffsetFromTheMiddleWhenCentred) {
    auto ruler = Make({30, 10, 280, 10}, kSliderNoReset);
    auto centred = Make({30, 10, 130, 10}, kSliderGroove | kSliderCentred);
    auto plain = Make({30, 10, 130, 10}, kSliderGroove);
    auto pad = Make({30, 70, 80, 120}, kSliderPad | kSliderCentred);
    ruler->valueX = 2;
    EXPECT_EQ(ruler->NumberTextX(), "002");
    centred->valueX = 0;
    EXPECT_EQ(centred->NumberTextX(), "-50");
    centred->valueX = 100;
    EXPECT_EQ(centred->NumberTextX(), " 50");
    plain->valueX = 100;
    EXPECT_EQ(plain->NumberTextX(), " 100");
    pad->valueX = 30;
    pad->valueY = 0;
    EXPECT_EQ(pad->NumberTextX(), "05");
    EXPECT_EQ(pad->NumberTextY(), "-25");
}

TEST_F(SliderTest, ScalingCompoundsOnTheExactPositionUntilAnOrdinaryPaint) {
    auto ruler = Make({30, 10, 280, 10}, kSliderNoReset);
    ruler->minValue = 2;
    ruler->SetValue(200);
    ruler->Redraw();
    ruler->ScaleBy(1.26, 0);
    EXPECT_EQ(ruler->valueX, 250);  // 252, clamped
    EXPECT_DOUBLE_EQ(ruler->exactX, 252.0);
    ruler->ScaleBy(1 / 1.26, 0);
    EXPECT_EQ(ruler->valueX, 200);

    // An ordinary paint takes the exact position back to the clamped value.
    ruler->ScaleBy(1.26, 0);
    ruler->Redraw();
    ruler->ScaleBy(1 / 1.26, 0);
    EXPECT_EQ(ruler->valueX, 198);  // 250 / 1.26 = 198.4
}

TEST_F(SliderTest, ScaleFactorsBelowATenthOrNotANumberLeaveTheAxisAlone) {
    auto pad = Make({30, 70, 80, 120}, kSliderPad | kSliderCentred);
    pad->valueX = 20;
    pad->valueY = 40;
    pad->Redraw();
    pad->ScaleBy(0.09, std::nan(""));
    EXPECT_EQ(pad->valueX, 20);
    EXPECT_EQ(pad->valueY, 40);
    pad->ScaleBy(2.0, 0.5);
    EXPECT_EQ(pad->valueX, 40);
    EXPECT_EQ(pad->valueY, 20);
    pad->ScaleBy(std::numeric_limits<double>::infinity(), 1e300);
    EXPECT_EQ(pad->valueX, 50);
    EXPECT_EQ(pad->valueY, 50);
}

class SliderDragTest : public SliderTest {
protected:
    // A horizontal groove from (50, 100) to (150, 100), value 0: the knob
    // centre starts at (50, 100) and covers x 46..54, y 96..104.
    SliderDragTest() : slider(Make({50, 100, 150, 100}, kSliderGroove)) {}
    std::unique_ptr<SliderControl> slider;
};

TEST_F(SliderDragTest, EveryChangingMovePostsAndRepaints) {
    EXPECT_FALSE(Mouse(*slider, msg::kLeftButtonDown, 53, 103));  // others see the press too
    EXPECT_TRUE(slider->dragging);
    EXPECT_TRUE(Mouse(*slider, msg::kMouseMove, 61, 103, pf::kLeftButtonFlag));
    EXPECT_EQ(slider->valueX, 8);
    // The knob follows on the screen.
    EXPECT_EQ(screen.At(58, 100), kKnobInk);
    EXPECT_TRUE(slider->helpShown);
    // Moving across the track changes nothing on a one-axis slider.
    EXPECT_FALSE(Mouse(*slider, msg::kMouseMove, 61, 120, pf::kLeftButtonFlag));
    EXPECT_TRUE(Mouse(*slider, msg::kMouseMove, 20, 103, pf::kLeftButtonFlag));
    EXPECT_EQ(slider->valueX, 0);  // clamped at the start
    EXPECT_TRUE(Mouse(*slider, msg::kMouseMove, 400, 103, pf::kLeftButtonFlag));
    EXPECT_EQ(slider->valueX, 100);
    ExpectPosted({kCommand, kCommand, kCommand});

    EXPECT_FALSE(Mouse(*slider, msg::kLeftButtonUp, 400, 103));
    EXPECT_FALSE(slider->dragging);
    EXPECT_FALSE(Mouse(*slider, msg::kMouseMove, 300, 103, pf::kLeftButtonFlag));
    EXPECT_EQ(slider->valueX, 100);
    ExpectPosted({});
}

// On a dialog drawn at a scale the track and the values stay the layout's
// 100 % units: the knob stands at the scaled place of its value, and a drag
// of n pixels times the scale moves the value by n.
TEST_F(SliderTest, AtAScaleTheValueKeepsItsMeaningAndTheKnobItsScaledPlace) {
    for (const int32_t dpi : {144, 192}) {
        SCOPED_TRACE(::testing::Message() << dpi << " dpi");
        const pf::DisplayScale scale(dpi);
        host.scale = scale;
        auto slider = Make({50, 60, 150, 60}, kSliderGroove);
        slider->SetValue(37);
        EXPECT_EQ(slider->GetValue(), 37);
        EXPECT_EQ(slider->GetRange(), 100);
        const pf::Point knob = slider->KnobCentre();
        EXPECT_EQ(knob.x, scale.Scaled(50 + 37));
        EXPECT_EQ(knob.y, scale.Scaled(60));
        Mouse(*slider, msg::kLeftButtonDown, knob.x, knob.y);
        ASSERT_TRUE(slider->dragging);
        EXPECT_TRUE(Mouse(*slider, msg::kMouseMove, knob.x + scale.Scaled(8), knob.y, pf::kLeftButtonFlag));
        EXPECT_EQ(slider->GetValue(), 45);
        EXPECT_TRUE(Mouse(*slider, msg::kMouseMove, knob.x - scale.Scaled(30), knob.y, pf::kLeftButtonFlag));
        EXPECT_EQ(slider->GetValue(), 7);
        Mouse(*slider, msg::kLeftButtonUp, knob.x, knob.y);
        ExpectPosted({kCommand, kCommand});
    }
    host.scale = pf::DisplayScale();
}

TEST_F(SliderDragTest, ShiftEndsTheDragAtTheFirstMove) {
    Mouse(*slider, msg::kLeftButtonDown, 50, 100);
    EXPECT_FALSE(Mouse(*slider, msg::kMouseMove, 70, 100, pf::kLeftButtonFlag | pf::kShiftFlag));
    EXPECT_FALSE(slider->dragging);
    EXPECT_FALSE(Mouse(*slider, msg::kMouseMove, 80, 100, pf::kLeftButtonFlag));
    EXPECT_EQ(slider->valueX, 0);
    ExpectPosted({});
}

TEST_F(SliderDragTest, PressBesideTheKnobDoesNotDrag) {
    for (pf::Point p : {pf::Point{55, 100}, pf::Point{50, 105}, pf::Point{80, 100}}) {
        Mouse(*slider, msg::kLeftButtonDown, p.x, p.y);
        EXPECT_FALSE(slider->dragging) << p.x << "," << p.y;
    }
    for (pf::Point p : {pf::Point{54, 104}, pf::Point{46, 96}}) {
        Mouse(*slider, msg::kLeftButtonDown, p.x, p.y);
        EXPECT_TRUE(slider->dragging) << p.x << "," << p.y;
        Mouse(*slider, msg::kLeftButtonUp, p.x, p.y);
    }
}

TEST_F(SliderDragTest, MinimumHoldsWhileDragging) {
    slider->minValue = 2;
    slider->valueX = 10;
    Mouse(*slider, msg::kLeftButtonDown, 60, 100);
    Mouse(*slider, msg::kMouseMove, 0, 100, pf::kLeftButtonFlag);
    EXPECT_EQ(slider->valueX, 2);
}

TEST_F(SliderDragTest, HoverOverTheKnobShowsTheHelpText) {
    EXPECT_FALSE(Mouse(*slider, msg::kMouseMove, 52, 100));
    EXPECT_TRUE(slider->helpShown);
    EXPECT_FALSE(Mouse(*slider, msg::kMouseMove, 90, 100));
    EXPECT_FALSE(slider->helpShown);
}

TEST_F(SliderTest, DoubleClickResetsCentredSlidersOnTheKnobOnly) {
    auto ruler = Make({30, 10, 280, 10}, kSliderNoReset);
    ruler->valueX = 40;
    EXPECT_FALSE(Mouse(*ruler, msg::kLeftButtonDoubleClick, 70, 10));
    EXPECT_EQ(ruler->valueX, 40);
    ExpectPosted({});

    auto centred = Make({30, 60, 130, 60}, kSliderGroove | kSliderCentred);
    centred->valueX = 10;
    EXPECT_FALSE(Mouse(*centred, msg::kLeftButtonDoubleClick, 80, 60));  // the middle, not the knob
    EXPECT_EQ(centred->valueX, 10);
    EXPECT_TRUE(Mouse(*centred, msg::kLeftButtonDoubleClick, 40, 60));
    EXPECT_EQ(centred->valueX, 50);
    ExpectPosted({kCommand});
}

TEST_F(SliderTest, HiddenSliderErasesOnlyItsSurroundings) {
    // Caption 12 above the track: the erase reaches up to track top + 1 - 12.
    auto slider = Make({50, 100, 150, 100}, kSliderGroove, kNumberOffset, "Size", 0x80008000 + 12);
    slider->Redraw();
    ClearSurfaces();
    slider->SetShown(Visibility::Hidden);
    const pf::Rect erased{46, 89, 155, 106};
    EXPECT_TRUE(AllPixels(screen, {0, 0, kWidth, kHeight}, [&](int32_t x, int32_t y) {
        bool inside = x >= erased.left && x < erased.right && y >= erased.top && y < erased.bottom;
        return inside ? BackgroundAt(x, y) : kMarker;
    }));
    EXPECT_TRUE(AllPixels(back, {0, 0, kWidth, kHeight}, [](int32_t, int32_t) { return kMarker; }));
}

// Digits 3 pixels wider than the layout's 6, as Windows draws them at a
// larger text size: every number and caption still reads whole.
class WiderDigitsSliderTest : public SliderTest {
protected:
    WiderDigitsSliderTest() { UseDialogFont(); }
    int32_t Width(std::string_view text) const { return pf::MeasureText(back.dc, text).width; }
    WiderDialogFont wider{3};
};

TEST_F(WiderDigitsSliderTest, AGrooveNumberReadsWholeAndAShorterOneLeavesNoRemnant) {
    struct Case {
        const char* what;
        uint32_t style;
        int32_t first, second;  // values: a wide number, then a narrow one
    };
    for (Case c : {Case{"centred", kSliderGroove | kSliderCentred, 0, 60},
                   Case{"plain", kSliderGroove, 100, 5}}) {
        SCOPED_TRACE(c.what);
        ClearSurfaces();
        // The number 18 above the track's start, as the dialog's grooves have it.
        auto slider = Make({50, 100, 150, 100}, c.style, OffsetWord(0, 18));
        const int32_t x = 50, y = 100 - 18;
        slider->valueX = c.first;
        const pf::Rect area{x, y + 2, x + Width(slider->NumberTextX()), y + 11};
        for (int32_t value : {c.first, c.second}) {
            slider->valueX = value;
            slider->Redraw();
            EXPECT_TRUE(ShowsOnlyText(area, x, y, slider->NumberTextX())) << slider->NumberTextX();
        }
    }
}

TEST_F(WiderDigitsSliderTest, TravellingNumbersStayInsideTheCopiedBounds) {
    struct Case {
        const char* what;
        pf::Rect track;
        uint32_t style, numberOffset;
    };
    // The dialog's top ruler and its rotation ruler, whose number runs left
    // of the knob, and a two-axis groove.
    for (Case c : {Case{"ruler", {60, 40, 310, 40}, kSliderNoReset, OffsetWord(8, 6)},
                   Case{"ruler, number to the left", {150, 200, 250, 200}, kSliderCentred,
                        OffsetWord(-22, -7)},
                   Case{"two-axis groove", {100, 100, 150, 150}, kSliderGroove | kSliderCentred,
                        OffsetWord(7, 14)}}) {
        SCOPED_TRACE(c.what);
        auto slider = Make(c.track, c.style, c.numberOffset);
        for (int32_t value : {0, 1000}) {
            slider->valueX = slider->valueY = value;  // the paint clamps to either end
            slider->Redraw();
            const pf::Point k = slider->KnobCentre();
            const int32_t x = slider->axes == SliderAxes::Both ? k.x + 4 : k.x + slider->numberDx;
            EXPECT_LE(x + Width(slider->NumberTextX()), slider->bounds.right) << value;
            EXPECT_GE(x, slider->bounds.left) << value;
        }
    }
}

TEST_F(WiderDigitsSliderTest, HidingErasesTheWholeCaptionAndNumber) {
    // As the dialog's brightness ratio: a caption 25 right of the track's
    // start that runs past its end.
    auto slider = Make({50, 100, 150, 100}, kSliderGroove, OffsetWord(0, 18), "Brightness Ratio",
                       OffsetWord(25, 18));
    slider->valueX = 100;
    slider->Redraw();
    ASSERT_GT(50 + 25 + Width("Brightness Ratio"), 150 + 5);
    slider->SetShown(Visibility::Hidden);
    EXPECT_TRUE(ShowsNothingDrawn());
}

TEST_F(SliderTest, GroovePaintShowsTrackKnobTicksAndNumberBox) {
    auto slider = Make({50, 100, 150, 100}, kSliderGroove | kSliderCentred);
    slider->valueX = 90;
    slider->Redraw();
    // The knob, keyed: its white corners show the background.
    EXPECT_EQ(screen.At(140, 100), kKnobInk);
    EXPECT_EQ(screen.At(136, 96), BackgroundAt(136, 96));
    // The groove elsewhere, with its tick pixels at the middle.
    EXPECT_EQ(screen.At(120, 99), kGrooveDark);
    EXPECT_EQ(screen.At(120, 100), kGrooveMiddle);
    EXPECT_EQ(screen.At(120, 101), kGrooveLight);
    EXPECT_EQ(screen.At(149, 100), kGrooveMiddle);
    EXPECT_EQ(screen.At(100, 98), kGrooveDark);  // (left + 50, top - 2)
    EXPECT_EQ(screen.At(101, 98), kGrooveDark);
    // The number box, (58, 96) to (58 + 18, 105), room for "-50" in the
    // 6-pixel digits of this font, is erased over the groove and holds the
    // number.
    EXPECT_EQ(slider->numberBox.left, 58);
    EXPECT_EQ(slider->numberBox.top, 96);
    EXPECT_EQ(slider->numberBox.right, std::max(58 + 12 + 3, 58 + pf::MeasureText(back.dc, "-50").width));
    EXPECT_EQ(slider->numberBox.bottom, 105);
    int ink = 0;
    for (int32_t y = 96; y < 105; ++y)
        for (int32_t x = 58; x < slider->numberBox.right; ++x) {
            pf::Color c = screen.At(x, y);
            EXPECT_NE(c, kGrooveMiddle) << x << "," << y;
            ink += c != BackgroundAt(x, y);
        }
    EXPECT_GT(ink, 0);
    // Everything outside bounds and the number box is left alone.
    EXPECT_EQ(screen.At(slider->bounds.right, 100), kMarker);
    EXPECT_EQ(screen.At(120, slider->bounds.bottom), kMarker);
}

TEST_F(SliderTest, RulerBoundsCoverTheTravellingNumber) {
    // Number 10 left of and 18 above the knob, as on the top ruler.
    auto ruler = Make({60, 40, 310, 40}, kSliderNoReset, 0x7FF68012);
    EXPECT_EQ(ruler->numberDx, -10);
    EXPECT_EQ(ruler->numberDy, 18);
    EXPECT_EQ(ruler->bounds.left, 60 - 10);
    EXPECT_EQ(ruler->bounds.top, 40 - 18 + 2);
    EXPECT_EQ(ruler->bounds.right, 310 + -10 + 18);
    EXPECT_EQ(ruler->bounds.bottom, 40 + 4 + 1);
    EXPECT_EQ(ruler->numberBox.right, 0);
}

// The dialog's rulers, whose number starts left of the knob's reach: the
// number's first column is copied too, also in a font whose digits start at
// the cell's edge (the headless one's "0" lost its left stroke and read "3").
TEST_F(SliderTest, ARulerNumberReadsWholeFromItsFirstColumn) {
    UseDialogFont();
    struct Case {
        const char* what;
        pf::Rect track;
        int32_t value;
    };
    // Number 10 left of and 18 above the knob, as the vertical spacing's.
    for (Case c : {Case{"vertical", {11, 40, 11, 190}, 0}, Case{"vertical, lower", {11, 40, 11, 190}, 60},
                   Case{"horizontal", {20, 100, 170, 100}, 0}}) {
        SCOPED_TRACE(c.what);
        ClearSurfaces();
        auto ruler = Make(c.track, kSliderNoReset, OffsetWord(-10, 18));
        ruler->SetValue(c.value);
        ruler->Redraw();
        const pf::Point k = ruler->KnobCentre();
        const bool vertical = ruler->axes == SliderAxes::Vertical;
        const std::string number = vertical ? ruler->NumberTextY() : ruler->NumberTextX();
        const int32_t x = vertical ? c.track.left - 10 : k.x - 10;
        const int32_t y = (vertical ? k.y : c.track.top) - 18;
        const pf::Rect area{x, y + 2, x + pf::MeasureText(back.dc, number).width, y + 11};
        EXPECT_TRUE(ShowsOnlyText(area, x, y, number)) << number;
    }
}

// A caption placed past the dialog's right edge for this font is moved left
// until it ends inside, and it is erased where it was drawn.
TEST_F(SliderTest, ACaptionStaysInsideTheDialog) {
    UseDialogFont();
    host.clientSize = {kWidth, kHeight};
    const std::string caption = "Brightness Ratio";
    const int32_t reach = Control::TextReach(back.dc, caption);
    // The caption 25 right of the track's start, as the dialog's, 10 pixels
    // too far for the client area's width; the number well left of it.
    const int32_t trackLeft = kWidth - reach - 25 + 10;
    auto slider = Make({trackLeft, 100, trackLeft + 60, 100}, kSliderGroove, OffsetWord(-40, 18), caption.c_str(),
                       OffsetWord(25, 18));
    // The caption is written over what the dialog shows there.
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) pf::SetPixelAt(screen.dc, x, y, BackgroundAt(x, y));
    slider->Redraw();
    const int32_t x = kWidth - reach, y = 100 - 18;
    EXPECT_TRUE(ShowsOnlyText({trackLeft - 8, y, kWidth, y + 14}, x, y, caption));
    slider->SetShown(Visibility::Hidden);
    EXPECT_TRUE(ShowsNothingDrawn());
}

TEST_F(SliderTest, PadBoundsAndNumberBoxAreFixed) {
    auto pad = Make({100, 100, 150, 150}, kSliderPad | kSliderCentred);
    EXPECT_EQ(pad->bounds.left, 100);
    EXPECT_EQ(pad->bounds.top, 45);
    EXPECT_EQ(pad->bounds.right, 157);
    EXPECT_EQ(pad->bounds.bottom, 157);
    EXPECT_EQ(pad->numberBox.left, 42);
    EXPECT_EQ(pad->numberBox.top, 60);
    EXPECT_EQ(pad->numberBox.right, 100);
    EXPECT_EQ(pad->numberBox.bottom, 155);
    pad->Redraw();
    EXPECT_EQ(screen.At(125, 125), kKnobInk);  // knob in the middle
}

TEST_F(SliderTest, DraggingAPadMovesBothAxes) {
    auto pad = Make({100, 100, 150, 150}, kSliderPad | kSliderCentred);
    Mouse(*pad, msg::kLeftButtonDown, 125, 125);
    EXPECT_TRUE(Mouse(*pad, msg::kMouseMove, 130, 110, pf::kLeftButtonFlag));
    EXPECT_EQ(pad->valueX, 30);
    EXPECT_EQ(pad->valueY, 10);
    EXPECT_EQ(pad->GetValue(), 10 * 128 + 30);
    ExpectPosted({kCommand});
}

TEST_F(SliderTest, MissingKnobStillPaintsTheGroove) {
    SliderControl slider(&host, 122, {50, 100, 150, 100}, kSliderGroove, kNumberOffset, "", kNoOffset,
                         "", 0);
    ASSERT_NE(slider.knob, nullptr);
    EXPECT_EQ(slider.knob->height, 0);
    slider.Redraw();
    EXPECT_EQ(screen.At(120, 100), kGrooveMiddle);
    // The blank knob is 122 wide and 0 high: only its own row is "over" it.
    Mouse(slider, msg::kLeftButtonDown, 51, 101);
    EXPECT_FALSE(slider.dragging);
    Mouse(slider, msg::kLeftButtonDown, 51, 100);
    EXPECT_TRUE(slider.dragging);
}

}  // namespace
}  // namespace orlo::test
