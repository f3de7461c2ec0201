// Dialogs from the module's templates on both builds: under Wine the system's
// own dialog manager and controls answer, natively the headless stand-ins, so
// the same expectations hold the stand-ins to the system's behaviour. Each
// dialog does its checks while it opens and ends itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/windows.h"
#include "tests/platform/test_module.h"

#ifndef _WIN32
#include "platform/headless/headless_windows.h"
#endif

namespace orlo::platform {
namespace {

constexpr int32_t kPresetList = 1033;
constexpr int32_t kHiddenButton = 1034;
constexpr int32_t kNameField = 2000;
constexpr uint32_t kUserMessage = 0x0400;  // WM_USER
constexpr uintptr_t kEndTimer = 7;

using Behaviour = std::function<intptr_t(WindowHandle, uint32_t, uintptr_t, intptr_t)>;

// What the dialog under test does; every message is also logged.
struct Seen {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};
Behaviour g_behaviour;
std::vector<Seen> g_seen;

intptr_t TestDialog(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_seen.push_back(Seen{message, wParam, lParam});
    // A copy: a nested dialog replaces the behaviour while this one runs.
    const Behaviour behaviour = g_behaviour;
    return behaviour ? behaviour(dialog, message, wParam, lParam) : 0;
}

// Runs the template; `onInit` does the checks and the dialog then ends.
constexpr intptr_t kEndedAtInit = 5;
void RunEndingAtInit(const char* name, const std::function<void(WindowHandle)>& onInit,
                     WindowHandle owner = 0) {
    g_behaviour = [onInit](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
        if (message != message::kInitDialog) return 0;
        onInit(dialog);
        EndModalDialog(dialog, kEndedAtInit);
        return 1;
    };
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), name, owner, TestDialog, 0), kEndedAtInit)
        << "the dialog " << name << " did not open";
}

bool Received(uint32_t message, uintptr_t wParam) {
    for (const Seen& seen : g_seen)
        if (seen.message == message && seen.wParam == wParam) return true;
    return false;
}

intptr_t Send(WindowHandle window, uint32_t message, uintptr_t wParam, const char* text) {
    return SendWindowMessage(window, message, wParam, reinterpret_cast<intptr_t>(text));
}

// What the window put in a buffer of `capacity` characters. Callers read the
// terminated text, not the count: Wine's combo box counts a cut text's
// terminator, the system's documentation does not.
std::string GetText(WindowHandle window, uintptr_t capacity) {
    std::string buffer(capacity + 1, '#');
    const intptr_t length =
        SendWindowMessage(window, message::kGetText, capacity, reinterpret_cast<intptr_t>(buffer.data()));
    if (length < 0 || size_t(length) > capacity) return "bad length " + std::to_string(length);
    if (buffer[capacity] != '#') return "written past the buffer";
    return std::string(buffer.c_str());
}

void Fill(WindowHandle combo, std::initializer_list<const char*> entries) {
    for (const char* entry : entries) Send(combo, message::kComboAddString, 0, entry);
}

class Dialog : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
#ifndef _WIN32
        headless::ResetHeadlessWindows();
#endif
        g_behaviour = nullptr;
        g_seen.clear();
    }
};

TEST_F(Dialog, RunsEachTemplateByNameInAnyCaseWithItsItems) {
    struct Case {
        const char* name;
        std::vector<int32_t> items;
    };
    for (const Case& c : {Case{"MAIN", {kPresetList, kHiddenButton}}, Case{"main", {kPresetList}},
                          Case{"Save", {kNameField}}}) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        std::vector<WindowHandle> items;
        EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), c.name, 0,
                                 [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t lParam) -> intptr_t {
                                     if (message == message::kInitDialog) EndModalDialog(dialog, lParam + 1);
                                     return 0;
                                 },
                                 41),
                  42);
        RunEndingAtInit(c.name, [&](WindowHandle dialog) {
            for (const int32_t id : c.items) {
                const WindowHandle item = DialogItem(dialog, id);
                EXPECT_NE(item, 0) << id;
                EXPECT_TRUE(IsChildWindow(dialog, item)) << id;
                EXPECT_FALSE(IsChildWindow(item, dialog)) << id;
            }
            EXPECT_EQ(DialogItem(dialog, 4321), 0);
        });
    }
}

