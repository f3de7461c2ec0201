// The headless dialogs beyond what the system shares with them: the loop's
// order with paints, timers and scripted input, nested loops, the geometry a
// template gets, the user's input on the items, a template cut short, and
// the scripted screen, shell and save-file dialog.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/headless/dialog_template.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_windows.h"
#include "platform/module_resources.h"

namespace orlo::platform {
namespace {

namespace hl = headless;

constexpr int32_t kPresetList = 1033;
constexpr int32_t kHiddenButton = 1034;
constexpr int32_t kNameField = 2000;
constexpr uint32_t kUserMessage = 0x0400;

// The log of one run: what reached the procedure, by name.
std::vector<std::string> g_events;
std::function<void(WindowHandle, uint32_t, uintptr_t, intptr_t)> g_react;

std::string Name(uint32_t message, uintptr_t wParam) {
    switch (message) {
        case message::kInitDialog: return "init";
        case message::kPaint: return "paint";
        case message::kTimer: return "timer " + std::to_string(wParam);
        case message::kCommand: return "command " + std::to_string(wParam);
        default: return "message " + std::to_string(message - kUserMessage);
    }
}

intptr_t Logged(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_events.push_back(Name(message, wParam));
    if (const auto react = g_react) react(dialog, message, wParam, lParam);
    return 0;
}

intptr_t RunLogged(const char* name, WindowHandle owner = 0) {
    return RunModalDialog(nullptr, name, owner, Logged, 0);
}

// Scripted input that posts once, then nothing. The loop calls a copy of the
// hook, so the flag is shared.
void PostOnceWhenIdle(std::function<void(WindowHandle)> post) {
    hl::OnModalIdle([post, done = std::make_shared<bool>(false)](WindowHandle modal) {
        if (*done) return;
        *done = true;
        post(modal);
    });
}

class HeadlessDialog : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        hl::ResetHeadlessWindows();
        g_events.clear();
        g_react = nullptr;
    }
};

TEST_F(HeadlessDialog, RunsInitPaintThenScriptedInputAndEndsWhenNoneComes) {
    WindowHandle idleWith = 0;
    PostOnceWhenIdle([&idleWith](WindowHandle dialog) {
        idleWith = dialog;
        EXPECT_EQ(hl::RunningDialog(), dialog);
        PostWindowMessage(dialog, kUserMessage + 1, 0, 0);
    });
    g_react = [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
        if (message == kUserMessage + 1) InvalidateWindow(dialog);
    };
    EXPECT_EQ(RunLogged("MAIN"), -1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"init", "paint", "message 1", "paint"}));
    EXPECT_NE(idleWith, 0);
    EXPECT_FALSE(hl::WindowExists(idleWith));
    EXPECT_EQ(hl::RunningDialog(), 0);
}

TEST_F(HeadlessDialog, ATimerIsDueWhenTheLoopIsIdleAndTicksOncePerIdleSpell) {
    g_react = [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
        if (message == message::kInitDialog) {
            StartTimer(dialog, 1000, 50);
            PostWindowMessage(dialog, kUserMessage + 1, 0, 0);
        }
    };
    int idleCalls = 0;
    hl::OnModalIdle([&idleCalls](WindowHandle dialog) {
        // Input brings a new idle spell, and the timer ticks again.
        if (++idleCalls == 1) PostWindowMessage(dialog, kUserMessage + 2, 0, 0);
    });
    // Never stopped, the timer does not keep the loop from ending.
    EXPECT_EQ(RunLogged("MAIN"), -1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"init", "message 1", "paint", "timer 1000",
                                                  "message 2", "timer 1000"}));
    EXPECT_EQ(idleCalls, 2);
}

TEST_F(HeadlessDialog, AStoppedTimerTicksNoMore) {
    g_react = [](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
        if (message == message::kInitDialog) {
            StartTimer(dialog, 1, 50);
            StartTimer(dialog, 2, 50);
            StartTimer(dialog, 1, 10);  // started again: still one timer
            EXPECT_EQ(hl::RunningTimers(dialog), (std::vector<uintptr_t>{2, 1}));
        }
        if (message == message::kTimer) StopTimer(dialog, wParam);
    };
    hl::OnModalIdle([](WindowHandle dialog) { PostWindowMessage(dialog, kUserMessage + 1, 0, 0); });
    g_react = [react = g_react](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        react(dialog, message, wParam, lParam);
        if (message == kUserMessage + 1) EndModalDialog(dialog, 3);
    };
    EXPECT_EQ(RunLogged("MAIN"), 3);
    EXPECT_EQ(g_events, (std::vector<std::string>{"init", "paint", "timer 2", "timer 1", "message 1"}));
}

// The save dialog over the main one, then the colour picker's pop-up over
// the main one: each ends on its command, and the main dialog's messages
// wait for its own loop.
std::vector<intptr_t> g_innerResults;

