// The preview's box filter: cells of the 32-bit float factor, truncated after
// each of its two passes, the host's output buffer as scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "controls/downsample.h"

namespace orlo {
namespace {

// A picture of one or more interleaved planes, with a padded row.
struct Picture {
    Picture(int32_t w, int32_t h, int32_t p) : width(w), height(h), planes(p), rowStep(w * p + 5) {
        bytes.assign(size_t(rowStep) * size_t(h), 0);
    }
    uint8_t& At(int32_t x, int32_t y, int32_t plane) {
        return bytes[size_t(y) * size_t(rowStep) + size_t(x) * size_t(planes) + size_t(plane)];
    }
    void Randomise(uint32_t seed) {
        std::mt19937 random(seed);
        for (uint8_t& b : bytes) b = uint8_t(random());
    }
    PlaneSource Plane(int32_t plane) const {
        return {bytes.data(), width, height, planes, plane, rowStep};
    }
    std::vector<uint8_t> Scratch() const { return std::vector<uint8_t>(bytes.size(), 0); }
    // A scratch laid out with this picture's own row step, as by a host whose
    // output rows are as long as its input rows.
    ScratchRows Rows(std::vector<uint8_t>& scratch) const { return {scratch, rowStep}; }

    int32_t width, height, planes, rowStep;
    std::vector<uint8_t> bytes;
};

// The reduction written as coverage: each cell sums every pixel times the
// length of its overlap with the cell, one pass after the other.
std::vector<uint8_t> ReduceLine(const std::vector<uint8_t>& line, double s) {
    const auto cells = int32_t(std::floor(double(line.size()) / s));
    std::vector<uint8_t> out(size_t(std::max(cells, 0)));
    for (int32_t k = 0; k < cells; ++k) {
        double sum = 0;
        for (size_t x = 0; x < line.size(); ++x) {
            const double overlap =
                std::min(double(x) + 1, (k + 1) * s) - std::max(double(x), k * s);
            if (overlap > 0) sum += line[x] * overlap;
        }
        out[size_t(k)] = uint8_t(sum / s);
    }
    return out;
}

std::vector<std::vector<uint8_t>> ReducePlane(Picture& picture, int32_t plane, double s) {
    std::vector<std::vector<uint8_t>> across;
    for (int32_t y = 0; y < picture.height; ++y) {
        std::vector<uint8_t> row;
        for (int32_t x = 0; x < picture.width; ++x) row.push_back(picture.At(x, y, plane));
        across.push_back(ReduceLine(row, s));
    }
    const size_t columns = across.empty() ? 0 : across[0].size();
    std::vector<std::vector<uint8_t>> reduced;  // [row][column]
    for (size_t j = 0; j < columns; ++j) {
        std::vector<uint8_t> column;
        for (const auto& row : across) column.push_back(row[j]);
        const std::vector<uint8_t> down = ReduceLine(column, s);
        reduced.resize(std::max(reduced.size(), down.size()), std::vector<uint8_t>(columns));
        for (size_t k = 0; k < down.size(); ++k) reduced[k][j] = down[k];
    }
    return reduced;
}

TEST(DownsamplePlane, ScaleTwoAveragesTwoByTwoBlocksTruncatingAfterEachPass) {
    // 1000 x 800 is what the entry gives scale 2.0: a 500 x 400 preview in a
    // 500-pixel-wide pane, three planes interleaved like the host's.
    Picture picture(1000, 800, 3);
    picture.Randomise(20261222);
    std::vector<uint8_t> scratch = picture.Scratch();
    constexpr int32_t kRowWidth = 500;
    std::vector<uint8_t> pane(size_t(3) * kRowWidth * 500, 0xEE);
    const float factor = 0.002f * 1000;
    ASSERT_EQ(ReducedLength(1000, factor), 500);
    ASSERT_EQ(ReducedLength(800, factor), 400);
    for (int32_t plane = 0; plane < 3; ++plane) {
        ASSERT_TRUE(DownsamplePlane(picture.Plane(plane), factor, picture.Rows(scratch),
                                    {pane, 500, 400, kRowWidth, 3, plane}));
    }
    for (int32_t plane = 0; plane < 3; ++plane) {
        for (int32_t k = 0; k < 400; ++k) {
            for (int32_t j = 0; j < 500; ++j) {
                const int top = (picture.At(2 * j, 2 * k, plane) + picture.At(2 * j + 1, 2 * k, plane)) / 2;
                const int bottom =
                    (picture.At(2 * j, 2 * k + 1, plane) + picture.At(2 * j + 1, 2 * k + 1, plane)) / 2;
                const uint8_t got = pane[(size_t(k) * kRowWidth + size_t(j)) * 3 + size_t(plane)];
                ASSERT_EQ(got, (top + bottom) / 2) << "plane " << plane << " cell " << j << ", " << k;
            }
        }
    }
    // The rows below the reduced picture are not the filter's business.
    EXPECT_EQ(pane[(size_t(400) * kRowWidth) * 3], 0xEE);
    EXPECT_EQ(pane.back(), 0xEE);
}

TEST(DownsamplePlane, TruncatesEachPassAndKeepsTheRowsInTheScratch) {
    // 1 2 / 2 3: the rows give 1 (from 1.5) and 2 (from 2.5), the column
    // then 1 (from 1.5); one rounding of the whole block would give 2.
    Picture picture(2, 2, 1);
    picture.At(0, 0, 0) = 1;
    picture.At(1, 0, 0) = 2;
    picture.At(0, 1, 0) = 2;
    picture.At(1, 1, 0) = 3;
    std::vector<uint8_t> scratch = picture.Scratch();
    std::vector<uint8_t> out(1, 0xEE);
    ASSERT_TRUE(DownsamplePlane(picture.Plane(0), 2.0f, picture.Rows(scratch), {out, 1, 1, 1, 1, 0}));
    EXPECT_EQ(out[0], 1);
    // The horizontal pass left row r at r times the source's row step.
    EXPECT_EQ(scratch[0], 1);
    EXPECT_EQ(scratch[size_t(picture.rowStep)], 2);
}

TEST(DownsamplePlane, ScaleOneCopiesThePlane) {
    Picture picture(300, 200, 4);
    picture.Randomise(7);
    std::vector<uint8_t> scratch = picture.Scratch();
    constexpr int32_t kRowWidth = 500;
    std::vector<uint8_t> pane(size_t(4) * kRowWidth * 500, 0);
    for (int32_t plane = 0; plane < 4; ++plane)
        ASSERT_TRUE(DownsamplePlane(picture.Plane(plane), 1.0f, picture.Rows(scratch),
                                    {pane, 300, 200, kRowWidth, 4, plane}));
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            for (int32_t plane = 0; plane < 4; ++plane)
                ASSERT_EQ(pane[(size_t(y) * kRowWidth + size_t(x)) * 4 + size_t(plane)],
                          picture.At(x, y, plane));
}

TEST(DownsamplePlane, NonIntegerFactorsSplitPixelsBetweenCells) {
    // Factors whose cell edges cut pixels; each is exact in binary, so the
    // coverage sums have one right answer.
    for (float factor : {1.5f, 2.5f, 3.75f, 6.0f}) {
        Picture picture(41, 29, 3);
        picture.Randomise(uint32_t(factor * 100));
        std::vector<uint8_t> scratch = picture.Scratch();
        const int32_t width = ReducedLength(41, factor), height = ReducedLength(29, factor);
        std::vector<uint8_t> out(size_t(width) * size_t(height) * 3, 0);
        for (int32_t plane = 0; plane < 3; ++plane)
            ASSERT_TRUE(DownsamplePlane(picture.Plane(plane), factor, picture.Rows(scratch),
                                        {out, width, height, width, 3, plane}));
        for (int32_t plane = 0; plane < 3; ++plane) {
            const auto expected = ReducePlane(picture, plane, factor);
            ASSERT_EQ(int32_t(expected.size()), height) << factor;
            for (int32_t k = 0; k < height; ++k)
                for (int32_t j = 0; j < width; ++j)
                    ASSERT_EQ(out[(size_t(k) * size_t(width) + size_t(j)) * 3 + size_t(plane)],
                              expected[size_t(k)][size_t(j)])
                        << "factor " << factor << " plane " << plane << " cell " << j << ", " << k;
        }
    }
}

TEST(DownsamplePlane, ALastIncompleteCellIsDropped) {
    // Five columns at factor 2: two cells; the fifth pixel belongs to none.
    Picture picture(5, 2, 1);
    for (int32_t y = 0; y < 2; ++y) picture.At(4, y, 0) = 255;
    std::vector<uint8_t> scratch = picture.Scratch();
    std::vector<uint8_t> out(3, 0xEE);
    ASSERT_EQ(ReducedLength(5, 2.0f), 2);
    ASSERT_TRUE(DownsamplePlane(picture.Plane(0), 2.0f, picture.Rows(scratch), {out, 2, 1, 3, 1, 0}));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0xEE);
}

TEST(DownsamplePlane, CellsBeyondWhatTheSourceGivesAreZero) {
    // A float quotient can promise one cell more than the cell edges give;
    // that cell is written as 0 rather than left as it was.
    Picture picture(4, 4, 1);
    std::fill(picture.bytes.begin(), picture.bytes.end(), 90);
    std::vector<uint8_t> scratch = picture.Scratch();
    std::vector<uint8_t> out(9, 0xEE);
    ASSERT_TRUE(DownsamplePlane(picture.Plane(0), 2.0f, picture.Rows(scratch), {out, 3, 3, 3, 1, 0}));
    EXPECT_EQ(out, (std::vector<uint8_t>{90, 90, 0, 90, 90, 0, 0, 0, 0}));
}

TEST(DownsamplePlane, ScratchRowsFollowTheirOwnStrideAndStayInsideTheirPixels) {
    // The host's output buffer may have rows shorter or longer than its input
    // rows. The pane comes out the same, and the scratch is written only
    // inside the pixels of its rows: never in their padding, never past them.
    constexpr uint8_t kUntouched = 0xC3;
    constexpr size_t kGuardBytes = 256;
    Picture picture(90, 60, 3);  // input rows of 275 bytes
    picture.Randomise(20261224);
    constexpr int32_t kRowWidth = 64;
    const auto reduce = [&](int32_t scratchRowStep, std::vector<uint8_t>& scratch) {
        scratch.assign(size_t(scratchRowStep) * size_t(picture.height) + kGuardBytes, kUntouched);
        std::vector<uint8_t> pane(size_t(3) * kRowWidth * 40, 0xEE);
        for (int32_t plane = 0; plane < 3; ++plane) {
            EXPECT_TRUE(DownsamplePlane(picture.Plane(plane), 1.5f,
                                        {std::span(scratch).first(scratch.size() - kGuardBytes), scratchRowStep},
                                        {pane, 60, 40, kRowWidth, 3, plane}));
        }
        return pane;
    };
    std::vector<uint8_t> scratch;
    const std::vector<uint8_t> reference = reduce(picture.rowStep, scratch);
    const int32_t rowPixelBytes = picture.width * picture.planes;
    for (int32_t scratchRowStep : {rowPixelBytes, rowPixelBytes + 1, rowPixelBytes + 64}) {
        SCOPED_TRACE(scratchRowStep);
        EXPECT_EQ(reduce(scratchRowStep, scratch), reference);
        for (size_t i = 0; i < scratch.size(); ++i) {
            const bool inRowPixels = i < size_t(scratchRowStep) * size_t(picture.height) &&
                                     int64_t(i % size_t(scratchRowStep)) < rowPixelBytes;
            if (!inRowPixels) {
                ASSERT_EQ(scratch[i], kUntouched) << "byte " << i;
            }
        }
    }
}

TEST(DownsamplePlane, RefusesBuffersThatDoNotHoldThePicture) {
    Picture picture(10, 10, 3);
    picture.Randomise(3);
    std::vector<uint8_t> scratch = picture.Scratch();
    std::vector<uint8_t> out(size_t(5) * 5 * 3, 0xEE);
    const std::vector<uint8_t> untouched = out;
    const PlaneDestination fits{out, 5, 5, 5, 3, 0};

    std::vector<uint8_t> shortScratch(scratch.size() - size_t(picture.rowStep));
    EXPECT_FALSE(DownsamplePlane(picture.Plane(0), 2.0f, picture.Rows(shortScratch), fits));
    EXPECT_FALSE(DownsamplePlane(picture.Plane(0), 2.0f, picture.Rows(scratch), {std::span(out).first(70), 5, 5, 5, 3, 0}));
    EXPECT_FALSE(DownsamplePlane(picture.Plane(0), 2.0f, picture.Rows(scratch), {out, 6, 5, 5, 3, 0}));  // wider than a row
    PlaneSource overlapping = picture.Plane(0);
    overlapping.rowStep = 10;  // shorter than a row of three planes
    EXPECT_FALSE(DownsamplePlane(overlapping, 2.0f, picture.Rows(scratch), fits));
    PlaneSource none = picture.Plane(0);
    none.pixels = nullptr;
    EXPECT_FALSE(DownsamplePlane(none, 2.0f, picture.Rows(scratch), fits));
    EXPECT_EQ(out, untouched);
}

TEST(ReductionFactor, NeverEnlargesAndSurvivesOddScales) {
    struct Case {
        float scale;
        int32_t reducedOf1000;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{6.0f, 166}, Case{0.5f, 1000},
                   Case{0.0f, 1000}, Case{-3.0f, 1000}, Case{nan, 1000}, Case{inf, 0}}) {
        EXPECT_EQ(ReducedLength(1000, c.scale), c.reducedOf1000) << c.scale;
    }
    EXPECT_EQ(ReducedLength(-5, 2.0f), 0);

    // A factor that is not a number reduces nothing: the plane is copied.
    Picture picture(3, 2, 1);
    picture.Randomise(11);
    std::vector<uint8_t> scratch = picture.Scratch();
    std::vector<uint8_t> out(6, 0);
    ASSERT_TRUE(DownsamplePlane(picture.Plane(0), nan, picture.Rows(scratch), {out, 3, 2, 3, 1, 0}));
    EXPECT_EQ(out[4], picture.At(1, 1, 0));
    // An infinite one completes no cell at all.
    ASSERT_TRUE(DownsamplePlane(picture.Plane(0), inf, picture.Rows(scratch), {out, 3, 2, 3, 1, 0}));
    EXPECT_EQ(out, std::vector<uint8_t>(6, 0));
}

}  // namespace
}  // namespace orlo
