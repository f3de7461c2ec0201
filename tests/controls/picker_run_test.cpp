// The colour picker run end to end over the headless message queue: the
// pop-up opens beside the swatch, paints its four rows, and one scripted
// click (or a cancel) decides what the swatch shows afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "controls/color_picker.h"
#include "controls/color_swatch_control.h"
#include "platform/headless/headless_windows.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/picker_fake_color_services.h"
#include "tests/support/test_picture.h"

namespace orlo::test {
namespace {

namespace pf = platform;
namespace hl = platform::headless;

constexpr pf::Rect kSquare{40, 50, 53, 63};
constexpr int32_t kCommand = 77;
constexpr pf::Point kDialogOrigin{200, 300};

// What the scripted user does once the picker has painted.
struct Gesture {
    uint32_t message;
    int32_t y = 0;
};
constexpr Gesture LeftClickAt(int32_t y) { return {pf::message::kLeftButtonUp, y}; }
constexpr Gesture kRightClick{pf::message::kRightButtonDown, 40};
constexpr Gesture kEscape{pf::message::kCommand};
constexpr Gesture kDialogCancels{0};  // the main dialog closes the open picker

class PickerRunTest : public ControlFixture {
protected:
    void SetUp() override {
        // A dialog away from the screen's origin, so the pop-up's place shows.
        dialog = hl::CreateTestWindow({kWidth, kHeight}, kDialogOrigin);
        host.window = dialog;
        FakeColorServices::Reset(abi::noErr, 0x10, 0x20, 0x30);
    }
    void TearDown() override { hl::OnModalIdle(nullptr); }

    void UsePicture(int32_t planes) {
        picture = std::make_unique<TestPicture>(40, 30, planes);
        picture->SetForeColor(0x11, 0x22, 0x33);
        picture->SetBackColor(0xA0, 0xB0, 0xC0);
        picture->record.colorServices = &FakeColorServices::Pick;
        host.context = picture->context.get();
        host.services = picture->services.get();
        swatch = std::make_unique<ColorSwatchControl>(&host, kSquare, kCommand, "Colour");
    }

    // Presses the swatch; the gesture is posted once the pop-up is idle.
    void Pick(Gesture gesture) {
        hl::OnModalIdle([this, gesture](pf::WindowHandle p) {
            if (popup) return;  // one gesture; a second idle ends the loop
            popup = p;
            popupOrigin = pf::ClientOriginOnScreen(p);
            popupOwner = hl::WindowOwner(p);
            openWindow = ColorPicker::OpenWindow();
            popupPixels = hl::ClientPixels(p);
            popupWidth = pf::ClientSize(p).width;
            if (gesture.message == 0)
                ColorPicker::Cancel();
            else if (gesture.message == pf::message::kCommand)
                pf::PostWindowMessage(p, pf::message::kCommand, pf::kCancelCommand, 0);
            else
                hl::PostMouse(p, gesture.message, 30, gesture.y);
        });
        EXPECT_TRUE(swatch->OnMouse(dialog, pf::message::kLeftButtonDown, 0,
                                    pf::PackPoint(kSquare.left + 3, kSquare.top + 3)));
    }
    pf::Color PopupPixel(int32_t x, int32_t y) const {
        return popupPixels.at(size_t(y) * size_t(popupWidth) + size_t(x));
    }

