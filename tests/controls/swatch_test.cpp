// The colour swatch: its value (colour and source), how the source is
// applied against the host's colours, and how the square is drawn and erased.
#include <gtest/gtest.h>

#include <memory>

#include "controls/bevel.h"
#include "controls/color_picker.h"
#include "controls/color_swatch_control.h"
#include "controls/offset_word.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"
#include "tests/support/test_picture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

constexpr pf::Rect kSquare{40, 50, 53, 63};
constexpr int32_t kCommand = 0x1234;

class SwatchTest : public ControlFixture {
protected:
    // The host's picture decides the plane count; its colours are the host's.
    void UsePicture(int32_t planes) {
        picture = std::make_unique<TestPicture>(40, 30, planes);
        picture->SetForeColor(0x11, 0x22, 0x33);
        picture->SetBackColor(0xA0, 0xB0, 0xC0);
        host.context = picture->context.get();
        host.services = picture->services.get();
    }
    ColorSwatchControl& Swatch() {
        if (!swatch) swatch = std::make_unique<ColorSwatchControl>(&host, kSquare, kCommand, "Colour");
        return *swatch;
    }

    std::unique_ptr<TestPicture> picture;
    std::unique_ptr<ColorSwatchControl> swatch;
};

TEST_F(SwatchTest, AFreshSwatchHoldsItsOwnLightColour) {
    UsePicture(3);
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x02CBD9E3u);
    EXPECT_EQ(Swatch().color.shown, 0xFFCBD9E3u);
}

TEST_F(SwatchTest, TransparentValueNeedsAFourthPlane) {
    struct Case {
        int32_t planes;
        uint32_t value;
        bool checkerboard;
    };
    // Without a fourth plane the square shows the own colour, but the value
    // keeps the transparent choice for the next picture.
    for (Case c : {Case{4, 0x03CBD9E3, true}, Case{3, 0x03CBD9E3, false}}) {
        swatch.reset();
        UsePicture(c.planes);
        Swatch().SetValue(0x03CBD9E3);
        EXPECT_EQ(uint32_t(Swatch().GetValue()), c.value) << c.planes << " planes";
        ClearSurfaces();
        Swatch().Paint(screen.dc);
        EXPECT_TRUE(AllPixels(screen, kSquare, [&](int32_t x, int32_t y) {
            return c.checkerboard ? CheckerColor(y - kSquare.top, x - kSquare.left)
                                  : pf::Rgb(0xE3, 0xD9, 0xCB);
        })) << c.planes << " planes";
    }
}

TEST_F(SwatchTest, SourceZeroFollowsTheHostForegroundAtEachSetValue) {
    UsePicture(3);
    Swatch().SetValue(0x00ABCDEF);
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x00332211u);  // the host's colour, not the one passed
    EXPECT_EQ(Swatch().color.own, 0xABCDEFu);
    picture->SetForeColor(0x44, 0x55, 0x66);
    Swatch().SetValue(0x00ABCDEF);
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x00665544u);
    // Back to the own colour: the colour passed with source 0 was kept.
    EXPECT_TRUE(Swatch().ApplySource(kSourceOwn));
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x02ABCDEFu);
}

TEST_F(SwatchTest, ApplySourceDerivesTheShownColour) {
    struct Case {
        int32_t planes;
        int32_t choice;
        bool applied;
        uint32_t shown;
        int32_t source;
    };
    // The swatch starts showing 0xFF123456 as its own colour.
    const Case cases[] = {
        {3, kSourceForeground, true, 0xFF332211, 0},
        {3, kSourceBackground, true, 0xFFC0B0A0, 1},
        {3, kSourceOwn, true, 0xFF123456, 2},
        {4, kSourceTransparent, true, 0x00123456, 3},  // colour bits stay
        {3, kSourceTransparent, true, 0xFF123456, 2},  // no fourth plane: as own
        {4, -1, false, 0xFF123456, 2},
        {4, 4, false, 0xFF123456, 2},
    };
    for (const Case& c : cases) {
        swatch.reset();
        UsePicture(c.planes);
        Swatch().SetValue(0x02123456);
        EXPECT_EQ(Swatch().ApplySource(c.choice), c.applied) << "choice " << c.choice;
        EXPECT_EQ(Swatch().color.shown, c.shown) << "choice " << c.choice;
        EXPECT_EQ(Swatch().color.source, c.source) << "choice " << c.choice;
    }
}

