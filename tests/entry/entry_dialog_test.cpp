// The plug-in with its dialog, driven through the entry as a host drives it,
// with the user's input scripted into the headless message queue; every case
// on monitors of 100 %, 150 % and 200 %, where the dialog is drawn at the
// monitor's scale and the pointer travels in its pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "controls/button_control.h"
#include "controls/color_picker.h"
#include "controls/color_swatch_control.h"
#include "controls/preview_control.h"
#include "controls/slider_control.h"
#include "controls/control_manager.h"
#include "dialog/main_dialog.h"
#include "editing/quick_edits.h"
#include "host/builtin_presets.h"
#include "host/filter_context.h"
#include "host/registry_access.h"
#include "entry/selectors.h"
#include "host/strip_renderer.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_message_box.h"
#include "platform/headless/headless_windows.h"
#include "tests/support/registry_fixture.h"
#include "tests/support/test_host.h"
#include "tests/support/running_main_dialog.h"

namespace orlo::testing {
namespace {

namespace pf = platform;
namespace msg = platform::message;

pf::WindowHandle MainWindow() {
    const ControlManager* manager = TheMainDialog().manager.get();
    return manager ? manager->host->window : 0;
}

// Steps run one per idle turn of the innermost modal loop, each seeing the
// window the loop runs; the dialog ends by itself when the steps run out.
class ScriptedDialog {
public:
    using Step = std::function<void(pf::WindowHandle)>;
    explicit ScriptedDialog(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        // A step that only looks runs the next one at once: an idle turn
        // that posts nothing ends the headless dialog.
        pf::headless::OnModalIdle([this](pf::WindowHandle window) {
            while (!steps_.empty()) {
                Step step = std::move(steps_.front());
                steps_.pop_front();
                ++ran;
                step(window);
                if (!pf::headless::PeekMessages(window).empty() || !pf::headless::PeekMessages(MainWindow()).empty())
                    return;
            }
        });
    }
    ~ScriptedDialog() { pf::headless::OnModalIdle({}); }
    int ran = 0;
    bool Finished() const { return steps_.empty(); }

private:
    std::deque<Step> steps_;
};

void PressKey(pf::WindowHandle window, uint32_t key) {
    pf::PostWindowMessage(window, msg::kKeyDown, key, 0);
}

SliderControl& Slider(int field) {
    return dynamic_cast<SliderControl&>(*TheMainDialog().controls.fields[size_t(field)]);
}

pf::DisplayScale DialogScale() { return MainControlHost().scale; }

// Drags the knob of a horizontal slider `by` 100 % pixels to the right: by
// that times the scale in the window's pixels.
void DragSlider(pf::WindowHandle window, int field, int by) {
    SliderControl& slider = Slider(field);
    const pf::Point knob = slider.KnobCentre();
    const int x = knob.x, y = knob.y, travel = DialogScale().Scaled(by);
    pf::headless::PostMouse(window, msg::kLeftButtonDown, x, y, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kMouseMove, x + travel, y, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kLeftButtonUp, x + travel, y);
}

std::vector<uint8_t> PaneOutput() {
    PreviewControl* pane = TheMainDialog().controls.preview;
    auto output = pane->Output();
    return {output.begin(), output.end()};
}

class EntryDialogTest : public RegistryTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        pf::headless::SetMonitorDpi(GetParam());
    }
    pf::DisplayScale Scale() const { return pf::DisplayScale(GetParam()); }
    void TearDown() override {
        ThePluginState() = PluginState{};
        pf::headless::ResetHeadlessWindows();
        RegistryTest::TearDown();
    }
    static SettingsBytes StoredLastUsed() {
        SettingsBytes block{};
        char name[] = "Last Used";
        ReadRegistryValue(kSettingsRegistryKey, name, block.data(), 0, kSettingsLength);
        return block;
    }
};

TEST_P(EntryDialogTest, OpensWithEveryControlAndTheFirstStageShown) {
    TestHost host(120, 90, 3);
    std::set<int> visible;
    int registered = 0;
    ScriptedDialog script({[&](pf::WindowHandle window) {
        const ControlHost& controls = *TheMainDialog().manager->host;
        registered = controls.controlCount;
        for (int i = 0; i < kFieldCount; ++i) {
            EXPECT_EQ(controls.controls[size_t(i)], TheMainDialog().controls.fields[size_t(i)]);
            if (controls.controls[size_t(i)]->visible) visible.insert(i);
        }
        PressKey(window, pf::kVirtualKeyEscape);
    }});
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_EQ(registered, kFieldCount + 15) << "fields, then the command controls; no progress strip";
    // Behind Bars (the empty registry's first preset) deforms the picture:
    // antialiasing and the background colour show, the white canvas is off.
    EXPECT_EQ(visible, (std::set<int>{0, 2, 4, 8, 12, 14, 16, 18, 20, 22, 24, 25, 26, 27, 28, 31, 32}));
}