intptr_t SaveOverMain(WindowHandle save, uint32_t message, uintptr_t wParam, intptr_t) {
    g_events.push_back("save " + Name(message, wParam));
    if (message == message::kCommand) EndModalDialog(save, intptr_t(wParam));
    return 0;
}

intptr_t PickerOverMain(WindowHandle popup, uint32_t message, uintptr_t wParam, intptr_t) {
    g_events.push_back("picker " + Name(message, wParam));
    if (message == message::kCommand) EndPopup(popup, intptr_t(wParam));
    return 0;
}

intptr_t MainWithInnerLoops(WindowHandle main, uint32_t message, uintptr_t wParam, intptr_t) {
    g_events.push_back("main " + Name(message, wParam));
    if (message == kUserMessage + 1) EndModalDialog(main, 8);
    if (message != message::kInitDialog) return 0;
    PostOnceWhenIdle([main](WindowHandle inner) {
        EXPECT_EQ(hl::WindowOwner(inner), main);
        PostWindowMessage(main, kUserMessage + 1, 0, 0);
        PostWindowMessage(inner, message::kKeyDown, kVirtualKeyEscape, 0);
    });
    g_innerResults.push_back(RunModalDialog(nullptr, "SAVE", main, SaveOverMain, 0));
    PostOnceWhenIdle([main](WindowHandle inner) {
        EXPECT_EQ(hl::RunningPopup(), inner);
        EXPECT_EQ(hl::RunningModalWindow(), inner);
        EXPECT_EQ(hl::RunningDialog(), main);
        PostWindowMessage(inner, message::kKeyDown, kVirtualKeyReturn, 0);
    });
    g_innerResults.push_back(RunModalPopup(nullptr, main, PickerOverMain, 0));
    hl::OnModalIdle(nullptr);
    return 0;
}

TEST_F(HeadlessDialog, AnInnerLoopTakesOnlyItsOwnWindowsMessages) {
    g_innerResults.clear();
    EXPECT_EQ(RunModalDialog(nullptr, "MAIN", 0, MainWithInnerLoops, 0), 8);
    EXPECT_EQ(g_innerResults, (std::vector<intptr_t>{intptr_t(kCancelCommand), intptr_t(kOkCommand)}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"main init", "save init", "save paint",
                                                  "save command 2", "picker init", "picker paint",
                                                  "picker command 1", "main message 1"}));
}

TEST_F(HeadlessDialog, TemplatesGetTheirSizeInDialogUnitsAndAreCentredOnTheScreen) {
    struct Case {
        const char* name;
        Size screen;
        Rect outer;   // 6 x 13 pixels per 4 x 8 units, plus the frame
        Size client;
    };
    for (const Case& c : {Case{"MAIN", {1280, 1024}, {262, 255, 262 + 756, 255 + 513}, {750, 488}},
                          Case{"MAIN", {1024, 768}, {134, 127, 134 + 756, 127 + 513}, {750, 488}},
                          Case{"SAVE", {1280, 1024}, {529, 469, 529 + 222, 469 + 86}, {216, 80}}}) {
        SCOPED_TRACE(c.name);
        hl::SetScreenSize(c.screen);
        Rect outer;
        Size client;
        g_react = [&](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
            if (message != message::kInitDialog) return;
            outer = WindowRectOnScreen(dialog);
            client = ClientSize(dialog);
            EndModalDialog(dialog, 0);
        };
        EXPECT_EQ(RunLogged(c.name), 0);
        EXPECT_EQ(outer.left, c.outer.left);
        EXPECT_EQ(outer.top, c.outer.top);
        EXPECT_EQ(outer.right, c.outer.right);
        EXPECT_EQ(outer.bottom, c.outer.bottom);
        EXPECT_EQ(client.width, c.client.width);
        EXPECT_EQ(client.height, c.client.height);
    }
}

TEST_F(HeadlessDialog, ItemsSitWhereTheTemplatePutsThem) {
    Rect field;
    WindowHandle focus = 0, nameField = 0;
    g_react = [&](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
        if (message != message::kInitDialog) return;
        nameField = DialogItem(dialog, kNameField);
        field = ChildRectInParent(dialog, nameField);
        focus = WindowHandle(wParam);
        EndModalDialog(dialog, 0);
    };
    EXPECT_EQ(RunLogged("SAVE"), 0);
    // (34, 16) units; a closed combo box keeps its field's height.
    EXPECT_EQ(field.left, 51);
    EXPECT_EQ(field.top, 26);
    EXPECT_EQ(field.Width(), 159);
    EXPECT_EQ(field.Height(), 21);
    EXPECT_EQ(focus, nameField);  // the first item a tab reaches
}

