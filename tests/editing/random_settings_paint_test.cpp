// Random settings ends by sending the dialog its paint, so every visible
// control shows its new value; the headless window records what it was sent.
#include <vector>

#include <gtest/gtest.h>

#include "editing/quick_edits.h"
#include "platform/headless/headless_windows.h"
#include "tests/editing/dialog_fields.h"
#include "tests/editing/scripted_draws.h"

namespace orlo::test {
namespace {

namespace pf = platform;

struct Sent {
    uint32_t message;
    int32_t horizontalSpacing;  // as the dialog would see it while painting
};
std::vector<Sent> g_sent;
DialogFields* g_fields = nullptr;

intptr_t RecordingProcedure(pf::WindowHandle, uint32_t message, uintptr_t, intptr_t) {
    g_sent.push_back({message, g_fields ? g_fields->Slider(0).valueX : -1});
    return 0;
}

TEST(RandomSettingsPaint, SendsOnePaintAfterEveryValueIsWritten) {
    const pf::WindowHandle window =
        pf::headless::CreateTestWindow({DialogFields::kWidth, DialogFields::kHeight}, {},
                                       RecordingProcedure);
    {
        DialogFields fields(window);
        g_fields = &fields;
        g_sent.clear();
        std::vector<int32_t> script(30, 0);
        script[0] = DrawFor(2, 100, 40);
        ScriptedDraws draws(script);
        RandomSettings(fields.host);
        ASSERT_EQ(g_sent.size(), 1u);
        EXPECT_EQ(g_sent[0].message, pf::message::kPaint);
        EXPECT_EQ(g_sent[0].horizontalSpacing, 40);
        // Sent, not posted: nothing waits in the queue.
        EXPECT_TRUE(pf::headless::PeekMessages(window).empty());
        g_fields = nullptr;
    }
    pf::headless::DestroyTestWindow(window);
}

}  // namespace
}  // namespace orlo::test