TEST_P(EntryDialogTest, CancelLeavesThePictureAndLastUsedAlone) {
    TestHost first(100, 80, 3);
    ASSERT_EQ(first.RunWithoutDialog(), abi::noErr);
    const SettingsBytes before = StoredLastUsed();

    TestHost host(100, 80, 3);
    // The pane reduces the picture through the host's output buffer, which a
    // host discards after a cancel; the picture itself must stay as it was.
    const std::vector<uint8_t> untouched = host.in;
    ScriptedDialog script({[](pf::WindowHandle w) { DragSlider(w, 0, 9); },
                           [](pf::WindowHandle w) { PressKey(w, pf::kVirtualKeyEscape); }});
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_EQ(host.in, untouched);
    EXPECT_EQ(StoredLastUsed(), before);
    SettingsBytes written{};
    EXPECT_FALSE(host.WrittenBlock(written));
}

Params FieldControlValues() {
    Params values{};
    for (int i = 0; i < kFieldCount; ++i) values[size_t(i)] = TheMainDialog().controls.fields[size_t(i)]->GetValue();
    return values;
}

// A host replaying an action with its dialog switched on: no parameters
// selector, the descriptor asks for the dialog and carries the settings.
TEST_P(EntryDialogTest, AReplayedActionsDialogOpensOnItsSettingsAndCancelKeepsLastUsed) {
    SettingsBytes remembered{};
    ASSERT_TRUE(LoadBuiltInPresetBlock(std::string("JALOUSIE"), remembered.data(), kFormatByte));
    WriteLastUsed(remembered.data());
    SettingsBytes scripted{};
    ASSERT_TRUE(LoadBuiltInPresetBlock(std::string("SERRATED_RAY"), scripted.data(), kFormatByte));

    // Four planes: a transparent background stays transparent in the swatch,
    // so the controls show the block's values unchanged.
    TestHost host(100, 80, 4);
    host.ReplayBlock(scripted.data(), kScriptingIntegers, abi::plugInDialogDisplay);
    Params opened{};
    intptr_t selectedEntry = -2;
    ScriptedDialog script({[&](pf::WindowHandle w) {
                               opened = FieldControlValues();
                               selectedEntry = pf::SendWindowMessage(pf::DialogItem(w, 1033), msg::kComboGetCurSel, 0, 0);
                               DragSlider(w, 0, 9);
                           },
                           [](pf::WindowHandle w) { PressKey(w, pf::kVirtualKeyEscape); }});
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_TRUE(script.Finished()) << "the descriptor asked for the dialog";
    EXPECT_EQ(opened, DecodeSettings(scripted.data()));
    EXPECT_EQ(selectedEntry, -1) << "no entry of the list holds the action's settings";
    EXPECT_EQ(StoredLastUsed(), remembered);
    SettingsBytes written{};
    EXPECT_FALSE(host.WrittenBlock(written));

    // Applied, the dialog's settings become "Last Used" and the action's new descriptor.
    TestHost applied(100, 80, 4);
    applied.ReplayBlock(scripted.data(), kScriptingIntegers, abi::plugInDialogDisplay);
    ScriptedDialog enter({[](pf::WindowHandle w) { PressKey(w, pf::kVirtualKeyReturn); }});
    ASSERT_EQ(applied.Call(abi::filterSelectorStart), abi::noErr);
    ASSERT_EQ(applied.Call(abi::filterSelectorContinue), abi::noErr);
    EXPECT_TRUE(enter.Finished());
    ASSERT_TRUE(applied.WrittenBlock(written));
    EXPECT_EQ(DecodeSettings(written.data()), DecodeSettings(scripted.data()));
    EXPECT_EQ(StoredLastUsed(), written);
}

