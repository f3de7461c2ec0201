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
#include "controls/display_conversion.h"
#include "controls/link_control.h"
#include "controls/selector_control.h"
#include "controls/preview_control.h"
#include "controls/slider_control.h"
#include "controls/control_manager.h"
#include "controls/display_conversion.h"
#include "dialog/main_dialog.h"
#include "dialog/main_dialog_layout.h"
#include "editing/quick_edits.h"
#include "engine/final_render.h"
#include "host/builtin_presets.h"
#include "host/filter_context.h"
#include "host/registry_access.h"
#include "entry/selectors.h"
#include "host/strip_renderer.h"
#include "engine/simd/simd_paths.h"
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
        UseTheMonitor();
    }
    // The usual screen, with as many more pixels as the monitor's scale.
    void UseTheMonitor() const {
        pf::headless::SetMonitorDpi(GetParam());
        pf::headless::SetScreenSize(Scale().Scaled(pf::Size{1280, 1024}));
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
    for (const Case& c : cases) {
        const pf::Size pixels = Scale().Scaled(c.screen);
        std::vector<pf::headless::ShownMessage> shown;
        pf::headless::OnMessageBox([&](const auto& m) { shown.push_back(m); });
        pf::headless::SetScreenSize(pixels);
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
        EXPECT_EQ(outer.left, (pixels.width - (outer.Width() - wanted.width) - wanted.width) / 2);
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


// The zoomed pane: a picture larger than the pane is shown reduced, and the
// wheel over the pane shows a region of the final image at 1:1.
// At 100 %: the picture, and the pane's 500-pixel side; both grow with the
// monitor's scale, as the pane does.
constexpr int kZoomWidth = 1200, kZoomHeight = 900;

PreviewControl& Pane() { return *TheMainDialog().controls.preview; }

pf::Point PanePoint(int x, int y) { return {Pane().area.left + x, Pane().area.top + y}; }

// The wheel turned `notches` at a client point, its position on the screen as
// the system gives it.
void TurnWheel(pf::WindowHandle window, pf::Point at, int notches) {
    const pf::Point origin = pf::ClientOriginOnScreen(window);
    pf::PostWindowMessage(window, msg::kMouseWheel, uintptr_t(uint16_t(int16_t(notches * pf::kWheelNotch))) << 16,
                          pf::PackPoint(at.x + origin.x, at.y + origin.y));
}

void DragInPane(pf::WindowHandle window, pf::Point from, pf::Point to) {
    pf::headless::PostMouse(window, msg::kLeftButtonDown, from.x, from.y, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kMouseMove, (from.x + to.x) / 2, (from.y + to.y) / 2, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kMouseMove, to.x, to.y, pf::kLeftButtonFlag);
    pf::headless::PostMouse(window, msg::kLeftButtonUp, to.x, to.y);
}

void DoubleClick(pf::WindowHandle window, pf::Point at) {
    for (const uint32_t message : {msg::kLeftButtonDown, msg::kLeftButtonUp, msg::kLeftButtonDoubleClick,
                                   msg::kLeftButtonUp})
        pf::headless::PostMouse(window, message, at.x, at.y,
                                message == msg::kLeftButtonUp ? 0 : pf::kLeftButtonFlag);
}

// What the pane shows for `region` of a whole final render: the crop in its
// top-left corner, converted for the screen as the pane converts.
std::vector<uint8_t> ShownCrop(const TestHost& host, int pictureWidth, const ZoomRegion& region, pf::Size pane) {
    const int planes = 3;
    std::vector<uint8_t> shown(size_t(pane.width) * size_t(pane.height) * planes, 0);
    for (int y = 0; y < region.height; ++y) {
        const uint8_t* row = host.out.data() + (size_t(region.top + y) * size_t(pictureWidth) + size_t(region.left)) * planes;
        std::copy_n(row, size_t(region.width) * planes, shown.data() + size_t(y) * size_t(pane.width) * planes);
    }
    ConvertForDisplay(shown, DisplayLayout{planes, pane.width, pane.height, region.width, region.height,
                                           kPaneFillColor});
    return shown;
}

// The picture's pixel under the centre of pixel `at` of a side reduced from
// `length` to `reduced`.
int Under(int at, int reduced, int length) { return (2 * at + 1) * length / (2 * reduced); }

class ZoomedPaneTest : public EntryDialogTest {
protected:
    int S(int length) const { return Scale().Scaled(length); }
    pf::Point At(int x, int y) const { return PanePoint(S(x), S(y)); }
    // The region the pane shows at 1:1: its own size, inside the picture.
    static pf::Size ShownSide() { return {Pane().rowWidth, Pane().rows}; }
    void TearDown() override {
        unsetenv(engine::kRenderSimdVariable);
        EntryDialogTest::TearDown();
    }
};

TEST_P(ZoomedPaneTest, TheZoomedPaneShowsTheFinalRendersPixelsOfItsRegionAfterAPanAndAnEditOnEveryPath) {
    engine::SimdPath paths[8];
    const int32_t pathCount = engine::AvailableSimdPaths(paths, 8);
    for (int32_t p = 0; p < pathCount; ++p) {
        SCOPED_TRACE(engine::SimdPathName(paths[p]));
        setenv(engine::kRenderSimdVariable, engine::SimdPathName(paths[p]), 1);
        TestHost host(S(kZoomWidth), S(kZoomHeight), 3);
        ZoomRegion region;
        pf::Size paneSize;
        std::vector<uint8_t> zoomed;
        ScriptedDialog script({
            [&](pf::WindowHandle w) { TurnWheel(w, At(250, 180), 1); },
            [&](pf::WindowHandle w) { DragInPane(w, At(300, 300), At(200, 260)); },
            [&](pf::WindowHandle w) { DragSlider(w, 0, S(12)); },  // re-renders the region
            [&](pf::WindowHandle w) {
                ASSERT_TRUE(Pane().zoom.Zoomed());
                region = Pane().zoom.Region();
                paneSize = {Pane().rowWidth, Pane().rows};
                zoomed = PaneOutput();
                PressKey(w, pf::kVirtualKeyReturn);
            },
        });
        ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
        ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
        ASSERT_EQ(host.Call(abi::filterSelectorContinue), abi::noErr);
        ASSERT_TRUE(script.Finished());
        EXPECT_EQ(region.width, paneSize.width);
        EXPECT_EQ(region.height, paneSize.height);
        EXPECT_EQ(zoomed, ShownCrop(host, S(kZoomWidth), region, paneSize));
        ThePluginState() = PluginState{};
        pf::headless::ResetHeadlessWindows();
        UseTheMonitor();
    }
}

TEST_P(ZoomedPaneTest, TheWheelZoomsAroundThePointerADragPansAndADoubleClickOrTheWheelBackShowsTheWholePicture) {
    const int width = S(kZoomWidth), height = S(kZoomHeight);
    TestHost host(width, height, 3);
    std::vector<uint8_t> whole;
    ZoomRegion first;
    auto history = [] { return ThePluginState().currentRenderer->history.historyTop; };
    ScriptedDialog script({
        [&](pf::WindowHandle w) {
            whole = PaneOutput();
            TurnWheel(w, {S(600), S(100)}, 1);  // beside the pane: nothing zooms
        },
        [&](pf::WindowHandle w) {
            EXPECT_FALSE(Pane().zoom.Zoomed());
            EXPECT_EQ(PaneOutput(), whole);
            TurnWheel(w, At(250, 180), -1);  // back, while showing the whole: nothing
        },
        [&](pf::WindowHandle w) {
            EXPECT_FALSE(Pane().zoom.Zoomed());
            TurnWheel(w, At(250, 180), 1);
        },
        [&](pf::WindowHandle w) {
            ASSERT_TRUE(Pane().zoom.Zoomed());
            first = Pane().zoom.Region();
            // The picture's point under the pointer (the centre of the reduced
            // picture's pixel) stays under it.
            EXPECT_EQ(first.left + S(250), Under(S(250), Pane().width, width));
            EXPECT_EQ(first.top + S(180), Under(S(180), Pane().height, height));
            EXPECT_NE(PaneOutput(), whole);
            EXPECT_EQ(history(), 1);  // a view is not a state of the settings
            DragInPane(w, At(300, 300), At(200, 260));
        },
        [&](pf::WindowHandle w) {
            const ZoomRegion panned = Pane().zoom.Region();
            EXPECT_EQ(panned.left, first.left + S(300) - S(200));
            EXPECT_EQ(panned.top, first.top + S(300) - S(260));
            DoubleClick(w, At(10, 10));
        },
        [&](pf::WindowHandle w) {
            EXPECT_FALSE(Pane().zoom.Zoomed());
            EXPECT_EQ(PaneOutput(), whole);
            TurnWheel(w, PanePoint(0, 0), 1);
        },
        [&](pf::WindowHandle w) {
            EXPECT_EQ(Pane().zoom.Region(), (ZoomRegion{Under(0, Pane().width, width), Under(0, Pane().height, height),
                                                         ShownSide().width, ShownSide().height}));
            TurnWheel(w, PanePoint(0, 0), -1);
        },
        [&](pf::WindowHandle w) {
            EXPECT_FALSE(Pane().zoom.Zoomed());
            EXPECT_EQ(PaneOutput(), whole);
            EXPECT_EQ(history(), 1);
            PressKey(w, pf::kVirtualKeyEscape);
        },
    });
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_TRUE(script.Finished());
}

TEST_P(ZoomedPaneTest, APictureThatFitsThePaneDoesNotZoom) {
    TestHost host(120, 90, 3);
    std::vector<uint8_t> whole;
    ScriptedDialog script({
        [&](pf::WindowHandle w) {
            whole = PaneOutput();
            TurnWheel(w, PanePoint(50, 40), 1);
        },
        [&](pf::WindowHandle w) {
            EXPECT_FALSE(Pane().zoom.Zoomed());
            EXPECT_EQ(PaneOutput(), whole);
            PressKey(w, pf::kVirtualKeyEscape);
        },
    });
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    EXPECT_TRUE(script.Finished());
}

// Where a control of the table stands in the window's pixels, from its row
// times the scale, and the point inside it that the pointer aims at.
struct ExpectedPlace {
    pf::Rect rect;  // what the control's own rectangle must be
    pf::Point centre;
};

ExpectedPlace PlaceOfField(const FieldRow& row, Control& control, pf::DisplayScale scale) {
    switch (row.kind) {
        case FieldClass::Slider: {
            // The knob at the control's value, on the table's track.
            const auto& slider = dynamic_cast<SliderControl&>(control);
            const pf::Point knob{scale.Scaled(row.rect.left + slider.valueX), scale.Scaled(row.rect.top + slider.valueY)};
            return {pf::Rect{knob.x, knob.y, knob.x, knob.y}, knob};
        }
        case FieldClass::Selector: {
            const auto& selector = dynamic_cast<SelectorControl&>(control);
            const int32_t side = selector.square.Width();
            const pf::Point corner{scale.Scaled(row.rect.left), scale.Scaled(row.rect.top)};
            return {pf::Rect{corner.x, corner.y, corner.x + side, corner.y + side},
                    {corner.x + side / 2, corner.y + side / 2}};
        }
        case FieldClass::Swatch:
        case FieldClass::CaptionedSwatch: {
            const pf::Rect r = scale.Scaled(row.rect);
            return {r, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
        }
    }
    return {};
}

ExpectedPlace PlaceOfCommand(const CommandRow& row, Control& control, pf::DisplayScale scale) {
    const pf::Rect r = scale.Scaled(row.rect);
    switch (row.kind) {
        case CommandClass::Button: {
            const auto& button = dynamic_cast<ButtonControl&>(control);
            const pf::Rect face{r.left, r.top, r.left + button.bounds.Width(), r.top + button.bounds.Height()};
            return {face, {(face.left + face.right) / 2, (face.top + face.bottom) / 2}};
        }
        case CommandClass::Link: {
            const auto& link = dynamic_cast<LinkControl&>(control);
            const pf::Rect text{r.left, r.top, r.left + link.TextArea().Width(), r.top + link.TextArea().Height()};
            return {text, {(text.left + text.right) / 2, (text.top + text.bottom) / 2}};
        }
        case CommandClass::MeterZone: {
            // A faceless button: one pixel more each way for its pressed look.
            const pf::Rect zone{r.left, r.top, r.right + 1, r.bottom + 1};
            return {zone, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
        }
        case CommandClass::Preview:
            return {r, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}};
    }
    return {};
}

// The control's own rectangle, as it paints and hit-tests it.
pf::Rect OwnRect(Control& control) {
    if (auto* slider = dynamic_cast<SliderControl*>(&control)) {
        const pf::Point knob = slider->KnobCentre();
        return {knob.x, knob.y, knob.x, knob.y};
    }
    if (auto* selector = dynamic_cast<SelectorControl*>(&control)) return selector->square;
    if (auto* swatch = dynamic_cast<ColorSwatchControl*>(&control)) return swatch->square;
    if (auto* link = dynamic_cast<LinkControl*>(&control)) return link->TextArea();
    if (auto* pane = dynamic_cast<PreviewControl*>(&control)) return pane->area;
    if (auto* button = dynamic_cast<ButtonControl*>(&control)) return button->bounds;
    return {};
}

struct TableControl {
    std::string name;
    Control* control;
    ExpectedPlace place;
};

// Every control of the table in the running dialog, with its expected place.
std::vector<TableControl> TableControls() {
    const MainDialogControls& controls = TheMainDialog().controls;
    const pf::DisplayScale scale = DialogScale();
    std::vector<TableControl> all;
    const auto fields = MainDialogFieldRows();
    for (size_t i = 0; i < fields.size(); ++i)
        all.push_back({fields[i].help, controls.fields[i], PlaceOfField(fields[i], *controls.fields[i], scale)});
    const auto commands = MainDialogCommandRows();
    for (size_t i = 0; i < commands.size(); ++i)
        all.push_back({commands[i].name, controls.commands[i], PlaceOfCommand(commands[i], *controls.commands[i], scale)});
    return all;
}

TEST_P(EntryDialogTest, EveryControlStandsAtItsTableRectangleTimesTheScale) {
    int looked = 0;
    RunDialog({[&](pf::WindowHandle w) {
        EXPECT_EQ(MainControlHost().scale.Dpi(), GetParam());
        EXPECT_EQ(pf::ClientSize(w).width, MainClientSize(Scale()).width);
        EXPECT_EQ(pf::ClientSize(w).height, MainClientSize(Scale()).height);
        for (const TableControl& c : TableControls()) {
            SCOPED_TRACE(c.name);
            ++looked;
            pf::Rect expected = c.place.rect;
            const pf::Rect own = OwnRect(*c.control);
            if (c.control == TheMainDialog().controls.fields[kBackgroundColorField]) {
                // The one control the dialog font may move right (FitToDialogFont).
                EXPECT_GE(own.left, expected.left);
                expected.right += own.left - expected.left;
                expected.left = own.left;
            }
            if (c.control == TheMainDialog().controls.preview) {
                // The pane is trimmed to whole groups of four pixels.
                expected.right = expected.left + PaneLength(expected.Width());
                expected.bottom = expected.top + PaneLength(expected.Height());
            }
            EXPECT_EQ(own.left, expected.left);
            EXPECT_EQ(own.top, expected.top);
            EXPECT_EQ(own.right, expected.right);
            EXPECT_EQ(own.bottom, expected.bottom);
        }
    }});
    EXPECT_EQ(looked, kFieldCount + 15);
}

// The pointer at the scaled centre of each shown control reaches that
// control: it shows its help line, as the press would act (both ask the
// same hit test). The pane, which has no help, takes the pointer's move.
TEST_P(EntryDialogTest, ThePointerAtEachControlsScaledCentreReachesThatControl) {
    std::vector<std::string> reached, missed;
    std::vector<ScriptedDialog::Step> steps;
    for (size_t i = 0; i < kFieldCount + 15; ++i) {
        steps.push_back([&, i](pf::WindowHandle w) {
            const TableControl c = TableControls()[i];
            if (!c.control->visible) return;
            pf::headless::PostMouse(w, msg::kMouseMove, c.place.centre.x, c.place.centre.y);
        });
        steps.push_back([&, i](pf::WindowHandle) {
            const TableControl c = TableControls()[i];
            if (!c.control->visible) return;
            const bool atPane = c.control == TheMainDialog().controls.preview;
            const bool hit = atPane ? Control::HitTest(c.control == nullptr ? pf::Rect{} : OwnRect(*c.control),
                                                       pf::PackPoint(c.place.centre.x, c.place.centre.y))
                                    : c.control->helpShown;
            (hit ? reached : missed).push_back(c.name);
        });
    }
    RunDialog(std::move(steps));
    EXPECT_EQ(missed, std::vector<std::string>{});
    EXPECT_EQ(reached.size(), 17u + 12u) << "every control shown when the dialog opens";
}

// Moved to a monitor of another density, the dialog is laid out there: its
// client area and controls at the new scale, every value and the undo
// history kept, and the pane rendered again as a dialog opened there renders it.
TEST_P(EntryDialogTest, MovedToAMonitorOfAnotherDensityItIsLaidOutThereWithItsValuesAndHistory) {
    const int32_t other = GetParam() == 192 ? 96 : 192;
    const pf::DisplayScale otherScale(other);
    pf::headless::SetScreenSize(pf::DisplayScale(192).Scaled(pf::Size{1280, 1024}));  // room at both
    std::vector<uint8_t> openedThere;
    {
        pf::headless::SetMonitorDpi(other);
        RunDialog({[](pf::WindowHandle w) { DragSlider(w, 0, 10); },
                   [&](pf::WindowHandle) { openedThere = PaneOutput(); }});
        pf::headless::SetMonitorDpi(GetParam());
    }
    Params before{}, after{};
    int historyBefore = 0, openingValue = 0;
    bool moved = false;
    pf::Rect corner;
    auto renderer = [] { return ThePluginState().currentRenderer; };
    RunDialog({
        [&](pf::WindowHandle w) {
            openingValue = Slider(0).valueX;
            DragSlider(w, 0, 10);
        },
        [&](pf::WindowHandle w) {
            before = FieldControlValues();
            historyBefore = renderer()->history.historyIndex;
            corner = pf::WindowRectOnScreen(w);
            moved = pf::headless::MoveToMonitor(w, other);
        },
        [&](pf::WindowHandle w) {
            EXPECT_EQ(MainControlHost().scale.Dpi(), other);
            EXPECT_EQ(pf::WindowRectOnScreen(w).left, corner.left) << "the suggested corner";
            EXPECT_EQ(pf::WindowRectOnScreen(w).top, corner.top);
            EXPECT_EQ(pf::ClientSize(w).width, MainClientSize(otherScale).width);
            EXPECT_EQ(pf::ClientSize(w).height, MainClientSize(otherScale).height);
            after = FieldControlValues();
            EXPECT_EQ(renderer()->history.historyIndex, historyBefore);
            for (const TableControl& c : TableControls()) {
                if (dynamic_cast<SliderControl*>(c.control) || dynamic_cast<ColorSwatchControl*>(c.control)) {
                    EXPECT_EQ(OwnRect(*c.control).left, c.place.rect.left) << c.name;
                }
            }
            EXPECT_EQ(TheMainDialog().controls.preview->rowWidth, PaneLength(otherScale.Scaled(500)));
            EXPECT_EQ(PaneOutput(), openedThere) << "the pane rendered again at the new scale";
            pf::PostWindowMessage(w, msg::kExtraButtonUp, uintptr_t(pf::kExtraButton1) << 16, 0);  // undo
        },
        [&](pf::WindowHandle w) {
            EXPECT_EQ(Slider(0).valueX, openingValue) << "the history from before the move";
            DragSlider(w, 0, 4);
        },
        [&](pf::WindowHandle) { EXPECT_EQ(Slider(0).valueX, openingValue + 4) << "a drag in the new pixels"; },
    });
    EXPECT_TRUE(moved);
    EXPECT_EQ(after, before);
}

// The pane of the real dialog at the monitor's scale shows what a final
// render of the reduced picture gives: a picture of 1200 x 900 is reduced to
// 500, 750 or 1000 pixels across, and the pane's pixels are the final render
// of that reduced picture, at the scale such a picture renders at.
TEST_P(EntryDialogTest, ThePanesPixelsAreAFinalRenderOfTheReducedPicture) {
    TestHost host(1200, 900, 3);
    std::vector<uint8_t> reduced, shown;
    int32_t width = 0, height = 0, rowWidth = 0, rows = 0;
    float renderScale = 0;
    Params params{};
    ScriptedDialog script({[&](pf::WindowHandle w) {
        const PreviewControl& pane = *TheMainDialog().controls.preview;
        width = pane.width;
        height = pane.height;
        rowWidth = pane.rowWidth;
        rows = pane.rows;
        renderScale = pane.renderScale;
        reduced.assign(pane.sourceBuffer.get(), pane.sourceBuffer.get() + pane.BufferBytes());
        shown = PaneOutput();
        params = ThePluginState().currentRenderer->params;
        PressKey(w, pf::kVirtualKeyEscape);
    }});
    ASSERT_EQ(host.Call(abi::filterSelectorParameters), abi::noErr);
    ASSERT_EQ(host.Call(abi::filterSelectorStart), abi::noErr);
    EXPECT_EQ(host.Call(abi::filterSelectorContinue), abi::userCanceledErr);
    ASSERT_TRUE(script.Finished());

    // The reduced picture fills the pane's width (a cell less where the
    // last one would end past the picture), never more.
    EXPECT_EQ(rowWidth, PaneLength(Scale().Scaled(500)));
    EXPECT_LE(width, rowWidth);
    EXPECT_GE(width, rowWidth - 1);
    EXPECT_FLOAT_EQ(renderScale, float(rowWidth) / 500) << "the spacings enlarged as the pane is";
    std::vector<uint8_t> final(reduced.size(), 0);
    const engine::ImageBuffers buffers{.source = reduced.data(), .dest = final.data(), .mask = nullptr,
                                       .planes = 3, .width = width, .height = height,
                                       .sourceRowBytes = rowWidth * 3, .destRowBytes = rowWidth * 3,
                                       .maskRowBytes = 0, .referenceWidth = width, .referenceHeight = height};
    const engine::FinalRenderHost finalHost{nullptr, nullptr, nullptr};
    ASSERT_EQ(engine::RenderFinal(params, buffers, renderScale, finalHost), engine::kRenderCompleted);
    ASSERT_TRUE(ConvertForDisplay(final, DisplayLayout{3, rowWidth, rows, width, height, kPaneFillColor}));
    const size_t bytes = size_t(rowWidth) * size_t(rows) * 3;
    ASSERT_GE(shown.size(), bytes);
    EXPECT_TRUE(std::equal(final.begin(), final.begin() + ptrdiff_t(bytes), shown.begin()));
}

// The colour picker pop-up is drawn at the dialog's scale: its size is its
// 100 % size times the scale, and a release on a row's scaled place chooses
// that row.
TEST_P(EntryDialogTest, TheColourPickerIsDrawnAtTheScaleAndItsRowsAreHitThere) {
    constexpr int kGradientShadowColor = 14;
    pf::Rect popupRect;
    int32_t source = -1;
    RunDialog({
        [&](pf::WindowHandle w) {
            auto& square = dynamic_cast<ColorSwatchControl&>(*TheMainDialog().controls.fields[kGradientShadowColor]).square;
            pf::headless::PostMouse(w, pf::message::kLeftButtonDown, square.left + 3, square.top + 3,
                                    pf::kLeftButtonFlag);
        },
        [&](pf::WindowHandle popup) {
            popupRect = pf::WindowRectOnScreen(popup);
            // The "Background" row: its label at y 30 of the pop-up at 100 %.
            pf::headless::PostMouse(popup, pf::message::kLeftButtonUp, DialogScale().Scaled(40),
                                    DialogScale().Scaled(30 + 8));
        },
        [&](pf::WindowHandle) {
            source = int32_t(uint32_t(TheMainDialog().controls.fields[kGradientShadowColor]->GetValue()) >> 24);
        },
    });
    // The pop-up's placed size (its frame comes on top).
    const pf::Size frame{popupRect.Width() - Scale().Scaled(kPickerSize), popupRect.Height() - Scale().Scaled(kPickerSize)};
    EXPECT_EQ(frame.width, frame.height);
    EXPECT_GE(frame.width, 0);
    EXPECT_LE(frame.width, 6);
    EXPECT_EQ(source, kSourceBackground);
}

std::string DpiName(const ::testing::TestParamInfo<int32_t>& info) { return std::to_string(info.param) + "dpi"; }

INSTANTIATE_TEST_SUITE_P(AtMonitorScales, EntryDialogTest, ::testing::Values(96, 144, 192), DpiName);
INSTANTIATE_TEST_SUITE_P(AtMonitorScales, ZoomedPaneTest, ::testing::Values(96, 144, 192), DpiName);

}  // namespace
}  // namespace orlo::testing
