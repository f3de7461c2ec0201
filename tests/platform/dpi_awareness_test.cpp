// Dialogs and pop-ups drawn at 100 % are made DPI unaware, so the system
// scales them to a dense monitor, message boxes aware, so the system draws
// them at the monitor's scale, and the thread has its host's awareness
// back after each, however it ended: under Wine the system's own answers,
// natively the headless build's record.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialogs.h"
#include "platform/dpi_awareness.h"
#include "platform/message_box.h"
#include "platform/windows.h"
#include "tests/platform/dpi_probe.h"
#include "tests/platform/test_module.h"

#ifndef _WIN32
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_windows.h"
#endif

namespace orlo::platform {
namespace {

using test::Awareness;

// What a window saw of the awareness when it opened.
struct Seen {
    Awareness thread = Awareness::Unknown;
    Awareness window = Awareness::Unknown;
};
std::vector<Seen> g_seen;
Awareness g_afterPopup = Awareness::Unknown;

void Record(WindowHandle window) { g_seen.push_back({test::ThreadAwareness(), test::WindowAwareness(window)}); }

intptr_t PopupEndingAtInit(WindowHandle popup, uint32_t message, uintptr_t, intptr_t) {
    if (message != message::kInitDialog) return 0;
    Record(popup);
    EndPopup(popup, 3);
    return 1;
}

// Opens a pop-up over itself, as the colour picker opens over the dialog.
intptr_t DialogWithPopup(WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
    if (message != message::kInitDialog) return 0;
    Record(dialog);
    EXPECT_EQ(RunModalPopup(test::TestModuleInstance(), dialog, PopupEndingAtInit, 0), 3);
    g_afterPopup = test::ThreadAwareness();
    EndModalDialog(dialog, 7);
    return 1;
}

class DpiAwareness : public testing::Test {
protected:
    void SetUp() override {
        Reset();
        if (!test::DpiAwarenessProbed()) GTEST_SKIP() << "the system has no DPI awareness contexts";
        // A host that scales its own windows; Wine 8.0 knows no newer context.
        test::SetHostAwareness(dpi_context::kPerMonitorAware);
        ASSERT_EQ(test::ThreadAwareness(), Awareness::PerMonitorAware);
    }
    void TearDown() override { Reset(); }
    static void Reset() {
#ifndef _WIN32
        headless::ResetHeadlessWindows();
#endif
        g_seen.clear();
        g_afterPopup = Awareness::Unknown;
    }
};

TEST_F(DpiAwareness, ADialogAndAPopUpOverItAreMadeUnawareAndTheHostsAwarenessComesBack) {
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "MAIN", 0, DialogWithPopup, 0), 7);
    ASSERT_EQ(g_seen.size(), 2u);
    for (const Seen& seen : g_seen) {
        EXPECT_EQ(seen.thread, Awareness::Unaware);
        EXPECT_EQ(seen.window, Awareness::Unaware);
    }
    EXPECT_EQ(g_afterPopup, Awareness::Unaware) << "the pop-up gives back the dialog's awareness";
    EXPECT_EQ(test::ThreadAwareness(), Awareness::PerMonitorAware);

    EXPECT_EQ(RunModalPopup(test::TestModuleInstance(), 0, PopupEndingAtInit, 0), 3);
    EXPECT_EQ(test::ThreadAwareness(), Awareness::PerMonitorAware);
}

TEST_F(DpiAwareness, ADialogThatCannotBeMadeLeavesTheHostsAwareness) {
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "NO_SUCH_DIALOG", 0, DialogWithPopup, 0), -1);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(test::ThreadAwareness(), Awareness::PerMonitorAware);
}

// The system draws a message box: made aware (system aware on Wine 8.0, which
// has no per-monitor v2), it is drawn at the monitor's scale.
TEST_F(DpiAwareness, AMessageBoxIsMadeAtTheMonitorsScaleAndTheHostsAwarenessComesBack) {
    const Awareness box = test::AwarenessOfMessageBox(
        [] { EXPECT_TRUE(ShowMessageBox(0, "Image size is too small", "Sorry,", MessageBoxStyle::Ok)); });
    EXPECT_TRUE(box == Awareness::SystemAware || box == Awareness::PerMonitorAware) << box;
    EXPECT_EQ(test::ThreadAwareness(), Awareness::PerMonitorAware);
}