TEST_F(SwatchTest, TheHostColourKeepsItsFourthByteOutOfTheValue) {
    UsePicture(3);
    picture->record.foreColor[3] = 0x7F;
    Swatch().SetValue(0x00000000);
    EXPECT_EQ(Swatch().color.shown, 0xFF332211u);
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x00332211u);
}

TEST_F(SwatchTest, WithoutAHostRecordTheHostColoursAreBlack) {
    Swatch().SetValue(0x01ABCDEF);
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x01000000u);
    // And without a context there is no fourth plane to be transparent in:
    // the own colour is shown, the transparent choice kept.
    Swatch().SetValue(0x03ABCDEF);
    EXPECT_EQ(Swatch().color.shown, 0xFFABCDEFu);
    EXPECT_EQ(uint32_t(Swatch().GetValue()), 0x03ABCDEFu);
}

// A transparent choice met on a picture without transparency stays in the
// value (what the dialog stores) until a colour is chosen in its place: a
// picker closed without a choice keeps it, any chosen source or a new value
// replaces it.
TEST_F(SwatchTest, ATransparentChoiceOnThreePlanesLastsUntilAnotherColourIsChosen) {
    struct Case {
        const char* what;
        int32_t choice;   // ApplySource, or kNoPickerChoice for none
        int32_t value;    // then SetValue with this, or -1 for none
        uint32_t expected;
    };
    const Case cases[] = {
        {"nothing chosen", kNoPickerChoice, -1, 0x03123456},
        {"transparent again", kSourceTransparent, -1, 0x03123456},
        {"own colour", kSourceOwn, -1, 0x02123456},
        {"host foreground", kSourceForeground, -1, 0x00332211},
        {"a random own colour", kNoPickerChoice, 0x02654321, 0x02654321},
        {"the same value again", kNoPickerChoice, 0x03123456, 0x03123456},
    };
    for (const Case& c : cases) {
        swatch.reset();
        UsePicture(3);
        Swatch().SetValue(0x03123456);
        Swatch().ApplySource(c.choice);
        if (c.value != -1) Swatch().SetValue(c.value);
        EXPECT_EQ(uint32_t(Swatch().GetValue()), c.expected) << c.what;
    }
}

TEST_F(SwatchTest, DrawSwatchFillsFramesAndLabels) {
    UsePicture(3);
    const pf::Rect rect{10, 0, 20, 8};
    Swatch().DrawSwatch(screen.dc, rect, 0xFF0000FF, 30, 40, nullptr);
    const pf::Rect moved{40, 40, 50, 48};
    EXPECT_TRUE(AllPixels(screen, moved, [](int32_t, int32_t) { return pf::Rgb(0xFF, 0, 0); }));
    EXPECT_EQ(screen.At(38, 38), kBevelDark);
    EXPECT_EQ(screen.At(39, 39), kBevelLight);
    EXPECT_EQ(screen.At(51, 49), kBevelDark);
    EXPECT_EQ(screen.At(52, 50), kMarker);
}

TEST_F(SwatchTest, TransparentOnThreePlanesWritesNaInsteadOfFilling) {
    UsePicture(3);
    Swatch().DrawSwatch(screen.dc, kSquare, 0x00123456, 0, 0, nullptr);
    bool anyText = false, anyFill = false;
    for (int32_t y = kSquare.top; y < kSquare.bottom; ++y) {
        for (int32_t x = kSquare.left; x < kSquare.right; ++x) {
            const pf::Color c = screen.At(x, y);
            anyFill |= c == pf::Color(0x123456) || c == kCheckerLight || c == kCheckerDark;
            anyText |= c != kMarker;
        }
    }
    EXPECT_FALSE(anyFill);
    EXPECT_TRUE(anyText);  // "NA" in the square
    EXPECT_EQ(screen.At(kSquare.left - 2, kSquare.top - 2), kBevelDark);
    // Nothing of it outside the square's frame, whatever the font.
    const pf::Rect framed{kSquare.left - 2, kSquare.top - 2, kSquare.right + 2, kSquare.bottom + 2};
    EXPECT_TRUE(AllPixels(screen, {framed.right, framed.top - 4, framed.right + 8, framed.bottom + 4},
                          [](int32_t, int32_t) { return kMarker; }));
    EXPECT_TRUE(AllPixels(screen, {framed.left, framed.bottom, framed.right, framed.bottom + 4},
                          [](int32_t, int32_t) { return kMarker; }));

    // With four planes the same colour is the checkerboard.
    UsePicture(4);
    Swatch().DrawSwatch(screen.dc, kSquare, 0x00123456, 0, 0, nullptr);
    EXPECT_EQ(screen.At(kSquare.left, kSquare.top), kCheckerDark);
    EXPECT_EQ(screen.At(kSquare.left + 4, kSquare.top), kCheckerLight);
    EXPECT_EQ(screen.At(kSquare.left + 4, kSquare.top + 4), kCheckerDark);
    EXPECT_EQ(screen.At(kSquare.left, kSquare.top + 4), kCheckerLight);
}

