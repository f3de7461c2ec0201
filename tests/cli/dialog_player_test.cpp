#include "hosts/orlo3d/dialog_player.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/window_messages.h"
#include "hosts/common/host_error.h"

namespace orlo::cli {
namespace {

namespace pf = platform;
namespace msg = platform::message;

constexpr DialogWindow kDialog = 0x100;
constexpr DialogWindow kList = 0x104;
constexpr DialogWindow kChild = 0x108;

struct Posted {
    DialogWindow window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const Posted&) const = default;
};

// A dialog with a preset list, one child window at (100, 100)-(200, 150) and
// a 4 by 2 client area.
class FakeDriver final : public DialogDriver {
public:
    void Post(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        posted.push_back({window, message, wParam, lParam});
    }
    intptr_t Send(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (window != kList) return 0;
        switch (message) {
            case msg::kComboGetCount:
                return intptr_t(entries.size());
            case msg::kComboGetLbTextLen:
                return wParam < entries.size() ? intptr_t(entries[wParam].size()) : pf::kComboError;
            case msg::kComboGetLbText:
                if (wParam >= entries.size()) return pf::kComboError;
                std::memcpy(reinterpret_cast<char*>(lParam), entries[wParam].c_str(), entries[wParam].size() + 1);
                return intptr_t(entries[wParam].size());
            case msg::kComboSetCurSel:
                selected = intptr_t(wParam);
                return wParam < entries.size() ? selected : pf::kComboError;
            default:
                return 0;
        }
    }
    DialogWindow Item(DialogWindow dialog, int32_t id) override {
        return dialog == kDialog && id == kPresetListItem ? kList : 0;
    }
    DialogWindow WindowAt(DialogWindow dialog, ScriptPoint& at) override {
        if (at.x < 100 || at.x >= 200 || at.y < 100 || at.y >= 150) return dialog;
        at = ScriptPoint{at.x - 100, at.y - 100};
        return kChild;
    }
    DialogWindow WheelWindow(DialogWindow) override { return kList; }  // the focus
    ScriptPoint OnScreen(DialogWindow, ScriptPoint at) override { return {at.x + 1000, at.y + 500}; }
    Image ClientPicture(DialogWindow) override {
        Image image = MakeImage(4, 2, 3);
        for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = uint8_t(10 * i);
        return image;
    }
    bool Pause(uint32_t milliseconds) override {
        pauses.push_back(milliseconds);
        return pauseIsOverAtOnce;
    }