TEST_F(HeadlessDialog, QueuedMessagesForItemsReachTheirBuiltInBehaviour) {
    g_react = [](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (message == message::kInitDialog) {
            PostWindowMessage(DialogItem(dialog, kHiddenButton), message::kButtonClick, 0, 0);
        }
        if (message == message::kCommand) {
            EXPECT_EQ(WindowHandle(lParam), DialogItem(dialog, kHiddenButton));
            EndModalDialog(dialog, intptr_t(wParam));
        }
    };
    EXPECT_EQ(RunLogged("MAIN"), kHiddenButton);
    EXPECT_EQ(g_events, (std::vector<std::string>{"init", "command 1034"}));
}

TEST_F(HeadlessDialog, TheUserPicksAnEntryOrTypesANameOfLimitedLength) {
    g_react = [](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (message == message::kInitDialog) {
            for (const char* name : {"Last Used", "Mine"})
                SendWindowMessage(DialogItem(dialog, kNameField), message::kComboAddString, 0,
                                  reinterpret_cast<intptr_t>(name));
            SendWindowMessage(DialogItem(dialog, kNameField), message::kComboLimitText, 5, 0);
        }
        if (message == message::kCommand) {
            EXPECT_EQ(wParam, uintptr_t(kNameField) | (uintptr_t(kComboSelectionChange) << 16));
            EXPECT_EQ(WindowHandle(lParam), DialogItem(dialog, kNameField));
            EndModalDialog(dialog, SendWindowMessage(WindowHandle(lParam), message::kComboGetCurSel, 0, 0));
        }
    };
    PostOnceWhenIdle([](WindowHandle dialog) {
        const WindowHandle field = DialogItem(dialog, kNameField);
        EXPECT_TRUE(hl::TypeText(field, "Typed name"));
        EXPECT_EQ(hl::WindowText(field), "Typed");
        EXPECT_FALSE(hl::ChooseComboEntry(field, 2));
        EXPECT_TRUE(hl::ChooseComboEntry(field, 1));
        EXPECT_EQ(hl::WindowText(field), "Mine");
    });
    EXPECT_EQ(RunLogged("SAVE"), 1);

    // A drop-down list takes no typing.
    g_react = [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
        if (message != message::kInitDialog) return;
        EXPECT_FALSE(hl::TypeText(DialogItem(dialog, kPresetList), "Typed"));
        EXPECT_FALSE(hl::TypeText(dialog, "Typed"));
        SetWindowTitle(dialog, "Title");
        EXPECT_EQ(hl::WindowText(dialog), "Title");
        EndModalDialog(dialog, 0);
    };
    EXPECT_EQ(RunLogged("MAIN"), 0);
}

// For a real window the combo boxes draw themselves where they sit: the
// field white with its text, which changes as the text does; other items
// (the hidden button) draw nothing.
TEST_F(HeadlessDialog, ComboBoxesAreDrawnForAWindowWithTheirText) {
    const auto pixelsOf = [](WindowHandle item) { return hl::ClientPixels(item); };
    g_react = [&](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
        if (message != message::kInitDialog) return;
        const WindowHandle field = DialogItem(dialog, kNameField);
        const std::vector<hl::DrawnItem> empty = hl::DrawBuiltInItems(dialog);
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_EQ(empty[0].item, field);
        const Rect place = ChildRectInParent(dialog, field);
        EXPECT_EQ(empty[0].place.left, place.left);
        EXPECT_EQ(empty[0].place.top, place.top);
        EXPECT_EQ(empty[0].place.Width(), place.Width());
        EXPECT_EQ(empty[0].place.Height(), place.Height());
        const std::vector<Color> blank = pixelsOf(field);
        ASSERT_EQ(blank.size(), size_t(place.Width()) * size_t(place.Height()));
        EXPECT_EQ(hl::ClientPixel(field, 10, place.Height() / 2), kWhite);
        ASSERT_TRUE(hl::TypeText(field, "Mine"));
        hl::DrawBuiltInItems(dialog);
        EXPECT_NE(pixelsOf(field), blank);
        EndModalDialog(dialog, 0);
    };
    EXPECT_EQ(RunLogged("SAVE"), 0);
}

TEST_F(HeadlessDialog, TakingQueuedMessagesWithoutAWindowOrRangeTakesAny) {
    const WindowHandle a = hl::CreateTestWindow(Size{1, 1});
    const WindowHandle b = hl::CreateTestWindow(Size{1, 1});
    PostWindowMessage(a, kUserMessage + 1, 1, 0);
    PostWindowMessage(b, kUserMessage + 2, 2, 0);
    const auto first = TakeQueuedMessage(0, kUserMessage + 2, kUserMessage + 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->window, b);
    const auto second = TakeQueuedMessage(a, 0, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->message, kUserMessage + 1);
    EXPECT_FALSE(TakeQueuedMessage(0, 0, 0));
}