TEST_F(SwatchTest, AHiddenCaptionedSwatchErasesItsSquareAndCaptionOnce) {
    UsePicture(3);
    // Caption 15 to the right and 0 up; the box the dialog gives it.
    ColorSwatchControl captioned(&host, {60, 80, 69, 89}, 0x800F8000, "Shadow", kCommand, "Colour");
    captioned.captionErase = {15, 0, 52, 10};
    captioned.SetShown(Visibility::Hidden);
    const pf::Rect squareArea{58, 78, 71, 91};
    const pf::Rect captionArea{75, 80, 127, 90};
    auto inside = [](const pf::Rect& r, int32_t x, int32_t y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    EXPECT_TRUE(AllPixels(screen, {40, 60, 160, 110}, [&](int32_t x, int32_t y) {
        return inside(squareArea, x, y) || inside(captionArea, x, y) ? BackgroundAt(x, y) : kMarker;
    }));
    ClearSurfaces();
    captioned.Redraw();
    captioned.Redraw();
    EXPECT_TRUE(AllPixels(screen, {40, 60, 160, 110}, [](int32_t, int32_t) { return kMarker; }));

    captioned.SetShown(Visibility::Shown);
    EXPECT_EQ(screen.At(60, 80), pf::Rgb(0xE3, 0xD9, 0xCB));
    bool captionDrawn = false;
    for (int32_t y = 80; y < 95; ++y)
        for (int32_t x = 75; x < 127; ++x) captionDrawn |= screen.At(x, y) != kMarker;
    EXPECT_TRUE(captionDrawn);
}

TEST_F(SwatchTest, HidingErasesACaptionWiderThanItsBox) {
    // The dialog's background colour swatch, in a font 3 pixels wider per
    // character than the layout's.
    WiderDialogFont wider(3);
    UseDialogFont();
    UsePicture(3);
    ColorSwatchControl captioned(&host, {60, 80, 69, 89}, OffsetWord(18, 2), "BG Color", kCommand, "Colour");
    captioned.captionErase = {15, 0, 52, 10};
    captioned.Redraw();
    ASSERT_GT(60 + 18 + pf::MeasureText(screen.dc, "BG Color").width, 60 + 15 + 52);
    captioned.SetShown(Visibility::Hidden);
    EXPECT_TRUE(ShowsNothingDrawn());
}

TEST_F(SwatchTest, HoverShowsTheHelpTextAndOnlyTheSquareCounts) {
    UsePicture(3);
    EXPECT_TRUE(Mouse(Swatch(), pf::message::kMouseMove, kSquare.right, kSquare.bottom));
    EXPECT_TRUE(Swatch().helpShown);
    EXPECT_FALSE(Mouse(Swatch(), pf::message::kMouseMove, kSquare.right + 1, kSquare.top));
    EXPECT_FALSE(Swatch().helpShown);
    EXPECT_FALSE(Mouse(Swatch(), pf::message::kLeftButtonDown, kSquare.left - 1, kSquare.top));
    EXPECT_FALSE(Mouse(Swatch(), pf::message::kLeftButtonUp, kSquare.left, kSquare.top));
    ExpectPosted({});
}

TEST(PickerAnchor, OpensAboveOrBesideTheSwatch) {
    const pf::Point origin{100, 200};
    // The background swatch near the top opens to its left, its top edge
    // level with the swatch's bottom.
    const pf::Rect nearTop{415, 4, 428, 17};
    const pf::Point beside = PickerAnchor(origin, nearTop);
    EXPECT_EQ(beside.x, 100 + 414);
    EXPECT_EQ(beside.y, 200 + 17 + kPickerSize);
    EXPECT_EQ(beside.y - kPickerSize, origin.y + nearTop.bottom);
    // From 104 down it opens above and to the left, corner next to corner.
    const pf::Rect lower{415, 104, 428, 117};
    const pf::Point above = PickerAnchor(origin, lower);
    EXPECT_EQ(above.x, 100 + 414);
    EXPECT_EQ(above.y, 200 + 103);
}

}  // namespace
}  // namespace orlo::test