TEST_F(Dialog, AMissingTemplateOrProcedureMakesNoDialog) {
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "NO_SUCH_DIALOG", 0, TestDialog, 0), -1);
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "MAIN", 0, nullptr, 0), -1);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(Dialog, ADropDownListShowsItsSelectedEntry) {
    RunEndingAtInit("MAIN", [](WindowHandle dialog) {
        const WindowHandle list = DialogItem(dialog, kPresetList);
        EXPECT_EQ(Send(list, message::kComboAddString, 0, ">Last Used"), 0);
        EXPECT_EQ(Send(list, message::kComboAddString, 0, "Behind Bars"), 1);
        Fill(list, {"Dance Floor", "SAVE USER PRESET"});
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetCount, 0, 0), 4);
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetCurSel, 0, 0), kComboError);
        EXPECT_EQ(GetText(list, 24), "");

        EXPECT_EQ(SendWindowMessage(list, message::kComboSetCurSel, 1, 0), 1);
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetCurSel, 0, 0), 1);
        EXPECT_EQ(GetText(list, 24), "Behind Bars");
        EXPECT_EQ(GetText(list, 7), "Behind");  // the buffer's last place holds the terminator
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetLbTextLen, 3, 0), 16);
        std::string entry(17, '#');
        EXPECT_EQ(Send(list, message::kComboGetLbText, 2, entry.data()), 11);
        EXPECT_EQ(entry.c_str(), std::string("Dance Floor"));
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetLbTextLen, 4, 0), kComboError);

        EXPECT_EQ(SendWindowMessage(list, message::kComboSetCurSel, 9, 0), kComboError);
        EXPECT_EQ(SendWindowMessage(list, message::kComboSetCurSel, uintptr_t(-1), 0), kComboError);
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetCurSel, 0, 0), kComboError);
        EXPECT_EQ(GetText(list, 24), "");
        SendWindowMessage(list, message::kComboResetContent, 0, 0);
        EXPECT_EQ(SendWindowMessage(list, message::kComboGetCount, 0, 0), 0);
    });
}

TEST_F(Dialog, FindingAnEntryIgnoresCaseAndWrapsRoundAfterTheStart) {
    RunEndingAtInit("MAIN", [](WindowHandle dialog) {
        const WindowHandle list = DialogItem(dialog, kPresetList);
        Fill(list, {">Last Used", "Jalousie", ">last used", "Tesselation"});
        struct Case {
            intptr_t start;
            const char* text;
            intptr_t found;
        };
        for (const Case& c : {Case{-1, ">LAST USED", 0}, Case{0, ">Last Used", 2}, Case{2, ">last used", 0},
                              Case{1, "jalousie", 1}, Case{-1, "Jalousi", kComboError},
                              Case{-1, "Missing", kComboError}}) {
            EXPECT_EQ(Send(list, message::kComboFindStringExact, uintptr_t(c.start), c.text), c.found)
                << c.text << " after " << c.start;
        }
    });
}

TEST_F(Dialog, AnEditableComboBoxKeepsTheTextItIsGiven) {
    RunEndingAtInit("SAVE", [](WindowHandle dialog) {
        const WindowHandle field = DialogItem(dialog, kNameField);
        Fill(field, {"Last Used", "Mine"});
        EXPECT_EQ(GetText(field, 23), "");
        EXPECT_NE(Send(field, message::kSetText, 0, "A name of thirty characters..."), kComboError);
        EXPECT_EQ(GetText(field, 40), "A name of thirty characters...");
        EXPECT_EQ(GetText(field, 23), "A name of thirty chara");  // 22 and the terminator
        EXPECT_EQ(SendWindowMessage(field, message::kComboGetCurSel, 0, 0), kComboError);
        SendWindowMessage(field, message::kComboSetCurSel, 1, 0);
        EXPECT_EQ(GetText(field, 23), "Mine");
    });
}

