// The multi-state selector: frame stepping with wrap, commit on release for
// left and right clicks, taking a press back, and copying frames.
#include <memory>

#include <gtest/gtest.h>

#include "controls/offset_word.h"
#include "controls/selector_control.h"
#include "controls/skin_bitmap.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/platform_probe.h"

namespace orlo::test {
namespace {

namespace pf = platform;
namespace msg = platform::message;

constexpr int32_t kSide = 13;
constexpr uint32_t kStripId = BlankSkinId(6 * kSide, kSide, 30);  // three options
constexpr int32_t kCommand = 1021;

// Every frame and every pixel in it differs; the frames hold white too,
// which a selector copies like any other colour.
pf::Color FramePixel(int32_t frame, int32_t i, int32_t j) {
    if (i == 6 && j == 6) return pf::kWhite;
    return pf::Rgb(uint8_t(10 + 40 * frame), uint8_t(10 * i), uint8_t(10 * j));
}

TEST(SelectorFrames, StepsWrapAtBothEnds) {
    const SelectorFrames frames{0, 5};
    struct Case {
        int32_t from;
        Step step;
        int32_t to;
    };
    for (Case c : {Case{4, Step::Forward, 5}, Case{5, Step::Forward, 0}, Case{0, Step::Back, 5},
                   Case{5, Step::Back, 4}, Case{2, Step::Back, 1}}) {
        EXPECT_EQ(frames.Stepped(c.from, c.step), c.to) << c.from;
    }
}

TEST(SelectorFrames, ValuesAreKeptBetweenFirstAndLastFrame) {
    const SelectorFrames frames{0, 7};
    EXPECT_EQ(frames.FromValue(9), 7);
    EXPECT_EQ(frames.FromValue(-2), 0);
    EXPECT_EQ(frames.FromValue(6), 6);
    EXPECT_EQ(frames.FromValue(INT32_MAX), 7);
    EXPECT_EQ(frames.FromValue(INT32_MIN), 0);
}

class SelectorTest : public ControlFixture {
protected:
    SelectorTest() {
        strip.LoadSkin(skins, nullptr, screen.dc, kStripId);
        PaintSkin(strip, [](int32_t x, int32_t y) { return FramePixel(x / kSide, x % kSide, y); });
        // At (100, 100), room 75 by 13 for the square and its caption.
        selector = std::make_unique<SelectorControl>(&host, pf::Rect{100, 100, 75, 13}, kStripId,
                                                     0x80128000, "Stage", 0, -5, "Orientation",
                                                     kCommand);
    }
    ~SelectorTest() override {
        selector.reset();
        strip.ReleaseSkin();
    }
    bool ShowsFrame(int32_t frame) const {
        return AllPixels(screen, selector->square, [&](int32_t x, int32_t y) {
            return FramePixel(frame, x - 100, y - 100);
        });
    }
    SkinBitmap strip;
    std::unique_ptr<SelectorControl> selector;
};

TEST_F(SelectorTest, SquareAndEraseAreaComeFromStripAndSize) {
    EXPECT_EQ(selector->FrameSide(), kSide);
    EXPECT_EQ(selector->square.right, 113);
    EXPECT_EQ(selector->square.bottom, 113);
    EXPECT_EQ(selector->eraseArea.right, 175);
    EXPECT_EQ(selector->eraseArea.bottom, 113);
    EXPECT_EQ(selector->frames.lastFrame, 5);
    EXPECT_EQ(selector->captionDx, 0x12);
    EXPECT_EQ(selector->GetValue(), 0);
}

TEST_F(SelectorTest, LeftClickOnTheLastOptionWrapsToTheFirst) {
    selector->SetValue(4);
    EXPECT_TRUE(Mouse(*selector, msg::kLeftButtonDown, 105, 105));
    EXPECT_EQ(selector->value, 5);
    EXPECT_TRUE(ShowsFrame(5));
    ExpectPosted({});
    EXPECT_TRUE(Mouse(*selector, msg::kLeftButtonUp, 105, 105));
    EXPECT_EQ(selector->value, 0);
    EXPECT_TRUE(ShowsFrame(0));
    ExpectPosted({kCommand});
}

TEST_F(SelectorTest, RightClickOnTheFirstOptionGoesToTheLast) {
    EXPECT_TRUE(Mouse(*selector, msg::kRightButtonDown, 113, 113));  // inclusive corner
    EXPECT_EQ(selector->value, 5);
    EXPECT_TRUE(Mouse(*selector, msg::kRightButtonUp, 113, 113));
    EXPECT_EQ(selector->value, 4);
    EXPECT_EQ(selector->GetValue(), 4);
    ExpectPosted({kCommand});
}

TEST_F(SelectorTest, LeavingAfterALeftPressRestoresTheOptionSilently) {
    selector->SetValue(2);
    Mouse(*selector, msg::kLeftButtonDown, 105, 105);
    EXPECT_EQ(selector->value, 3);
    EXPECT_FALSE(Mouse(*selector, msg::kMouseMove, 130, 105, pf::kLeftButtonFlag));
    EXPECT_EQ(selector->value, 2);
    EXPECT_TRUE(ShowsFrame(2));
    EXPECT_FALSE(Mouse(*selector, msg::kLeftButtonUp, 130, 105));
    EXPECT_EQ(selector->value, 2);
    ExpectPosted({});
}

TEST_F(SelectorTest, LeavingAfterARightPressKeepsThePreviousOptionUnannounced) {
    selector->SetValue(2);
    Mouse(*selector, msg::kRightButtonDown, 105, 105);
    EXPECT_EQ(selector->value, 1);
    Mouse(*selector, msg::kMouseMove, 100, 114, pf::kLeftButtonFlag);
    EXPECT_EQ(selector->value, 0);
    ExpectPosted({});
}

TEST_F(SelectorTest, ReleaseWithoutAPressChangesNothing) {
    selector->SetValue(2);
    ClearSurfaces();
    EXPECT_FALSE(Mouse(*selector, msg::kLeftButtonUp, 105, 105));
    EXPECT_FALSE(Mouse(*selector, msg::kRightButtonUp, 105, 105));
    EXPECT_EQ(selector->value, 2);
    EXPECT_EQ(screen.At(105, 105), kMarker);
    ExpectPosted({});
}

TEST_F(SelectorTest, HoverShowsAndLeavingErasesTheHelpText) {
    EXPECT_FALSE(Mouse(*selector, msg::kMouseMove, 100, 100));
    EXPECT_TRUE(selector->helpShown);
    EXPECT_FALSE(Mouse(*selector, msg::kMouseMove, 99, 100));
    EXPECT_FALSE(selector->helpShown);
}

TEST_F(SelectorTest, PaintCopiesTheFrameWhiteIncludedAndWritesTheCaption) {
    selector->SetValue(4);
    selector->Redraw();
    EXPECT_TRUE(ShowsFrame(4));
    EXPECT_EQ(screen.At(106, 106), pf::kWhite);
    int ink = 0;
    for (int32_t y = 100; y < 113; ++y)
        for (int32_t x = 118; x < 175; ++x) ink += screen.At(x, y) != kMarker;
    EXPECT_GT(ink, 0);
}

TEST_F(SelectorTest, FrameBeyondTheStripLeavesTheSquareBlank) {
    // A strip for two frames only, in a selector that allows six.
    SkinBitmap narrow;
    const uint32_t narrowId = BlankSkinId(2 * kSide, kSide, 31);
    narrow.LoadSkin(skins, nullptr, screen.dc, narrowId);
    SelectorControl small(&host, {20, 20, 75, 13}, narrowId, kNoOffset, "Caption", 0, -5, "", 0);
    small.SetValue(2);
    small.Redraw();
    EXPECT_TRUE(AllPixels(screen, {0, 0, kWidth, kHeight}, [](int32_t, int32_t) { return kMarker; }));
    narrow.ReleaseSkin();
}

TEST_F(SelectorTest, HiddenSelectorErasesItsWholeArea) {
    selector->Redraw();
    ClearSurfaces();
    selector->SetShown(Visibility::Hidden);
    EXPECT_TRUE(AllPixels(screen, selector->eraseArea, BackgroundAt));
    EXPECT_EQ(screen.At(175, 105), kMarker);
    EXPECT_EQ(screen.At(105, 113), kMarker);
    // The value survives hiding and showing.
    selector->SetValue(4);
    selector->SetShown(Visibility::Shown);
    EXPECT_TRUE(ShowsFrame(4));
}

TEST_F(SelectorTest, HidingErasesACaptionWiderThanItsArea) {
    // The dialog's antialiasing selector: its caption 20 right of the square,
    // in digits and letters 3 pixels wider than the layout's.
    WiderDialogFont wider(3);
    UseDialogFont();
    SelectorControl antialiasing(&host, {20, 30, 75, 13}, kStripId, OffsetWord(20, 0), "Antialiasing",
                                 0, -3, "", 0);
    antialiasing.Redraw();
    ASSERT_GT(20 + 20 + pf::MeasureText(screen.dc, "Antialiasing").width, 20 + 75);
    antialiasing.SetShown(Visibility::Hidden);
    EXPECT_TRUE(ShowsNothingDrawn());
}

}  // namespace
}  // namespace orlo::test
