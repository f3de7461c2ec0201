// The gallery: every scene of controls with a heading and its states'
// labels on one sheet of the textured background, written as
// gallery/controls.png into the build folder, so that the look can be judged
// and the two builds' pictures laid side by side; the same sheet drawn at
// 200 %, as on a monitor of that scale, as gallery/controls-200.png. On Windows, run under Xvfb
// with Wine's X11 driver (ORLO_GALLERY_WINDOW=1), the sheet is also painted
// into a real window, copied back from the window's DC and written as
// gallery/controls-window.png; it must match the memory rendering exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/groove.h"
#include "platform/windows.h"
#include "tests/controls/backends_scenes.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/gallery_picture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

constexpr int32_t kSheetWidth = 840;
constexpr int32_t kMargin = 12;
constexpr int32_t kTitleHeight = 26;
constexpr int32_t kHeadingHeight = 19;  // the heading, its groove and a gap
constexpr int32_t kGap = 14;

#ifdef _WIN32
constexpr const char* kTitle = "Control toolkit: GDI";
#else
constexpr const char* kTitle = "Control toolkit: headless surfaces";
#endif

const std::string kGalleryDir = ORLO_GALLERY_DIR;

// Scenes flow left to right in rows, each under its heading.
struct Sheet {
    pf::Size size;
    std::vector<pf::Point> origins;  // of each scene, below its heading
};

Sheet LayOut(const std::vector<Scene>& scenes) {
    Sheet sheet;
    int32_t x = kMargin, rowTop = kMargin + kTitleHeight, rowHeight = 0;
    for (const Scene& scene : scenes) {
        if (x > kMargin && x + scene.size.width > kSheetWidth - kMargin) {
            x = kMargin;
            rowTop += rowHeight + kGap;
            rowHeight = 0;
        }
        sheet.origins.push_back({x, rowTop + kHeadingHeight});
        x += scene.size.width + kGap;
        rowHeight = std::max(rowHeight, kHeadingHeight + scene.size.height);
    }
    sheet.size = {kSheetWidth, rowTop + rowHeight + kMargin};
    return sheet;
}

// The sheet's places are 100 % units; the stage's scale takes them to pixels.
void PaintSheet(SceneStage& stage, const Sheet& sheet) {
    const std::vector<Scene>& scenes = Scenes();
    pf::DrawText(stage.screen, stage.S(kMargin), stage.S(kMargin), kTitle);
    for (size_t i = 0; i < scenes.size(); ++i) {
        const Scene& scene = scenes[i];
        const pf::Point o = sheet.origins[i];
        pf::DrawText(stage.screen, stage.S(o.x), stage.S(o.y - kHeadingHeight), scene.name);
        DrawGroove(stage.screen, stage.S(o.x), stage.S(o.y - 4), stage.S(o.x + scene.size.width),
                   stage.S(o.y - 4), stage.S(1));
        scene.paint(stage, o);
        for (const SceneLabel& label : scene.labels)
            pf::DrawText(stage.screen, stage.S(o.x + label.x), stage.S(o.y + label.y), label.text);
    }
}

std::vector<pf::Color> PaintInMemory(const Sheet& sheet, pf::DisplayScale scale = pf::DisplayScale()) {
    const pf::Size size = scale.Scaled(sheet.size);
    Canvas screen(size.width, size.height);
    SceneStage stage(screen.dc, screen.width, screen.height, scale);
    PaintSheet(stage, sheet);
    return ReadPixels(screen.dc, screen.width, screen.height);
}

TEST(Gallery, WritesEveryControlInItsStatesAsAPicture) {
    const Sheet sheet = LayOut(Scenes());
    // Nothing of the sheet may fall off its right edge.
    for (size_t i = 0; i < Scenes().size(); ++i)
        EXPECT_LE(sheet.origins[i].x + Scenes()[i].size.width, kSheetWidth - kMargin) << Scenes()[i].name;
    const std::vector<pf::Color> pixels = PaintInMemory(sheet);
    const std::string path = kGalleryDir + "/controls.png";
    ASSERT_TRUE(WritePng(path, sheet.size.width, sheet.size.height, pixels)) << path;
    std::printf("gallery: %s (%d x %d)\n", path.c_str(), sheet.size.width, sheet.size.height);
}