    pf::WindowHandle dialog = 0;
    std::unique_ptr<TestPicture> picture;
    std::unique_ptr<ColorSwatchControl> swatch;
    pf::WindowHandle popup = 0, popupOwner = 0, openWindow = 0;
    pf::Point popupOrigin;
    std::vector<pf::Color> popupPixels;
    int32_t popupWidth = 0;
};

TEST_F(PickerRunTest, OpensBesideTheSwatchAndPaintsItsRows) {
    UsePicture(4);
    swatch->SetValue(0x02405060);
    Pick(kRightClick);
    ASSERT_NE(popup, 0);
    EXPECT_EQ(popupOwner, dialog);
    EXPECT_EQ(openWindow, popup);
    EXPECT_EQ(ColorPicker::OpenWindow(), 0);
    // The square is less than 104 pixels below the client top: the pop-up's
    // top edge is level with its bottom, its right edge one pixel left of it.
    const int32_t frame = popupOrigin.y - (kDialogOrigin.y + kSquare.bottom);
    EXPECT_GE(frame, 0);
    EXPECT_EQ(popupOrigin.x - frame + kPickerSize, kDialogOrigin.x + kSquare.left - 1);

    // Each row's square covers (75, y) to (91, y + 16).
    EXPECT_EQ(PopupPixel(75, 8), pf::Rgb(0x11, 0x22, 0x33));
    EXPECT_EQ(PopupPixel(90, 23), pf::Rgb(0x11, 0x22, 0x33));
    EXPECT_EQ(PopupPixel(80, 35), pf::Rgb(0xA0, 0xB0, 0xC0));
    EXPECT_EQ(PopupPixel(80, 60), pf::Rgb(0x60, 0x50, 0x40));
    EXPECT_EQ(PopupPixel(75, 74), kCheckerDark);
    EXPECT_EQ(PopupPixel(79, 74), kCheckerLight);
    // Between the rows, the dialog's background, tiled from the pop-up's origin.
    EXPECT_EQ(PopupPixel(60, 2), BackgroundAt(60, 2));
}

TEST_F(PickerRunTest, OpensBesideTheSwatchOnAMonitorLeftOfAndAboveThePrimary) {
    // Screen coordinates left of and above the primary monitor are negative.
    constexpr pf::Point kFarOrigin{-1500, -700};
    hl::DestroyTestWindow(dialog);
    dialog = hl::CreateTestWindow({kWidth, kHeight}, kFarOrigin);
    host.window = dialog;
    UsePicture(3);
    Pick(kRightClick);
    ASSERT_NE(popup, 0);
    const int32_t frame = popupOrigin.y - (kFarOrigin.y + kSquare.bottom);
    EXPECT_GE(frame, 0);
    EXPECT_LT(frame, kPickerSize);
    EXPECT_LT(popupOrigin.x, kFarOrigin.x + kSquare.left);
    EXPECT_EQ(popupOrigin.x - frame + kPickerSize, kFarOrigin.x + kSquare.left - 1);
}

TEST_F(PickerRunTest, EveryWayOfClosingItDecidesTheColour) {
    struct Case {
        const char* what;
        int32_t planes;
        Gesture gesture;
        abi::OSErr hostAnswer;
        uint32_t value;   // afterwards
        int hostCalls;    // of the host's colour picker
    };
    const Case cases[] = {
        {"foreground row", 3, LeftClickAt(10), abi::noErr, 0x00332211, 0},
        {"background row", 3, LeftClickAt(35), abi::noErr, 0x01C0B0A0, 0},
        {"picker row, 60 from the top", 3, LeftClickAt(60), abi::noErr, 0x02302010, 1},
        {"picker row, host cancels", 3, LeftClickAt(60), abi::userCanceledErr, 0x02CBD9E3, 1},
        {"transparent row, 4 planes", 4, LeftClickAt(80), abi::noErr, 0x03CBD9E3, 0},
        {"transparent row, 3 planes", 3, LeftClickAt(80), abi::noErr, 0x02CBD9E3, 0},
        {"below the rows", 4, LeftClickAt(96), abi::noErr, 0x02CBD9E3, 0},
        {"right click", 4, kRightClick, abi::noErr, 0x02CBD9E3, 0},
        {"escape", 4, kEscape, abi::noErr, 0x02CBD9E3, 0},
        {"the dialog cancels", 4, kDialogCancels, abi::noErr, 0x02CBD9E3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popup = 0;
        UsePicture(c.planes);
        FakeColorServices::Reset(c.hostAnswer, 0x10, 0x20, 0x30);
        ClearSurfaces();
        Pick(c.gesture);
        EXPECT_EQ(uint32_t(swatch->GetValue()), c.value);
        EXPECT_EQ(FakeColorServices::calls, c.hostCalls);
        if (c.hostCalls) {
            // The host's picker starts from the own colour.
            EXPECT_EQ(FakeColorServices::asked.colorComponents[0], 0xE3);
            EXPECT_EQ(FakeColorServices::asked.colorComponents[1], 0xD9);
            EXPECT_EQ(FakeColorServices::asked.colorComponents[2], 0xCB);
        }
        // One notification after every use of the picker, chosen or not.
        std::vector<uintptr_t> posted;
        while (auto m = hl::TakeMessage(dialog)) {
            EXPECT_EQ(m->message, kControlNotifyMessage);
            posted.push_back(m->wParam);
        }
        EXPECT_EQ(posted, std::vector<uintptr_t>{kCommand});
        // An applied choice redraws the square; no choice leaves it alone.
        const bool changed = c.value != 0x02CBD9E3;
        EXPECT_EQ(screen.At(kSquare.left + 1, kSquare.top + 1) != kMarker, changed);
    }
}

TEST_F(PickerRunTest, AChosenOwnColourIsKeptForTheNextPick) {
    UsePicture(3);
    Pick(LeftClickAt(60));
    EXPECT_EQ(swatch->color.own, 0x302010u);
    EXPECT_EQ(screen.At(kSquare.left, kSquare.top), pf::Rgb(0x10, 0x20, 0x30));
    hl::TakeMessage(dialog);
    popup = 0;
    FakeColorServices::Reset(abi::noErr, 1, 2, 3);
    Pick(LeftClickAt(60));
    EXPECT_EQ(FakeColorServices::asked.colorComponents[0], 0x10);
    EXPECT_EQ(FakeColorServices::asked.colorComponents[2], 0x30);
}

TEST_F(PickerRunTest, ASwatchWithoutACommandIdPostsNothing) {
    UsePicture(3);
    swatch->commandId = 0;
    Pick(LeftClickAt(10));
    EXPECT_EQ(uint32_t(swatch->GetValue()), 0x00332211u);
    EXPECT_FALSE(hl::TakeMessage(dialog).has_value());
}

}  // namespace
}  // namespace orlo::test