TEST_F(Dialog, AClickedButtonTellsItsDialog) {
    RunEndingAtInit("MAIN", [](WindowHandle dialog) {
        const WindowHandle button = DialogItem(dialog, kHiddenButton);
        g_seen.clear();
        SendWindowMessage(button, message::kButtonClick, 0, 0);
        ASSERT_TRUE(Received(message::kCommand, uintptr_t(kHiddenButton)));  // BN_CLICKED is 0
        for (const Seen& seen : g_seen) {
            if (seen.message == message::kCommand) {
                EXPECT_EQ(seen.lParam, button);
            }
        }
    });
}

TEST_F(Dialog, ItemsMoveInTheirDialogsClientArea) {
    RunEndingAtInit("MAIN", [](WindowHandle dialog) {
        MoveWindowTo(dialog, 40, 30, 700, 600);
        const Rect outer = WindowRectOnScreen(dialog);
        EXPECT_EQ(outer.left, 40);
        EXPECT_EQ(outer.top, 30);
        EXPECT_EQ(outer.Width(), 700);
        EXPECT_EQ(outer.Height(), 600);
        const Size client = ClientSize(dialog);
        // The caption makes the frame taller than it is wide.
        EXPECT_GT(outer.Height() - client.height, outer.Width() - client.width);
        EXPECT_GT(outer.Width(), client.width);

        const WindowHandle list = DialogItem(dialog, kPresetList);
        MoveWindowTo(list, 529, 482, 120, 10);
        const Rect inDialog = ChildRectInParent(dialog, list);
        EXPECT_EQ(inDialog.left, 529);
        EXPECT_EQ(inDialog.top, 482);
        EXPECT_EQ(inDialog.Width(), 120);
        // A closed combo box is as high as its field, not as asked.
        EXPECT_GT(inDialog.Height(), 10);
        const Point origin = ClientOriginOnScreen(dialog);
        const Rect onScreen = WindowRectOnScreen(list);
        EXPECT_EQ(onScreen.left, origin.x + 529);
        EXPECT_EQ(onScreen.top, origin.y + 482);
    });
    const Size screen = ScreenSize();
    EXPECT_GT(screen.width, 0);
    EXPECT_GT(screen.height, 0);
}

TEST_F(Dialog, TakingQueuedMessagesFiltersByWindowAndItsItemsAndByRange) {
    RunEndingAtInit("MAIN", [](WindowHandle dialog) {
        const WindowHandle list = DialogItem(dialog, kPresetList);
        PostWindowMessage(dialog, kUserMessage + 1, 1, 0);
        PostWindowMessage(list, kUserMessage + 2, 2, 0);
        PostWindowMessage(dialog, kUserMessage + 3, 3, 0);
        PostWindowMessage(dialog, kUserMessage + 9, 9, 0);

        const auto first = TakeQueuedMessage(dialog, kUserMessage + 2, kUserMessage + 3);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->window, list);
        EXPECT_EQ(first->message, kUserMessage + 2);
        EXPECT_EQ(first->wParam, 2u);
        const auto second = TakeQueuedMessage(dialog, kUserMessage + 2, kUserMessage + 3);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->window, dialog);
        EXPECT_EQ(second->wParam, 3u);
        EXPECT_FALSE(TakeQueuedMessage(dialog, kUserMessage + 2, kUserMessage + 3));
        EXPECT_FALSE(TakeQueuedMessage(list, kUserMessage, kUserMessage + 9));  // only the dialog's left
        const auto rest = TakeQueuedMessage(dialog, kUserMessage, kUserMessage + 9);
        ASSERT_TRUE(rest);
        EXPECT_EQ(rest->wParam, 1u);
    });
}

// The dialogs below run their loops: they end from what arrives in them.

TEST_F(Dialog, ATimerTicksInTheDialogsLoop) {
    g_behaviour = [](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
        if (message == message::kInitDialog) StartTimer(dialog, kEndTimer, 1);
        if (message == message::kTimer && wParam == kEndTimer) {
            StopTimer(dialog, kEndTimer);
            EndModalDialog(dialog, 9);
        }
        return 0;
    };
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "MAIN", 0, TestDialog, 0), 9);
}

