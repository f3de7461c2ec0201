// Renders whose rows are mapped on several threads: the same pixels and the
// same host calls, in the same order and number, as on one thread; a cancel
// or a restart leaves what the one-thread render leaves at that call.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/final_render.h"
#include "engine/preview_render.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::Picture;

constexpr uint8_t kUntouched = 0xEE;
const int32_t kThreadCounts[] = {2, 3, 4, 7, 16};

// Every host call of a render, in order, with the pixels dest held when the
// answer that stopped the render was given.
struct HostLog {
    std::vector<int32_t> calls;  // -1 abort question, -2 poll, else progress done / step total
    int stopAt = 0;              // the question or poll that answers "stop" (from 1); 0: never
    int asked = 0;
    const Picture* picture = nullptr;
    std::vector<uint8_t> destAtStop;

    bool Ask(int32_t kind) {
        calls.push_back(kind);
        const bool stop = ++asked == stopAt;
        if (stop) destAtStop = picture->dest;
        return stop;
    }
    static bool Abort(void* user) { return static_cast<HostLog*>(user)->Ask(-1); }
    static void Progress(void* user, int32_t done, int32_t) { static_cast<HostLog*>(user)->calls.push_back(done); }
    static bool Poll(void* user) { return static_cast<HostLog*>(user)->Ask(-2); }
    static void Step(void* user, int32_t total) { static_cast<HostLog*>(user)->calls.push_back(total); }
};

struct Outcome {
    int32_t result;
    std::vector<int32_t> calls;
    std::vector<uint8_t> dest;
    bool operator==(const Outcome&) const = default;
};

enum class Mode { Final, Preview };

struct Case {
    int32_t width, height, planes;
    bool mask;
    float scale;
};

Outcome Render(const Params& params, const Case& c, Mode mode, int32_t threads, int stopAt = 0,
               RowWorkers* shared = nullptr) {
    Picture picture(c.width, c.height, c.planes, 3);
    picture.FillGradient();
    if (c.mask) {
        picture.FillMask(0);
        for (size_t i = 0; i < picture.mask.size(); ++i) picture.mask[i] = static_cast<uint8_t>(i * 29);
    }
    std::fill(picture.dest.begin(), picture.dest.end(), kUntouched);
    HostLog log;
    log.stopAt = stopAt;
    log.picture = &picture;
    Outcome out{};
    if (mode == Mode::Final) {
        out.result = RenderFinal(params, picture.Buffers(), c.scale,
                                 FinalRenderHost{&HostLog::Abort, &HostLog::Progress, &log, threads, SimdPath::Best, shared});
    } else {
        out.result = static_cast<int32_t>(
            RenderPreview(params, picture.Buffers(), PreviewRenderHost{&HostLog::Step, &HostLog::Poll, &log, threads, SimdPath::Best, shared}));
    }
    out.calls = log.calls;
    // What the host could see when it said stop, else the finished picture.
    const bool stopped = stopAt > 0 && log.asked >= stopAt;
    out.dest = stopped ? log.destAtStop : picture.dest;
    // A stopped render writes nothing after the stop.
    if (stopped) {
        EXPECT_EQ(picture.dest, log.destAtStop);
    }
    return out;
}

TEST(ThreadedRender, AnyThreadCountGivesTheOneThreadPixelsAndCalls) {
    const Case cases[] = {
        {1, 1, 3, false, 1.0f},     // a single pixel
        {5, 3, 4, true, 1.0f},      // fewer rows than threads
        {1, 97, 3, true, 2.0f},     // one pixel wide, rows not a multiple of 16 or 32
        {17, 33, 4, false, 1.0f},   // one checkpoint row and one more
        {300, 70, 3, true, 3.0f},   // two units per row
        {600, 64, 4, true, 1.5f},   // rows ending on a checkpoint row
        {2100, 40, 3, false, 1.0f}, // three of the final render's wider units per row, the last short
    };
    // The golden renders cover every count with rotation and perspective.
    const auto presets = BuiltInPresets();
    for (const Case& c : cases) {
        for (const auto& preset : presets) {
            for (Mode mode : {Mode::Final, Mode::Preview}) {
                const Outcome serial = Render(preset.params, c, mode, 1);
                for (int32_t threads : {3, 16}) {
                    ASSERT_TRUE(Render(preset.params, c, mode, threads) == serial)
                        << c.width << "x" << c.height << "x" << c.planes << (c.mask ? " mask " : " ") << preset.name
                        << (mode == Mode::Final ? " final" : " preview") << ", " << threads << " threads";
                }
            }
        }
    }
}

// The renderer keeps one set of workers for all the renders of an invocation.
TEST(ThreadedRender, WorkersKeptAcrossRendersGiveTheOneThreadPixelsAndCalls) {
    RowWorkers shared(6);
    const Case cases[] = {{3, 2, 3, false, 1.0f}, {300, 70, 4, true, 2.0f}, {41, 64, 3, true, 1.0f}};
    for (const auto& preset : BuiltInPresets()) {
        for (const Case& c : cases) {
            for (Mode mode : {Mode::Final, Mode::Preview}) {
                const Outcome serial = Render(preset.params, c, mode, 1);
                ASSERT_TRUE(Render(preset.params, c, mode, 1, 0, &shared) == serial) << preset.name;
                ASSERT_TRUE(Render(preset.params, c, mode, 1, mode == Mode::Final ? 9 : 6, &shared) ==
                            Render(preset.params, c, mode, 1, mode == Mode::Final ? 9 : 6))
                    << preset.name << " stopped";
            }
        }
    }
}