#ifndef _WIN32

namespace hl = headless;

// The scope on each system: the best context of its list the system takes,
// nested scopes alike, and the host's given back by a change of the plug-in.
struct ScopeCase {
    hl::DpiSystem system;
    intptr_t host;
    intptr_t inside;
};
template <size_t N>
void ExpectScopeTakes(DpiDrawing drawing, const ScopeCase (&cases)[N]) {
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "system " << int(c.system) << ", host " << c.host);
        hl::ResetDpiAwareness();
        hl::PlayDpiSystem(c.system);
        hl::SetThreadDpiAwareness(c.host);
        {
            const ThreadDpiScope outer(drawing);
            EXPECT_EQ(hl::ThreadDpiAwareness(), c.inside);
            {
                const ThreadDpiScope nested(drawing);
                EXPECT_EQ(hl::ThreadDpiAwareness(), c.inside);
            }
            EXPECT_EQ(hl::ThreadDpiAwareness(), c.inside);
        }
        EXPECT_EQ(hl::ThreadDpiAwareness(), c.host);
        EXPECT_EQ(hl::DpiAwarenessLog().back().context, c.host) << "given back by a change of the plug-in";
    }
    hl::ResetDpiAwareness();
}

TEST(ThreadDpiScope, SystemScaledTakesTheBestUnawareContextTheSystemKnowsAndGivesTheThreadsBack) {
    const ScopeCase cases[] = {
        {hl::DpiSystem::Windows1809, dpi_context::kPerMonitorAwareV2, dpi_context::kUnawareGdiScaled},
        {hl::DpiSystem::Windows1809, dpi_context::kSystemAware, dpi_context::kUnawareGdiScaled},
        {hl::DpiSystem::Windows1703, dpi_context::kPerMonitorAwareV2, dpi_context::kUnaware},
        {hl::DpiSystem::Windows1607, dpi_context::kPerMonitorAware, dpi_context::kUnaware},
        {hl::DpiSystem::Windows1607, dpi_context::kUnaware, dpi_context::kUnaware},
    };
    ExpectScopeTakes(DpiDrawing::SystemScaled, cases);
}

// Drawn at the monitor's scale: per-monitor v2 where the system has it, else
// system aware (Wine 8.0, Windows 10 1607), never per-monitor v1.
TEST(ThreadDpiScope, AtMonitorScaleTakesPerMonitorV2OrElseSystemAwareAndGivesTheThreadsBack) {
    const ScopeCase cases[] = {
        {hl::DpiSystem::Windows1809, dpi_context::kUnaware, dpi_context::kPerMonitorAwareV2},
        {hl::DpiSystem::Windows1703, dpi_context::kSystemAware, dpi_context::kPerMonitorAwareV2},
        {hl::DpiSystem::Windows1607, dpi_context::kPerMonitorAware, dpi_context::kSystemAware},
        {hl::DpiSystem::Windows1607, dpi_context::kUnaware, dpi_context::kSystemAware},
    };
    ExpectScopeTakes(DpiDrawing::AtMonitorScale, cases);
}

TEST(ThreadDpiScope, ChangesNothingWhereTheSystemHasNoContexts) {
    hl::ResetHeadlessWindows();
    hl::PlayDpiSystem(hl::DpiSystem::None);
    EXPECT_EQ(RunModalDialog(test::TestModuleInstance(), "MAIN", 0, DialogWithPopup, 0), 7);
    EXPECT_EQ(test::AwarenessOfMessageBox([] { ShowMessageBox(0, "text", "caption", MessageBoxStyle::Ok); }),
              Awareness::PerMonitorAware);
    for (const hl::DpiEvent& event : hl::DpiAwarenessLog()) {
        EXPECT_EQ(event.kind, hl::DpiEvent::Kind::Made) << "no change: " << event.context;
        EXPECT_EQ(event.context, dpi_context::kPerMonitorAwareV2) << event.what;
    }
    EXPECT_EQ(hl::DpiAwarenessLog().size(), 3u);
    hl::ResetHeadlessWindows();
    g_seen.clear();
}

#endif

}  // namespace
}  // namespace orlo::platform
