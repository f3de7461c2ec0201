// The push button: its strict inside test, the press / cancel / click state
// machine and the notification it posts, and its faces on the screen.
#include <memory>

#include <gtest/gtest.h>

#include "controls/button_control.h"
#include "controls/skin_bitmap.h"
#include "tests/controls/control_fixture.h"

namespace orlo::test {
namespace {

namespace pf = platform;
namespace msg = platform::message;

constexpr uint32_t kFaceId = BlankSkinId(25, 17, 20);
constexpr uint32_t kPressedId = BlankSkinId(25, 17, 21);
constexpr pf::Color kFaceInk = pf::Rgb(30, 120, 60);
constexpr pf::Color kPressedInk = pf::Rgb(120, 30, 60);
constexpr int32_t kCommand = 1003;

// The face: ink with a white (transparent) frame of one pixel.
pf::Color FacePixel(int32_t i, int32_t j, pf::Color ink) {
    return (i == 0 || j == 0 || i == 24 || j == 16) ? pf::kWhite : ink;
}

class ButtonTest : public ControlFixture {
protected:
    ButtonTest() {
        face.LoadSkin(skins, nullptr, screen.dc, kFaceId);
        pressed.LoadSkin(skins, nullptr, screen.dc, kPressedId);
        PaintSkin(face, [](int32_t i, int32_t j) { return FacePixel(i, j, kFaceInk); });
        PaintSkin(pressed, [](int32_t i, int32_t j) { return FacePixel(i, j, kPressedInk); });
    }
    ~ButtonTest() override {
        face.ReleaseSkin();
        pressed.ReleaseSkin();
    }
    // One face for both looks, at (40, 50): bounds (40, 50)-(66, 68).
    std::unique_ptr<ButtonControl> MakeShared(int32_t command = kCommand) {
        return std::make_unique<ButtonControl>(&host, pf::Rect{40, 50, 0, 0}, kFaceId, kFaceId,
                                               command, "Undo");
    }
    SkinBitmap face, pressed;
};

TEST_F(ButtonTest, BoundsFollowTheFaceAndGrowForASharedFace) {
    auto shared = MakeShared();
    EXPECT_EQ(shared->pressOffset, 1);
    EXPECT_EQ(shared->bounds.right, 40 + 25 + 1);
    EXPECT_EQ(shared->bounds.bottom, 50 + 17 + 1);

    ButtonControl twoFaces(&host, {40, 50, 0, 0}, kFaceId, kPressedId, kCommand, "Apply");
    EXPECT_EQ(twoFaces.pressOffset, 0);
    EXPECT_EQ(twoFaces.bounds.right, 65);
    EXPECT_EQ(twoFaces.bounds.bottom, 67);
}

TEST_F(ButtonTest, InsideTestIsStrictOnAllFourSides) {
    auto button = MakeShared();  // x 40, y 50, bounds 26 by 18
    struct Case {
        int32_t x, y;
        bool inside;
    };
    for (Case c : {Case{41, 51, true}, Case{65, 67, true}, Case{40, 55, false},
                   Case{66, 55, false}, Case{50, 50, false}, Case{50, 68, false},
                   Case{-1, 55, false}}) {
        EXPECT_EQ(button->IsInside(pf::PackPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(ButtonTest, PressAndReleasePostsOnceAtTheRelease) {
    auto button = MakeShared();
    EXPECT_FALSE(Mouse(*button, msg::kLeftButtonDown, 50, 55));
    EXPECT_EQ(button->pressState, PressState::Pressed);
    ExpectPosted({});
    EXPECT_TRUE(Mouse(*button, msg::kLeftButtonUp, 50, 55));
    EXPECT_EQ(button->pressState, PressState::Clicked);
    ExpectPosted({kCommand});
    // A second release without a press does nothing and returns to idle.
    EXPECT_FALSE(Mouse(*button, msg::kLeftButtonUp, 50, 55));
    EXPECT_EQ(button->pressState, PressState::Idle);
    ExpectPosted({});
}

TEST_F(ButtonTest, MovingOutCancelsThePressEvenIfThePointerComesBack) {
    auto button = MakeShared();
    Mouse(*button, msg::kLeftButtonDown, 50, 55);
    EXPECT_FALSE(Mouse(*button, msg::kMouseMove, 90, 55, pf::kLeftButtonFlag));
    EXPECT_EQ(button->pressState, PressState::Idle);
    EXPECT_FALSE(Mouse(*button, msg::kMouseMove, 50, 55, pf::kLeftButtonFlag));
    EXPECT_EQ(button->pressState, PressState::Idle);
    EXPECT_TRUE(button->helpShown);  // the move back only shows the help text
    EXPECT_FALSE(Mouse(*button, msg::kLeftButtonUp, 50, 55));
    ExpectPosted({});
}

TEST_F(ButtonTest, PressOnTheOutermostColumnIsOutside) {
    auto button = MakeShared();
    Mouse(*button, msg::kLeftButtonDown, 40, 55);
    EXPECT_EQ(button->pressState, PressState::Idle);
    EXPECT_FALSE(Mouse(*button, msg::kLeftButtonUp, 40, 55));
    ExpectPosted({});
}

TEST_F(ButtonTest, PressedFaceIsTheSameFaceMovedOnePixel) {
    auto button = MakeShared();
    Mouse(*button, msg::kLeftButtonDown, 50, 55);
    // Composed in the back buffer on the background, then copied out.
    EXPECT_TRUE(AllPixels(screen, button->bounds, [](int32_t x, int32_t y) {
        pf::Color c = FacePixel(x - 41, y - 51, kFaceInk);
        bool onFace = x >= 41 && y >= 51;
        return onFace && c != pf::kWhite ? c : BackgroundAt(x, y);
    }));
    Mouse(*button, msg::kLeftButtonUp, 50, 55);
    EXPECT_EQ(screen.At(41, 51), kFaceInk);
    EXPECT_EQ(screen.At(65, 67), BackgroundAt(65, 67));
}

TEST_F(ButtonTest, TwoFacedButtonShowsItsPressedFaceInPlace) {
    ButtonControl button(&host, {40, 50, 0, 0}, kFaceId, kPressedId, kCommand, "Apply");
    Mouse(button, msg::kLeftButtonDown, 50, 55);
    EXPECT_EQ(screen.At(41, 51), kPressedInk);
    EXPECT_EQ(screen.At(40, 50), BackgroundAt(40, 50));
}

TEST_F(ButtonTest, PaintDrawsTheFaceKeyedDirectlyOnTheTarget) {
    auto button = MakeShared();
    button->Redraw();
    EXPECT_EQ(screen.At(41, 51), kFaceInk);
    EXPECT_EQ(screen.At(40, 50), kMarker);  // white is transparent, nothing erased
    EXPECT_EQ(back.At(41, 51), kMarker);    // no back buffer involved
}

TEST_F(ButtonTest, ButtonWithoutFacesIsAHoverZoneThatNeverDraws) {
    ButtonControl zone(&host, {100, 100, 160, 120}, 0, 0, 0, "Performance");
    EXPECT_EQ(zone.normalSkin, nullptr);
    EXPECT_EQ(zone.pressedSkin, nullptr);
    EXPECT_FALSE(Mouse(zone, msg::kMouseMove, 130, 110));
    EXPECT_TRUE(zone.helpShown);
    ClearSurfaces();
    zone.Redraw();
    Mouse(zone, msg::kLeftButtonDown, 130, 110);
    EXPECT_EQ(zone.pressState, PressState::Pressed);
    EXPECT_TRUE(Mouse(zone, msg::kLeftButtonUp, 130, 110));
    ExpectPosted({});
    EXPECT_TRUE(AllPixels(screen, {0, 0, kWidth, kHeight}, [](int32_t, int32_t) { return kMarker; }));
}

TEST_F(ButtonTest, HiddenButtonErasesExactlyItsBounds) {
    auto button = MakeShared();
    button->Redraw();
    ClearSurfaces();
    button->SetShown(Visibility::Hidden);
    const pf::Rect b = button->bounds;
    EXPECT_TRUE(AllPixels(screen, {0, 0, kWidth, kHeight}, [&](int32_t x, int32_t y) {
        bool inside = x >= b.left && x < b.right && y >= b.top && y < b.bottom;
        return inside ? BackgroundAt(x, y) : kMarker;
    }));
    // A second redraw leaves a scribble alone.
    screen.Fill(b, kMarker);
    button->Redraw();
    EXPECT_EQ(screen.At(b.left, b.top), kMarker);
}

TEST_F(ButtonTest, CaptionIsWrittenInItsBoxOverTheBackground) {
    const pf::Rect captionRect{-20, 20, 70, 14};  // (dx, dy, width, height)
    ButtonControl button(&host, {40, 50, 0, 0}, kFaceId, kFaceId, kCommand, "Save", "Save preset",
                         &captionRect);
    EXPECT_EQ(button.captionBox.left, 20);
    EXPECT_EQ(button.captionBox.top, 70);
    EXPECT_EQ(button.captionBox.right, 90);
    EXPECT_EQ(button.captionBox.bottom, 84);
    button.Redraw();
    int ink = 0;
    for (int32_t y = 70; y < 84; ++y)
        for (int32_t x = 20; x < 90; ++x) {
            ASSERT_NE(screen.At(x, y), kMarker) << x << "," << y;
            ink += screen.At(x, y) != BackgroundAt(x, y);
        }
    EXPECT_GT(ink, 0);
}

}  // namespace
}  // namespace orlo::test