TEST_P(EntryDialogTest, ApplyRendersWhatTheControlsHeldAndADialogLessRunAgrees) {
    TestHost host(100, 80, 3);
    int spacing = 0;
    ScriptedDialog script({[](pf::WindowHandle w) { DragSlider(w, 0, 12); },
                           [&](pf::WindowHandle) {
                               spacing = Slider(0).valueX;
                               // Apply's own place on the dialog.
                               const int x = DialogScale().Scaled(543 + 18), y = DialogScale().Scaled(505 + 18);
                               pf::headless::PostMouse(TheMainDialog().manager->host->window,
                                                       msg::kLeftButtonDown, x, y, pf::kLeftButtonFlag);
                               pf::headless::PostMouse(TheMainDialog().manager->host->window,
                                                       msg::kLeftButtonUp, x, y);
                           }});
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorContinue), abi::noErr);
    EXPECT_TRUE(script.Finished());

    SettingsBytes written{};
    ASSERT_TRUE(host.WrittenBlock(written));
    EXPECT_EQ(DecodeSettings(written.data())[0], spacing);
    EXPECT_EQ(StoredLastUsed(), written);

    TestHost plain(100, 80, 3);
    plain.ReplayBlock(written.data());
    ASSERT_EQ(plain.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(plain.out, host.out);
}

TEST_P(EntryDialogTest, ADragChangesThePreviewAndUndoRedoWalkTheHistory) {
    TestHost host(120, 90, 3);
    std::vector<uint8_t> opened, dragged;
    int openingValue = 0;
    auto renderer = [] { return ThePluginState().currentRenderer; };
    auto extraButton = [](pf::WindowHandle w, uint16_t button) {
        pf::PostWindowMessage(w, msg::kExtraButtonUp, uintptr_t(button) << 16, 0);
    };
    ScriptedDialog script({
        [&](pf::WindowHandle w) {
            opened = PaneOutput();
            openingValue = Slider(0).valueX;
            EXPECT_EQ(renderer()->history.historyIndex, 1);
            DragSlider(w, 0, 10);
        },
        [&](pf::WindowHandle w) {
            dragged = PaneOutput();
            EXPECT_NE(dragged, opened);
            EXPECT_EQ(renderer()->history.historyIndex, 2);
            EXPECT_EQ(renderer()->history.historyTop, 2);
            extraButton(w, pf::kExtraButton1);
        },
        [&](pf::WindowHandle w) {
            EXPECT_EQ(Slider(0).valueX, openingValue);
            EXPECT_EQ(PaneOutput(), opened);
            EXPECT_EQ(renderer()->history.historyIndex, 1);
            EXPECT_EQ(renderer()->history.historyTop, 2);
            extraButton(w, pf::kExtraButton2);
        },
        [&](pf::WindowHandle w) {
            EXPECT_EQ(Slider(0).valueX, openingValue + 10);
            EXPECT_EQ(PaneOutput(), dragged);
            extraButton(w, pf::kExtraButton2);  // already at the newest state
        },
        [&](pf::WindowHandle w) {
            EXPECT_EQ(renderer()->history.historyIndex, 2);
            EXPECT_EQ(Slider(0).valueX, openingValue + 10);
            PressKey(w, pf::kVirtualKeyEscape);
        },
    });
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_TRUE(script.Finished());
}

// Opens the dialog over a small picture, runs the steps, then cancels.
int16_t RunDialog(std::vector<ScriptedDialog::Step> steps) {
    steps.push_back([](pf::WindowHandle w) { PressKey(w, pf::kVirtualKeyEscape); });
    ScriptedDialog script(std::move(steps));
    TestHost host(80, 60, 3);
    host.Call(abi::filterSelectorParameters);
    host.Call(abi::filterSelectorStart);
    return host.Call(abi::filterSelectorContinue);
}