TEST(Gallery, WritesTheSameSheetAt200Percent) {
    const Sheet sheet = LayOut(Scenes());
    const pf::DisplayScale twice(192);
    const pf::Size size = twice.Scaled(sheet.size);
    const std::vector<pf::Color> pixels = PaintInMemory(sheet, twice);
    ASSERT_EQ(pixels.size(), size_t(size.width) * size_t(size.height));
    const std::string path = kGalleryDir + "/controls-200.png";
    ASSERT_TRUE(WritePng(path, size.width, size.height, pixels)) << path;
    std::printf("gallery: %s (%d x %d)\n", path.c_str(), size.width, size.height);
}

// --- The same sheet in a real window -----------------------------------------

#ifdef _WIN32
struct WindowRun {
    Sheet sheet;
    std::vector<pf::Color> captured;
    pf::Size client;
};
WindowRun* g_run = nullptr;

intptr_t GalleryWindowProcedure(pf::WindowHandle window, uint32_t message, uintptr_t,
                                intptr_t) {
    // The pop-up's frame takes 3 pixels on every side.
    constexpr int32_t kFrame = 3;
    const pf::Size size = g_run->sheet.size;
    if (message == pf::message::kInitDialog) {
        pf::PlaceWindow(window, 8, 8, size.width + 2 * kFrame, size.height + 2 * kFrame);
        return 1;
    }
    if (message != pf::message::kPaint) return 0;
    // As the dialog paints: validate through the paint session, draw through
    // the window's own DC.
    pf::PaintSession paint = pf::BeginWindowPaint(window);
    pf::DeviceContext dc = pf::GetWindowContext(window);
    {
        SceneStage stage(dc, size.width, size.height);
        PaintSheet(stage, g_run->sheet);
    }
    pf::ReleaseWindowContext(window, dc);
    pf::EndWindowPaint(window, paint);

    // What the window shows, copied from its DC into a memory bitmap.
    g_run->client = pf::ClientSize(window);
    Canvas copy(size.width, size.height);
    pf::DeviceContext shown = pf::GetWindowContext(window);
    pf::CopyBlock(copy.dc, 0, 0, size.width, size.height, shown, 0, 0);
    pf::ReleaseWindowContext(window, shown);
    g_run->captured = ReadPixels(copy.dc, copy.width, copy.height);
    pf::EndPopup(window, 1);
    return 1;
}
#endif

TEST(Gallery, ARealWindowShowsWhatTheMemoryRenderingShows) {
#ifndef _WIN32
    GTEST_SKIP() << "the headless build has no real windows";
#else
    const char* wanted = std::getenv("ORLO_GALLERY_WINDOW");
    if (wanted == nullptr || std::string(wanted) != "1")
        GTEST_SKIP() << "needs a display: run with ORLO_GALLERY_WINDOW=1 under Xvfb";
    WindowRun run;
    run.sheet = LayOut(Scenes());
    g_run = &run;
    const intptr_t result = pf::RunModalPopup(nullptr, 0, GalleryWindowProcedure, 0);
    g_run = nullptr;
    ASSERT_EQ(result, 1) << "the window could not be made or was never painted";
    ASSERT_GE(run.client.width, run.sheet.size.width);
    ASSERT_GE(run.client.height, run.sheet.size.height);
    const std::string path = kGalleryDir + "/controls-window.png";
    ASSERT_TRUE(WritePng(path, run.sheet.size.width, run.sheet.size.height, run.captured)) << path;
    std::printf("gallery from a window: %s\n", path.c_str());

    const std::vector<pf::Color> memory = PaintInMemory(run.sheet);
    ASSERT_EQ(run.captured.size(), memory.size());
    size_t differing = 0, first = memory.size();
    for (size_t i = 0; i < memory.size(); ++i) {
        if (run.captured[i] == memory[i]) continue;
        if (differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at " << first % size_t(run.sheet.size.width) << ", "
                             << first / size_t(run.sheet.size.width);
#endif
}

}  // namespace
}  // namespace orlo::test
