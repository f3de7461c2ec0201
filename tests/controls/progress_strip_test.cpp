// The progress strip draws its cells one by one from the left and erases
// them all at once.
#include <vector>

#include <gtest/gtest.h>

#include "controls/skin_bitmap.h"
#include "controls/progress_strip.h"
#include "tests/controls/control_fixture.h"

namespace orlo::test {
namespace {

namespace pf = platform;

class ProgressStripTest : public ControlFixture {
protected:
    // The cell index drawn at each step, -1 for a step that drew nothing.
    std::vector<int32_t> Steps(ProgressStrip& strip, int32_t total, int count) {
        std::vector<int32_t> drawn;
        for (int i = 0; i < count; ++i) {
            const int32_t before = strip.lastCell;
            strip.Step(total);
            drawn.push_back(strip.lastCell != before ? strip.lastCell : -1);
        }
        return drawn;
    }
    const pf::Rect place{10, 17, 130, 17};
};

TEST_F(ProgressStripTest, TenCellsOfTheCellSkinWidth) {
    ProgressStrip strip(&host, place, 130);
    ASSERT_NE(strip.cell, nullptr);
    EXPECT_EQ(strip.cell->width, 12);
    EXPECT_EQ(strip.cells, 10);
    EXPECT_EQ(strip.bottom, 17 + strip.cell->height);
}

TEST_F(ProgressStripTest, ATotalAboveTheCellsDrawsEveryOtherStep) {
    ProgressStrip strip(&host, place, 130);
    EXPECT_EQ(Steps(strip, 20, 6), (std::vector<int32_t>{0, -1, 1, -1, 2, -1}));
}

TEST_F(ProgressStripTest, ASmallTotalCountsAsTheCellsAndTheLastCellStays) {
    ProgressStrip strip(&host, place, 130);
    EXPECT_EQ(Steps(strip, 5, 12),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1}));
    EXPECT_EQ(strip.counter, 9);
}

TEST_F(ProgressStripTest, EraseRestoresTheBackgroundAndStartsOver) {
    ProgressStrip strip(&host, place, 130);
    Steps(strip, 10, 10);
    strip.Step(-1);
    EXPECT_EQ(strip.counter, 0);
    EXPECT_EQ(strip.lastCell, -1);
    EXPECT_TRUE(AllPixels(screen, {strip.left, strip.top, strip.right, strip.bottom}, BackgroundAt));
    strip.Step(-7);  // neither a step nor an erase
    EXPECT_EQ(strip.lastCell, -1);
}

}  // namespace
}  // namespace orlo::test