TEST_P(EntryDialogTest, ASmallScreenIsNamedAndTheDialogOpensAllTheSame) {
    struct Case {
        pf::Size screen;
        bool warned;
    } cases[] = {{{1024, 768}, false}, {{1280, 720}, true}, {{999, 1024}, true}};
    // The screens at 100 %: the same screen at the monitor's scale has that
    // many more pixels, and so does the dialog.
    const pf::Size wanted = MainClientSize(Scale());
    for (Case c : cases) {
        c.screen = Scale().Scaled(c.screen);
        std::vector<pf::headless::ShownMessage> shown;
        pf::headless::OnMessageBox([&](const auto& m) { shown.push_back(m); });
        pf::headless::SetScreenSize(c.screen);
        pf::Rect outer;
        pf::Size client;
        RunDialog({[&](pf::WindowHandle w) {
            outer = pf::WindowRectOnScreen(w);
            client = pf::ClientSize(w);
        }});
        pf::headless::OnMessageBox({});
        ASSERT_EQ(shown.size(), c.warned ? 1u : 0u)
            << c.screen.width << " x " << c.screen.height << ": " << (shown.empty() ? "" : shown[0].text);
        if (c.warned) {
            EXPECT_EQ(shown[0].caption, "Warning!");
            EXPECT_EQ(shown[0].text, "You are using " + std::to_string(c.screen.width) + " x " +
                                         std::to_string(c.screen.height) +
                                         " screen resolution.\n It is not enough for this filter.");
        }
        EXPECT_EQ(client.width, wanted.width);
        EXPECT_EQ(client.height, wanted.height);
        EXPECT_EQ(outer.left, (c.screen.width - (outer.Width() - wanted.width) - wanted.width) / 2);
    }
}

TEST_P(EntryDialogTest, TitleLinkHelpAndTheProgressTimer) {
    std::string title;
    std::vector<uintptr_t> timersAfterRender, timersAfterTick;
    int renders = 0;
    RunDialog({
        [&](pf::WindowHandle w) {
            title = pf::headless::WindowText(w);
            timersAfterRender = pf::headless::RunningTimers(w);
            renders = ThePluginState().currentRenderer->history.historyTop;
            pf::PostWindowMessage(w, kControlNotifyMessage, 1029, 0);  // the web link
            pf::PostWindowMessage(w, pf::message::kHelp, 0, 0);        // F1
        },
        [&](pf::WindowHandle w) {
            timersAfterTick = pf::headless::RunningTimers(w);
            EXPECT_EQ(ThePluginState().currentRenderer->history.historyTop, renders)
                << "neither the link nor help renders a new state";
        },
    });
    EXPECT_EQ(title, "Caskmoor Plugins : Orlo 3D  v1.70");
    EXPECT_EQ(pf::headless::OpenedWebPages(), std::vector<std::string>{"https://www.caskmoorplugins.com/"});
    // The first render starts the strip's timer; once idle, it fires, erases
    // the strip and stops.
    EXPECT_TRUE(timersAfterRender.empty() ||
                timersAfterRender == std::vector<uintptr_t>{1000});
    EXPECT_TRUE(timersAfterTick.empty());
}

TEST_P(EntryDialogTest, EnterRightAfterABuiltInPresetAppliesThatPreset) {
    TestHost host(100, 80, 3);
    // The preset's render is still queued when Enter arrives.
    ScriptedDialog script({[](pf::WindowHandle w) {
        const pf::WindowHandle list = pf::DialogItem(w, 1033);
        const intptr_t count = pf::SendWindowMessage(list, pf::message::kComboGetCount, 0, 0);
        ASSERT_GE(count, 9);
        ASSERT_TRUE(pf::headless::ChooseComboEntry(list, count - 1 - 8 + 4));  // Jalousie
        PressKey(w, pf::kVirtualKeyReturn);
    }});
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorContinue), abi::noErr);

    SettingsBytes jalousie{};
    ASSERT_TRUE(LoadBuiltInPresetBlock("JALOUSIE", jalousie.data(), kFormatByte));
    TestHost plain(100, 80, 3);
    plain.ReplayBlock(jalousie.data());
    ASSERT_EQ(plain.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(plain.out, host.out);
}

TEST_P(EntryDialogTest, AClickOnTheDialogClosesTheColourPickerWithoutAChange) {
    constexpr int kGradientShadowColor = 14;
    int32_t before = -1, after = -1;
    bool pickerWasOpen = false, pickerClosed = false;
    pf::WindowHandle dialog = 0;
    auto swatch = [] {
        return TheMainDialog().controls.fields[kGradientShadowColor];
    };
    RunDialog({
        [&](pf::WindowHandle w) {
            dialog = w;
            before = swatch()->GetValue();
            auto& square = dynamic_cast<ColorSwatchControl&>(*swatch()).square;
            pf::headless::PostMouse(w, pf::message::kLeftButtonDown, square.left + 3, square.top + 3,
                                    pf::kLeftButtonFlag);
        },
        [&](pf::WindowHandle popup) {
            pickerWasOpen = popup == ColorPicker::OpenWindow(MainControlHost()) && popup != dialog;
            // What the system sends the disabled dialog for a left click on it.
            const intptr_t hitErrorOnPress =
                intptr_t(uint16_t(pf::kHitError)) | (intptr_t(pf::message::kLeftButtonDown) << 16);
            pf::SendWindowMessage(dialog, pf::message::kSetCursor, uintptr_t(dialog), hitErrorOnPress);
            // Something for each to take: a picker still open takes its move
            // and stays, so that only the cancel can have closed it.
            pf::headless::PostMouse(popup, pf::message::kMouseMove, 0, 0);
            pf::headless::PostMouse(dialog, pf::message::kMouseMove, 1, 1);
        },
        [&](pf::WindowHandle w) {
            pickerClosed = w == dialog && ColorPicker::OpenWindow(MainControlHost()) == 0;
            after = swatch()->GetValue();
        },
    });
    EXPECT_TRUE(pickerWasOpen);
    EXPECT_TRUE(pickerClosed);
    EXPECT_EQ(after, before);
}