TEST(ThreadedRender, ACancelLeavesWhatTheOneThreadRenderLeaves) {
    // 7 x 100: checkpoint rows 31, 63 and 95. Questions 1 to 3 come in the
    // preparation sweep, then one before each pixel of those rows.
    const Case c{7, 100, 3, true, 1.0f};
    struct Stop {
        int question;
        size_t calls;  // abort questions and progress reports up to the stop
        int32_t rowsMapped, pixelsOfNextRow;
    };
    const Stop stops[] = {
        {2, 3, 0, 0},      // in the preparation
        {4, 7, 31, 0},     // before the first pixel of the first checkpoint row
        {14, 27, 63, 3},   // in the middle one
        {24, 47, 95, 6},   // before the last pixel of the last one
    };
    const Params params = BuiltInPresets()[1].params;
    const Outcome finished = Render(params, c, Mode::Final, 1);
    for (const Stop& stop : stops) {
        const Outcome serial = Render(params, c, Mode::Final, 1, stop.question);
        EXPECT_EQ(serial.result, kRenderCanceled);
        EXPECT_EQ(serial.calls.size(), stop.calls) << stop.question;
        EXPECT_EQ(serial.calls.back(), -1) << stop.question;
        // Rows before the stop are the finished render's, the rest untouched.
        const Picture layout(c.width, c.height, c.planes, 3);
        const size_t mapped = static_cast<size_t>(stop.rowsMapped) * layout.rowBytes + stop.pixelsOfNextRow * 3;
        for (size_t i = 0; i < serial.dest.size(); ++i) {
            ASSERT_EQ(serial.dest[i], i < mapped && i % layout.rowBytes < 21 ? finished.dest[i] : kUntouched)
                << stop.question << ", byte " << i;
        }
        for (int32_t threads : kThreadCounts) {
            EXPECT_TRUE(Render(params, c, Mode::Final, threads, stop.question) == serial)
                << stop.question << ", " << threads << " threads";
        }
    }
}

// The workers map up to a few checkpoints ahead, into rows of their own
// that are reused along the picture: a cancel late in a tall picture, and in
// the middle of a checkpoint row, leaves what the serial render leaves.
TEST(ThreadedRender, ACancelFarDownATallPictureLeavesWhatTheOneThreadRenderLeaves) {
    // 9 pixels wide: questions 1 to C in the preparation sweep for C
    // checkpoint rows, then 9 before the pixels of each. 400 rows have 12
    // checkpoint rows (31 .. 383); 1000 rows 31, so that the workers' rows
    // are reused several times over before the cancel.
    struct Tall {
        int32_t height, checkpoints;
        std::vector<int> stops;  // checkpoint row (from 0), then the pixel asked about (1 .. 9)
    };
    const Tall talls[] = {{400, 12, {7, 4, 11, 9, 5, 1}}, {1000, 31, {30, 9, 22, 5, 13, 1}}};
    const Params params = BuiltInPresets()[3].params;
    for (const Tall& tall : talls) {
        const Case c{9, tall.height, 3, false, 1.0f};
        for (size_t i = 0; i + 1 < tall.stops.size(); i += 2) {
            const int question = tall.checkpoints + 9 * tall.stops[i] + tall.stops[i + 1];
            const Outcome serial = Render(params, c, Mode::Final, 1, question);
            ASSERT_EQ(serial.result, kRenderCanceled) << tall.height << ", " << question;
            for (int32_t threads : {2, 5, 16}) {
                EXPECT_TRUE(Render(params, c, Mode::Final, threads, question) == serial)
                    << tall.height << ", " << question << ", " << threads;
            }
        }
    }
}

TEST(ThreadedRender, ARestartLeavesWhatTheOneThreadRenderLeaves) {
    // 7 x 70: polls 1 to 4 in the preparation, 5 to 8 before rows 15, 31, 47
    // and 63 of the mapping sweep, 9 to 12 in the trailing sweep.
    const Case c{7, 70, 4, true, 1.0f};
    const Params params = BuiltInPresets()[2].params;
    for (int poll : {1, 5, 6, 8, 9, 12}) {
        const Outcome serial = Render(params, c, Mode::Preview, 1, poll);
        EXPECT_EQ(serial.result, static_cast<int32_t>(PreviewOutcome::Restarted)) << poll;
        EXPECT_EQ(std::count(serial.calls.begin(), serial.calls.end(), -2), poll);
        for (int32_t threads : kThreadCounts) {
            EXPECT_TRUE(Render(params, c, Mode::Preview, threads, poll) == serial) << poll << ", " << threads;
        }
    }
}

}  // namespace
}  // namespace orlo::engine