    std::vector<std::string> entries = {">Last Used", "Behind Bars", "Jalousie", "<Save>"};
    std::vector<Posted> posted;
    std::vector<uint32_t> pauses;
    intptr_t selected = -1;
    bool pauseIsOverAtOnce = true;
};

std::vector<DialogAction> Actions(const std::string& script) {
    return ActionsOfScript(ParseDialogScript(script, "s"));
}

const PostedInput& Input(const DialogAction& action) {
    static const PostedInput none{};
    const auto* input = std::get_if<PostedInput>(&action);
    EXPECT_NE(input, nullptr);
    return input ? *input : none;
}

Posted Key(uintptr_t key, intptr_t scan) { return {kDialog, msg::kKeyDown, key, 1 | (scan << 16)}; }
const Posted kEnter = Key(pf::kVirtualKeyReturn, pf::kScanCodeReturn);
const Posted kEscape = Key(pf::kVirtualKeyEscape, pf::kScanCodeEscape);

TEST(DialogActionsTest, MouseStepsBecomeTheSystemsMessagesWithTheButtonsHeld) {
    struct Expected {
        uint32_t message;
        uintptr_t wParam;
        ScriptPoint at;
    };
    const std::vector<Expected> expected = {
        {msg::kMouseMove, 0, {5, 5}},
        {msg::kLeftButtonDown, pf::kLeftButtonFlag, {10, 20}},
        {msg::kMouseMove, pf::kLeftButtonFlag, {13, 20}},  // a third of the way, truncated
        {msg::kMouseMove, pf::kLeftButtonFlag, {16, 21}},
        {msg::kMouseMove, pf::kLeftButtonFlag, {20, 22}},
        {msg::kLeftButtonUp, 0, {20, 22}},
        {msg::kRightButtonDown, pf::kRightButtonFlag, {1, 1}},
        {msg::kMouseMove, pf::kRightButtonFlag, {2, 2}},
        {msg::kRightButtonUp, 0, {2, 2}},
        {msg::kLeftButtonDown, pf::kLeftButtonFlag, {7, 8}},
        {msg::kLeftButtonUp, 0, {7, 8}},
        {msg::kLeftButtonDoubleClick, pf::kLeftButtonFlag, {7, 8}},
        {msg::kLeftButtonUp, 0, {7, 8}},
        // The extra buttons act where the mouse was left.
        {msg::kExtraButtonDown, PackWords(uint16_t(pf::kExtraButton2Flag), 2), {7, 8}},
        {msg::kExtraButtonUp, PackWords(0, 2), {7, 8}},
    };
    const std::vector<DialogAction> actions =
        Actions("move 5 5\ndrag 10 20 20 22 3\nrdown 1 1\nmove 2 2\nrup 2 2\ndblclick 7 8\nxbutton 2");
    ASSERT_EQ(actions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const PostedInput& input = Input(actions[i]);
        EXPECT_EQ(input.message, expected[i].message) << "action " << i;
        EXPECT_EQ(input.wParam, expected[i].wParam) << "action " << i;
        EXPECT_EQ(input.at, expected[i].at) << "action " << i;
        EXPECT_EQ(input.lParam, pf::PackPoint(expected[i].at.x, expected[i].at.y)) << "action " << i;
        EXPECT_TRUE(input.mouse);
    }
}

TEST(DialogActionsTest, NegativePositionsTravelAsSixteenBitWords) {
    const PostedInput input = Input(Actions("move -1 -2")[0]);
    EXPECT_EQ(input.lParam, intptr_t(0xFFFEFFFF));
}

TEST(ScriptPlayerTest, AnEmptyScriptAppliesAtOnceAndOnlyOnce) {
    FakeDriver driver;
    ScriptPlayer player({}, "");
    player.OnIdle(driver, kDialog);
    player.OnIdle(driver, kDialog);
    EXPECT_EQ(driver.posted, std::vector<Posted>{kEnter});
    EXPECT_NO_THROW(player.ThrowFailure());
    EXPECT_NO_THROW(player.ThrowUnplayed());
}

TEST(ScriptPlayerTest, EachIdlePostsOneMessageAndRoutesTheMouseToTheChildUnderIt) {
    FakeDriver driver;
    ScriptPlayer player(Actions("down 150 120\nmove 30 40\nkey escape"), "s");
    const std::vector<Posted> expected = {
        {kChild, msg::kLeftButtonDown, pf::kLeftButtonFlag, pf::PackPoint(50, 20)},
        {kDialog, msg::kMouseMove, pf::kLeftButtonFlag, pf::PackPoint(30, 40)},
        kEscape,
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        player.OnIdle(driver, kDialog);
        ASSERT_EQ(driver.posted.size(), i + 1);
        EXPECT_EQ(driver.posted[i], expected[i]) << "idle " << i;
    }
    // The script closed the dialog itself: no Enter follows.
    EXPECT_NO_THROW(player.ThrowUnplayed());
}

TEST(ScriptPlayerTest, TheWheelGoesToTheWindowTheSystemGivesItWithItsPositionOnTheScreen) {
    FakeDriver driver;
    ScriptPlayer player(Actions("down 150 120\nwheel 30 40 -1"), "s");
    player.OnIdle(driver, kDialog);
    player.OnIdle(driver, kDialog);
    ASSERT_EQ(driver.posted.size(), 2u);
    const Posted wheel{kList, msg::kMouseWheel, PackWords(uint16_t(pf::kLeftButtonFlag), uint16_t(-120)),
                       pf::PackPoint(1030, 540)};
    EXPECT_EQ(driver.posted[1], wheel);
}

TEST(ScriptPlayerTest, PausesAndPicturesRunWithinOneIdleUnlessThePauseMustBeWaitedFor) {
    const std::filesystem::path picture = std::filesystem::path(testing::TempDir()) / "orlo3d-player-shot.png";
    std::filesystem::remove(picture);
    const std::string script = "wait 50\nshot \"" + picture.string() + "\"\nkey escape";

    FakeDriver atOnce;
    ScriptPlayer quick(Actions(script), "s");
    quick.OnIdle(atOnce, kDialog);
    EXPECT_EQ(atOnce.pauses, std::vector<uint32_t>{50});
    EXPECT_EQ(atOnce.posted, std::vector<Posted>{kEscape});
    EXPECT_TRUE(std::filesystem::exists(picture));

    FakeDriver later;
    later.pauseIsOverAtOnce = false;
    ScriptPlayer patient(Actions(script), "s");
    patient.OnIdle(later, kDialog);
    EXPECT_TRUE(later.posted.empty());
    patient.OnIdle(later, kDialog);
    EXPECT_EQ(later.posted, std::vector<Posted>{kEscape});
    std::filesystem::remove(picture);
}

TEST(ScriptPlayerTest, APresetIsChosenByIndexOrNameAsTheListWouldReportIt) {
    const Posted selectionChange = {kDialog, msg::kCommand,
                                    PackWords(uint16_t(kPresetListItem), pf::kComboSelectionChange), kList};
    for (const auto& [step, index] : {std::pair{"select-preset 2", 2}, std::pair{"select-preset \"Behind Bars\"", 1}}) {
        FakeDriver driver;
        ScriptPlayer player(Actions(step), "s");
        player.OnIdle(driver, kDialog);
        EXPECT_EQ(driver.selected, index) << step;
        EXPECT_EQ(driver.posted, std::vector<Posted>{selectionChange}) << step;
    }
}

TEST(ScriptPlayerTest, AFailedStepCancelsTheDialogAndIsReportedWithItsLine) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"move 1 1\nselect-preset \"Nowhere\"", "s:2: the preset list has no entry \"Nowhere\""},
        {"move 1 1\nselect-preset 4", "s:2: the preset list has 4 entries, none at index 4"},
        {"move 1 1\nshot \"/nonexistent/orlo3d/x.png\"", "s:2: "},
    };
    for (const Case& c : cases) {
        FakeDriver driver;
        ScriptPlayer player(Actions(std::string(c.script) + "\nmove 2 2"), "s");
        player.OnIdle(driver, kDialog);
        player.OnIdle(driver, kDialog);
        player.OnIdle(driver, kDialog);
        ASSERT_EQ(driver.posted.size(), 2u) << c.script;
        EXPECT_EQ(driver.posted[1], kEscape) << c.script;
        try {
            player.ThrowFailure();
            ADD_FAILURE() << c.script << ": no failure";
        } catch (const HostError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.reason, 0), 0u) << error.what();
        }
    }
}

TEST(ScriptPlayerTest, StepsLeftWhenTheDialogClosedOrNeverOpenedAreReported) {
    FakeDriver driver;
    ScriptPlayer early(Actions("key return\n\nmove 3 3"), "play.txt");
    early.OnIdle(driver, kDialog);
    try {
        early.ThrowUnplayed();
        ADD_FAILURE() << "no complaint";
    } catch (const HostError& error) {
        EXPECT_STREQ(error.what(), "play.txt:3: the dialog closed before this step");
    }

    ScriptPlayer never(Actions("move 1 1"), "play.txt");
    try {
        never.ThrowUnplayed();
        ADD_FAILURE() << "no complaint";
    } catch (const HostError& error) {
        EXPECT_STREQ(error.what(), "the plug-in opened no dialog to play play.txt on");
    }
}

}  // namespace
}  // namespace orlo::cli
