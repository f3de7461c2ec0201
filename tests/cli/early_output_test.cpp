#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "hosts/common/image_io.h"
#include "hosts/common/row_feed.h"
#include "hosts/orlo3d/pixel_compare.h"
#include "hosts/orlo3d/sample_picture.h"

namespace orlo::cli {
namespace {

constexpr int kPassRows = 32;  // how often the plug-in of these tests reports

// A plug-in's two passes as its progress shows them: one that prepares, then
// one that reports each band of rows before it writes it.
template <typename WriteRows>
void ReportTwoPasses(RowFeed& feed, int height, const WriteRows& writeRows) {
    for (int row = 0; row < height; row += kPassRows) feed.Progress(row, height);
    for (int row = 0; row < height; row += kPassRows) {
        feed.Progress(row, height);
        writeRows(row, std::min(height, row + kPassRows));
    }
}

TEST(RowFeedTest, RowsGoOutOnlyAsTheLastPassPassesThemAndSettleFindsThemUnchanged) {
    Image picture = MakeSamplePicture(300, 200, 3);
    const Image final = MakeSamplePicture(300, 200, 4);  // other pixels, as a render writes
    RowFeed feed(picture);
    std::vector<uint8_t> taken(picture.pixels.size());
    std::atomic<int> takenTo{0};
    std::thread consumer([&] {
        for (int top = 0; top < picture.height; top += 10) {
            ASSERT_TRUE(feed.Take(top, 10, 0, picture.width, taken.data() + size_t(top) * picture.RowBytes(),
                                  picture.RowBytes()));
            takenTo = top + 10;
        }
    });
    ReportTwoPasses(feed, picture.height, [&](int first, int end) {
        // Nothing of this band is taken before the plug-in passes it in its last pass.
        EXPECT_LE(takenTo.load(), first);
        for (int row = first; row < end; ++row) {
            for (int x = 0; x < picture.width; ++x) {
                std::memcpy(picture.Row(row) + size_t(x) * 3, final.Row(row) + size_t(x) * 4, 3);
            }
        }
    });
    EXPECT_TRUE(feed.Settle());
    consumer.join();
    EXPECT_EQ(taken, picture.pixels);
}

TEST(RowFeedTest, ARowChangedAfterItWasTakenFailsTheSettlement) {
    Image picture = MakeSamplePicture(64, 128, 3);
    RowFeed feed(picture);
    feed.Progress(96, 128);
    feed.Progress(0, 128);   // a second pass
    feed.Progress(64, 128);  // rows 0 .. 63 thought final
    std::vector<uint8_t> row(picture.RowBytes() * 16);
    ASSERT_TRUE(feed.Take(16, 16, 0, 64, row.data(), picture.RowBytes()));
    picture.Row(20)[5] ^= 1;  // one sample, one bit
    EXPECT_FALSE(feed.Settle());
}

TEST(RowFeedTest, TakesWaitForTheirRowsAndEndWhenAbandoned) {
    Image picture = MakeSamplePicture(64, 64, 3);
    RowFeed feed(picture);
    std::vector<uint8_t> rows(picture.pixels.size());
    // Part of a row, and rows of a render that has crossed the picture once,
    // wait for the plug-in to return; an abandoned feed ends the wait.
    std::thread part([&] { EXPECT_FALSE(feed.Take(0, 4, 8, 16, rows.data(), picture.RowBytes())); });
    std::thread whole([&] { EXPECT_FALSE(feed.Take(0, 4, 0, 64, rows.data(), picture.RowBytes())); });
    feed.Progress(0, 64);
    feed.Progress(63, 64);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    feed.Abandon();
    part.join();
    whole.join();
}

class EarlyWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orlo3d-early-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) files.push_back(entry.path());
        return files;
    }
    std::filesystem::path folder_;
};

// A photo's size; the render is a copy of another picture, band by band.
TEST_F(EarlyWriteTest, TheFileWrittenAsRowsFinishHoldsTheFinalPixels) {
    for (const char* format : {"png", "jpg"}) {
        Image picture = MakeSamplePicture(4032, 3024, 3);
        const Image final = MakeSamplePicture(4032, 3024, 4);
        const OutputPlan plan = PlanOutput((folder_ / (std::string("early.") + format)).string(), {}, "");
        RowFeed feed(picture);
        const std::unique_ptr<EarlyWrite> write = EarlyWrite::Begin(plan, feed, picture, nullptr);
        if (!write) GTEST_SKIP() << "no early write here (the backend encodes in one piece, or one processor)";
        ReportTwoPasses(feed, picture.height, [&](int first, int end) {
            for (int row = first; row < end; ++row) {
                for (int x = 0; x < picture.width; ++x) {
                    std::memcpy(picture.Row(row) + size_t(x) * 3, final.Row(row) + size_t(x) * 4, 3);
                }
            }
        });
        ASSERT_TRUE(write->Complete({}));
        const auto usual = folder_ / (std::string("usual.") + format);
        WritePicture(PlanOutput(usual.string(), {}, ""), picture, nullptr);
        std::ifstream a(plan.target, std::ios::binary), b(usual, std::ios::binary);
        const std::string early{std::istreambuf_iterator<char>(a), {}}, written{std::istreambuf_iterator<char>(b), {}};
        EXPECT_TRUE(early == written) << format << ": the file differs from the one written after the render";
    }
    EXPECT_EQ(Files().size(), 4u);  // no temporary file left
}

TEST_F(EarlyWriteTest, RowsChangedAfterTheyWentOutOrAFailedRenderLeaveTheOldFile) {
    const auto target = folder_ / "out.png";
    std::ofstream(target) << "the user's file";
    for (const bool changed : {true, false}) {
        Image picture = MakeSamplePicture(640, 480, 3);
        const OutputPlan plan = PlanOutput(target.string(), {}, "");
        RowFeed feed(picture);
        std::unique_ptr<EarlyWrite> write = EarlyWrite::Begin(plan, feed, picture, nullptr);
        if (!write) GTEST_SKIP() << "no early write here (the backend encodes in one piece, or one processor)";
        ReportTwoPasses(feed, picture.height, [](int, int) {});
        if (changed) {
            // The plug-in went back over rows it had passed and the encoder had
            // taken: nothing is written.
            while (feed.PercentTaken() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            picture.Row(3)[0] ^= 0xFF;
            EXPECT_FALSE(write->Complete({}));
        }
        write.reset();  // without Complete: the render failed, the encoder stops
        ASSERT_EQ(Files(), std::vector<std::filesystem::path>{target});
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's file");
    }
}

}  // namespace
}  // namespace orlo::cli