TEST_P(EntryDialogTest, ASliderDoubleClickResetRendersOnce) {
    constexpr int kSideShading = 16;
    int topBefore = 0, topAfter = 0;
    RunDialog({
        [&](pf::WindowHandle w) {
            SliderControl& slider = Slider(kSideShading);
            slider.valueX = 80;  // away from its middle, as a drag would leave it
            pf::PostWindowMessage(w, kControlNotifyMessage, 2000, 0);
        },
        [&](pf::WindowHandle w) {
            topBefore = ThePluginState().currentRenderer->history.historyTop;
            const pf::Point knob = Slider(kSideShading).KnobCentre();
            const int x = knob.x, y = knob.y;
            pf::headless::PostMouse(w, pf::message::kLeftButtonDown, x, y, pf::kLeftButtonFlag);
            pf::headless::PostMouse(w, pf::message::kLeftButtonUp, x, y);
            pf::headless::PostMouse(w, pf::message::kLeftButtonDoubleClick, x, y, pf::kLeftButtonFlag);
            pf::headless::PostMouse(w, pf::message::kLeftButtonUp, x, y);
        },
        [&](pf::WindowHandle) {
            topAfter = ThePluginState().currentRenderer->history.historyTop;
            EXPECT_EQ(Slider(kSideShading).valueX, 50) << "the middle of the track";
        },
    });
    EXPECT_EQ(topAfter, topBefore + 1);
}

TEST_P(EntryDialogTest, AButtonClickedWhileThePreviewRendersIsCarriedOutOnceAfterIt) {
    constexpr int kSideShading = 16;
    int spacingBefore = 0, topBefore = 0;
    RunDialog({
        [&](pf::WindowHandle w) {
            spacingBefore = Slider(0).valueX;
            topBefore = ThePluginState().currentRenderer->history.historyTop;
            // A changed value and its notification start a render; the press
            // and release queued behind them reach the button while it runs.
            Slider(kSideShading).valueX = 80;
            pf::PostWindowMessage(w, kControlNotifyMessage, 2000, 0);
            const auto& button =
                dynamic_cast<const ButtonControl&>(*TheMainDialog().controls.Command("Increase Spacing"));
            pf::headless::PostMouse(w, msg::kLeftButtonDown, button.x + 3, button.y + 3,
                                    pf::kLeftButtonFlag);
            pf::headless::PostMouse(w, msg::kLeftButtonUp, button.x + 3, button.y + 3);
        },
        [&](pf::WindowHandle) {
            EXPECT_EQ(Slider(0).valueX, int(std::floor(spacingBefore * kSpacingFactor + 0.5)));
            // The restarted render, then the one after the button's edit.
            EXPECT_EQ(ThePluginState().currentRenderer->history.historyTop, topBefore + 2);
        },
    });
}

TEST_P(EntryDialogTest, OnlyAContinueAfterTheParametersOpensTheDialog) {
    TestHost host(60, 50, 3);
    ScriptedDialog script({[](pf::WindowHandle w) { PressKey(w, pf::kVirtualKeyReturn); }});
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(script.ran, 1);
    EXPECT_FALSE(ThePluginState().dialogRequested);
    ASSERT_EQ(host.RunWithoutDialog(), abi::noErr);
    EXPECT_EQ(script.ran, 1) << "a repeated run filters at once";
}

INSTANTIATE_TEST_SUITE_P(AtMonitorScales, EntryDialogTest, ::testing::Values(96, 144, 192),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::to_string(info.param) + "dpi";
                         });

}  // namespace
}  // namespace orlo::testing