TEST_F(HeadlessDialog, ATemplateCutShortMakesNoDialog) {
    const auto bytes = FindModuleResource(ResourceId::Number(5), ResourceId::Text("MAIN"));
    ASSERT_TRUE(bytes);
    const std::optional<hl::DialogTemplate> whole = hl::ReadDialogTemplate(*bytes);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->face, "MS Sans Serif");
    EXPECT_EQ(whole->pointSize, 8);
    ASSERT_EQ(whole->items.size(), 2u);
    EXPECT_EQ(whole->items[1].id, kHiddenButton);
    EXPECT_EQ(whole->items[1].classAtom, hl::kButtonClass);
    for (size_t length = 0; length < bytes->size(); ++length)
        EXPECT_FALSE(hl::ReadDialogTemplate(bytes->first(length))) << length << " bytes";
}

// --- Services -------------------------------------------------------------------

TEST_F(HeadlessDialog, TheSaveFileDialogAnswersAsScriptedAndRecordsWhatItWasAsked) {
    hl::AnswerSaveFileDialogs({"C:\\Exports\\Orlo3d Presets", std::nullopt, "/tmp/out.txt"});
    SaveFileRequest request;
    request.owner = 0x40;
    request.filterDescription = "*.reg";
    request.filterPattern = "*.reg;";
    request.title = "Export";
    request.initialFolder = "C:\\Exports\\";
    request.fileName = "Orlo3d Presets";
    request.defaultExtension = "reg";

    ASSERT_TRUE(AskSaveFileName(request));
    EXPECT_EQ(request.fileName, "C:\\Exports\\Orlo3d Presets.reg");  // the default extension added
    EXPECT_EQ(request.fileTitle, "Orlo3d Presets.reg");
    EXPECT_EQ(request.fileNameOffset, 11u);
    EXPECT_FALSE(AskSaveFileName(request));  // cancelled
    ASSERT_TRUE(AskSaveFileName(request));
    EXPECT_EQ(request.fileName, "/tmp/out.txt");
    EXPECT_EQ(request.fileNameOffset, 5u);
    EXPECT_FALSE(AskSaveFileName(request));  // no answer left: cancelled

    const std::vector<hl::SaveFileDialogSeen> seen = hl::SaveFileDialogsSeen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].owner, 0x40);
    EXPECT_EQ(seen[0].title, "Export");
    EXPECT_EQ(seen[0].initialFolder, "C:\\Exports\\");
    EXPECT_EQ(seen[0].filterDescription, "*.reg");
    EXPECT_EQ(seen[0].filterPattern, "*.reg;");
    EXPECT_EQ(seen[0].proposedName, "Orlo3d Presets");
    EXPECT_EQ(seen[0].defaultExtension, "reg");
    EXPECT_EQ(seen[1].proposedName, "C:\\Exports\\Orlo3d Presets.reg");
}

TEST_F(HeadlessDialog, APathTooLongForTheDialogsBufferFailsLikeACancel) {
    hl::AnswerSaveFileDialogs({std::string(396, 'a') + ".reg", std::string(395, 'a') + ".reg"});
    SaveFileRequest request;
    EXPECT_FALSE(AskSaveFileName(request));
    EXPECT_TRUE(AskSaveFileName(request));
    EXPECT_EQ(request.fileName.size(), 399u);
}

TEST_F(HeadlessDialog, TheShellTheScreenAndTheClockAreScriptedAndReset) {
    OpenWebPage("http://www.caskmoorplugins.com");
    OpenWebPage(nullptr);
    EXPECT_EQ(hl::OpenedWebPages(), (std::vector<std::string>{"http://www.caskmoorplugins.com"}));
    hl::SetScreenSize(Size{800, 600});
    EXPECT_EQ(ScreenSize().width, 800);

    // Pausing moves a clock the test set and leaves the system's alone.
    hl::SetTickCount(1000);
    Pause(50);
    EXPECT_EQ(TickCount(), 1050u);
    hl::UseSystemTickCount();
    Pause(50);
    EXPECT_FALSE(hl::TickCountIsSet());

    hl::ResetHeadlessWindows();
    EXPECT_TRUE(hl::OpenedWebPages().empty());
    EXPECT_EQ(ScreenSize().width, 1280);
    EXPECT_EQ(ScreenSize().height, 1024);
}

TEST_F(HeadlessDialog, TheModulesFileIsTheProgramHoldingThisCode) {
    std::unique_ptr<char, decltype(&std::free)> self(realpath("/proc/self/exe", nullptr), &std::free);
    ASSERT_TRUE(self);
    EXPECT_EQ(ModuleFileName(nullptr), std::string(self.get()));
}

}  // namespace
}  // namespace orlo::platform
