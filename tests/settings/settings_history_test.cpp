// The undo history's arithmetic: where each new state lands, how far undo
// and redo may go, and what a full history keeps.
#include <gtest/gtest.h>

#include <vector>

#include "settings/settings_history.h"

namespace orlo::test {
namespace {

// A state told apart by the number it carries in its first settings bytes.
SettingsBytes State(int32_t number) {
    SettingsBytes state{};
    state[kComparedFrom] = uint8_t(number);
    state[kComparedFrom + 1] = uint8_t(number >> 8);
    return state;
}
int32_t Number(const SettingsBytes& state) { return state[kComparedFrom] | (state[kComparedFrom + 1] << 8); }

class SettingsHistoryTest : public ::testing::Test {
protected:
    void AppendStates(int32_t from, int32_t to) {
        for (int32_t n = from; n <= to; ++n) history.Append(State(n));
    }
    void ExpectAt(int32_t index, int32_t top) const {
        EXPECT_EQ(history.historyIndex, index);
        EXPECT_EQ(history.historyTop, top);
    }
    SettingsHistory history;
};

TEST_F(SettingsHistoryTest, EmptyHistoryGivesNothingToLoad) {
    EXPECT_EQ(history.StepBack(), nullptr);
    EXPECT_EQ(history.StepForward(), nullptr);
    EXPECT_EQ(history.StepForward(), nullptr);
    ExpectAt(0, 0);
}

TEST_F(SettingsHistoryTest, FullHistoryGoesOnAtRecordFiftyAndKeepsTheOldestStates) {
    AppendStates(1, 199);
    ExpectAt(199, 199);
    EXPECT_EQ(Number(history.records[199]), 199);

    history.Append(State(200));
    ExpectAt(50, 50);
    EXPECT_EQ(Number(history.records[50]), 200);
    ASSERT_NE(history.StepForward(), nullptr);
    ExpectAt(50, 50);

    std::vector<int32_t> walked;
    for (int i = 0; i < 52; ++i) walked.push_back(Number(*history.StepBack()));
    std::vector<int32_t> expected;
    for (int32_t n = 49; n >= 1; --n) expected.push_back(n);
    expected.insert(expected.end(), {1, 1, 1});  // undo at record 1 stays there
    EXPECT_EQ(walked, expected);
    ExpectAt(1, 50);
}

TEST_F(SettingsHistoryTest, UndoAndRedoStayWithinTheRecordedLine) {
    AppendStates(1, 5);
    const struct {
        bool back;
        int32_t index;
    } steps[] = {{true, 4}, {true, 3}, {true, 2}, {false, 3}, {false, 4}, {false, 5}, {false, 5}, {true, 4}};
    for (const auto& step : steps) {
        const SettingsBytes* loaded = step.back ? history.StepBack() : history.StepForward();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(Number(*loaded), step.index);
        ExpectAt(step.index, 5);
    }
}

TEST_F(SettingsHistoryTest, NewStateAfterUndoDropsTheUndoneOnes) {
    AppendStates(1, 3);
    history.StepBack();
    ExpectAt(2, 3);
    history.Append(State(30));
    ExpectAt(3, 3);
    EXPECT_EQ(Number(history.records[3]), 30);
    EXPECT_EQ(Number(*history.StepForward()), 30);
    EXPECT_EQ(Number(*history.StepBack()), 2);
}

TEST_F(SettingsHistoryTest, SuppressedAppendRecordsNothingAndClearsTheFlag) {
    AppendStates(1, 2);
    history.SkipNextRecord();
    history.Append(State(3));
    EXPECT_FALSE(history.SkipsNextRecord());
    ExpectAt(2, 2);
    EXPECT_EQ(Number(history.records[3]), 0);
    history.Append(State(4));
    ExpectAt(3, 3);
    EXPECT_EQ(Number(history.records[3]), 4);
}

TEST_F(SettingsHistoryTest, OutOfRangePositionsComeBackInsideTheRecords) {
    const struct {
        int32_t index, top;
        int32_t afterAppend;
    } cases[] = {{-7, 0, 1}, {250, 250, 50}, {199, 199, 50}};
    for (const auto& c : cases) {
        history.historyIndex = c.index;
        history.historyTop = c.top;
        history.Append(State(9));
        ExpectAt(c.afterAppend, c.afterAppend);
    }
    history.historyIndex = 300;
    history.historyTop = 400;
    EXPECT_EQ(history.StepBack(), &history.records[199]);
}

}  // namespace
}  // namespace orlo::test