TEST_F(Dialog, EnterAndEscapeBecomeTheOkAndCancelCommands) {
    struct Case {
        const char* dialogName;
        int32_t keyTarget;  // 0: the dialog itself
        uint32_t key;
        uintptr_t command;
    };
    for (const Case& c : {Case{"MAIN", 0, kVirtualKeyReturn, kOkCommand},
                          Case{"MAIN", 0, kVirtualKeyEscape, kCancelCommand},
                          Case{"SAVE", kNameField, kVirtualKeyReturn, kOkCommand},
                          Case{"SAVE", kNameField, kVirtualKeyEscape, kCancelCommand}}) {
        SCOPED_TRACE(std::string(c.dialogName) + " key " + std::to_string(c.key));
        g_behaviour = [c](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
            if (message == message::kInitDialog) {
                const WindowHandle target = c.keyTarget != 0 ? DialogItem(dialog, c.keyTarget) : dialog;
                PostWindowMessage(target, message::kKeyDown, c.key, 0);
            }
            if (message == message::kCommand) {
                EndModalDialog(dialog, intptr_t(wParam & 0xFFFF));
                return 1;
            }
            return 0;
        };
        EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), c.dialogName, 0, TestDialog, 0),
                  intptr_t(c.command));
    }
}

// How the colour picker and the save-preset dialog find the state of their
// own run: each window answers the pointer it was run with, from its
// initialisation on, also while a pop-up runs over it; none gives null.
TEST_F(Dialog, EachDialogAndPopUpAnswersThePointerItWasRunWith) {
    int dialogState = 0, popupState = 0;
    WindowHandle dialog = 0, popup = 0;
    std::vector<void*> dialogSaw, popupSaw;
    constexpr intptr_t kDialogRun = 1, kPopupRun = 2;
    g_behaviour = [&](WindowHandle window, uint32_t message, uintptr_t, intptr_t lParam) -> intptr_t {
        if (message == message::kInitDialog) {
            (lParam == kDialogRun ? dialog : popup) = window;
            (lParam == kDialogRun ? dialogSaw : popupSaw).push_back(ProcedureData(window));
            PostWindowMessage(window, kUserMessage, 0, 0);
            return 0;
        }
        if (message != kUserMessage) return 0;
        if (popup != 0 && window == popup) {
            popupSaw.push_back(ProcedureData(window));
            dialogSaw.push_back(ProcedureData(dialog));
            EndPopup(window, 3);
        } else if (window == dialog) {
            dialogSaw.push_back(ProcedureData(window));
            EXPECT_EQ(RunModalPopup(test::TestModuleInstance(), window, TestDialog, kPopupRun, &popupState), 3);
            dialogSaw.push_back(ProcedureData(window));
            EndModalDialog(window, 4);
        }
        return 1;
    };
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "MAIN", 0, TestDialog, kDialogRun, &dialogState), 4);
    EXPECT_EQ(dialogSaw, (std::vector<void*>(4, &dialogState)));
    EXPECT_EQ(popupSaw, (std::vector<void*>(2, &popupState)));

    RunEndingAtInit("SAVE", [](WindowHandle save) { EXPECT_EQ(ProcedureData(save), nullptr); });
}

TEST_F(Dialog, TheSaveDialogRunsOverTheMainDialog) {
    WindowHandle main = 0, save = 0;
    RunEndingAtInit("MAIN", [&](WindowHandle dialog) {
        main = dialog;
        RunEndingAtInit("SAVE", [&](WindowHandle inner) {
            save = inner;
            EXPECT_NE(DialogItem(inner, kNameField), 0);
            EXPECT_EQ(DialogItem(inner, kPresetList), 0);
        }, main);
        EXPECT_NE(DialogItem(main, kPresetList), 0);  // the main dialog is still there
    });
    EXPECT_NE(save, 0);
    EXPECT_NE(save, main);
}

}  // namespace
}  // namespace orlo::platform
