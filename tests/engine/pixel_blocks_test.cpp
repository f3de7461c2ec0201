// The vector block kernels against the scalar steps, pixel for pixel, on
// every path this processor runs: channels over the byte range and beyond it
// (shading pushes them there), greys, the factors' and amounts' whole ranges,
// opaque and transparent colours, the background, 3 and 4 planes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/geometry.h"
#include "engine/pixel_steps.h"
#include "engine/saturation.h"
#include "engine/simd/pixel_blocks.h"
#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

struct Pixel {
    int32_t r, g, b, a, light, side, amount, coverage;
};

std::vector<Pixel> TestPixels(std::mt19937& rng) {
    std::vector<Pixel> pixels;
    const int32_t weights[] = {-16 * kWeightOne, -5000, -1, 0, 1, 2048, kWeightOne, 4097, 9999, 16 * kWeightOne};
    const int32_t coverages[] = {0, 1, 128, 254, 255};
    for (int32_t light : weights) {
        for (int32_t side : weights) {
            for (int32_t coverage : coverages) {
                pixels.push_back({255, 0, 17, 200, light, side, 100, coverage});
                pixels.push_back({3, 250, 251, 0, light, side, kSaturationAmountMin, coverage});
                pixels.push_back({128, 128, 128, 255, light, side, kSaturationAmountMax, coverage});
            }
        }
    }
    std::uniform_int_distribution<int32_t> byte(0, 255), weight(-16 * kWeightOne, 16 * kWeightOne),
        nearOne(2000, 6000), amount(kSaturationAmountMin, kSaturationAmountMax), small(-100, 300), coverage(0, 255);
    for (int i = 0; i < 60000; ++i) {
        const bool wide = i % 5 == 0;
        pixels.push_back({byte(rng), byte(rng), byte(rng), byte(rng), wide ? weight(rng) : nearOne(rng),
                          wide ? weight(rng) : nearOne(rng), i % 2 ? amount(rng) : small(rng),
                          i % 3 ? 255 : coverage(rng)});
    }
    return pixels;
}

std::vector<int32_t> RunBlocks(const BlockKernels& kernels, const BlockColours& colours,
                               const std::vector<Pixel>& pixels) {
    std::vector<int32_t> out;
    for (size_t start = 0; start < pixels.size(); start += kPixelBlock) {
        PixelBlock block{};
        const int32_t n = static_cast<int32_t>(std::min<size_t>(kPixelBlock, pixels.size() - start));
        for (int32_t i = 0; i < n; ++i) {
            const Pixel& p = pixels[start + i];
            block.r[i] = p.r, block.g[i] = p.g, block.b[i] = p.b, block.a[i] = p.a;
            block.light[i] = p.light, block.side[i] = p.side, block.amount[i] = p.amount;
            block.coverage[i] = p.coverage;
        }
        const int32_t padded = PaddedCount(n);
        kernels.shade(block, colours, padded);
        for (uint32_t left = kernels.saturate(block, padded); left != 0; left &= left - 1) {
            const int i = __builtin_ctz(left);
            AdjustSaturation(block.r[i], block.g[i], block.b[i], block.amount[i]);
        }
        kernels.composite(block, colours, padded);
        for (int32_t i = 0; i < n; ++i) {
            out.insert(out.end(), {block.r[i], block.g[i], block.b[i], colours.planes == 4 ? block.a[i] : 0});
        }
    }
    return out;
}

TEST(PixelBlocks, EveryPathGivesTheBytesOfTheScalarSteps) {
    std::mt19937 rng(20261224);
    const std::vector<Pixel> pixels = TestPixels(rng);
    const BlockColours colourSets[] = {
        {{0, 0, 0}, 1, {255, 255, 255}, 1, {10, 20, 30, 255}, 3},
        {{90, 10, 200}, 0, {3, 140, 77}, 1, {255, 0, 128, 40}, 4},
        {{250, 250, 1}, 1, {0, 0, 0}, 0, {0, 0, 0, 0}, 4},
        {{1, 2, 3}, 0, {4, 5, 6}, 0, {200, 100, 50, 255}, 3},
    };
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (const BlockColours& colours : colourSets) {
        // The scalar steps as FinishPixel takes them, one pixel at a time.
        std::vector<int32_t> want;
        for (const Pixel& p : pixels) {
            if (p.coverage == 0) {
                const int32_t* bg = colours.background;
                want.insert(want.end(), {bg[0], bg[1], bg[2], colours.planes == 4 ? bg[3] : 0});
                continue;
            }
            ShadedColour c = colours.planes == 4 ? ShadeColour<4>(colours, p.light, p.side, {p.r, p.g, p.b, p.a})
                                                 : ShadeColour<3>(colours, p.light, p.side, {p.r, p.g, p.b, p.a});
            AdjustSaturation(c.r, c.g, c.b, p.amount);
            const ShadedColour bytes = colours.planes == 4 ? CompositeColour<4>(colours, c, p.coverage)
                                                           : CompositeColour<3>(colours, c, p.coverage);
            want.insert(want.end(), {bytes.r, bytes.g, bytes.b, bytes.a});
        }
        for (int32_t p = 0; p < count; ++p) {
            const std::vector<int32_t> got = RunBlocks(BlockKernelsFor(paths[p]), colours, pixels);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                const Pixel& in = pixels[i / 4];
                ASSERT_EQ(got[i], want[i]) << "path " << static_cast<int>(paths[p]) << ", channel " << i % 4
                                           << " of (" << in.r << ", " << in.g << ", " << in.b << ", " << in.a
                                           << ") light " << in.light << " side " << in.side << " amount "
                                           << in.amount << " coverage " << in.coverage;
            }
        }
    }
}

// The segment shading of pattern points: strips from the built-in presets and
// from settings at their fields' extremes, points on and next to the segment
// edges of many blocks, far away, and not finite; with and without
// deformation and saturation.
struct PointCase {
    float px, py;
};

std::vector<PointCase> TestPoints(const StripRecord& s, std::mt19937& rng) {
    std::vector<PointCase> points;
    const float a = s.spacingY, b = s.spacingX;
    for (int32_t row = -3; row <= 3; ++row) {
        for (int32_t column = -3; column <= 3; ++column) {
            for (float fy : {0.0f, 0.25f, 0.5f, 0.75f}) {
                for (float fx : {0.0f, 0.5f}) {
                    const float py = (static_cast<float>(row) + fy) * a, px = (static_cast<float>(column) + fx) * b;
                    points.push_back({px, py});
                    points.push_back({std::nextafter(px, -1e30f), std::nextafter(py, 1e30f)});
                }
            }
        }
    }
    std::uniform_real_distribution<float> near(-600.0f, 6600.0f);
    for (int i = 0; i < 3000; ++i) points.push_back({near(rng), near(rng)});
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (float v : {1e9f, -1e9f, 3.4e38f, -3.4e38f, inf, -inf, nan}) {
        points.push_back({v, 10.0f});
        points.push_back({10.0f, v});
        points.push_back({v, v});
    }
    return points;
}

TEST(PixelBlocks, EveryPathShadesPatternPointsAsTheScalarStep) {
    std::mt19937 rng(1512);
    std::vector<Params> settings;
    for (const auto& preset : testing::BuiltInPresets()) settings.push_back(preset.params);
    for (int k = 0; k < 40; ++k) {
        Params p{};
        for (int i = 0; i < kFieldCount; ++i) {
            const uint32_t max = (1u << kSettingsFields[i].width) - 1u;
            const uint32_t pick = rng() % 4;
            p[i] = static_cast<int32_t>(pick == 0 ? 0u : (pick == 1 ? max : rng() & max));
        }
        settings.push_back(p);
    }
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    const BlockKernels scalar = BlockKernelsFor(SimdPath::Scalar);
    for (size_t k = 0; k < settings.size(); ++k) {
        const RenderConstants constants = BuildGeometry(settings[k], 1.0f + static_cast<float>(k % 5), 3, 6000, 4000);
        const SegmentTerms terms = PrepareSegmentTerms(constants.strip);
        const std::vector<PointCase> cases = TestPoints(constants.strip, rng);
        for (int32_t flags = 0; flags < 4; ++flags) {
            const PointShading shading{1.0 - static_cast<double>(constants.deformWeight), constants.deformWeight,
                                       k % 3 == 0 ? 1.75 : constants.saturationGain, flags & 1, flags >> 1};
            for (size_t start = 0; start < cases.size(); start += kPixelBlock) {
                const int32_t n = static_cast<int32_t>(std::min<size_t>(kPixelBlock, cases.size() - start));
                PointBlock points{};
                for (int32_t i = 0; i < n; ++i) {
                    PatternPoint point = CombinePattern(MakePatternRow(cases[start + i].py, terms),
                                                        MakePatternColumn(cases[start + i].px, terms), terms);
                    BlockCaches caches;
                    FindBlock(point, terms, caches);
                    points.o[i] = point.o, points.tt[i] = point.tt, points.z[i] = point.z, points.i[i] = point.i;
                    points.zg[i] = point.zg, points.zh[i] = point.zh;
                }
                const int32_t x0 = static_cast<int32_t>(start) - 7, y = static_cast<int32_t>(k) * 13 - 50;
                PointBlock wantPoints = points;
                PixelBlock want{};
                scalar.shadePoints(wantPoints, want, terms, shading, x0, y, PaddedCount(n));
                for (int32_t p = 1; p < count; ++p) {
                    PointBlock gotPoints = points;
                    PixelBlock got{};
                    BlockKernelsFor(paths[p]).shadePoints(gotPoints, got, terms, shading, x0, y, PaddedCount(n));
                    for (int32_t i = 0; i < n; ++i) {
                        const PointCase& c = cases[start + i];
                        const auto where = [&] {
                            return ::testing::Message() << "path " << static_cast<int>(paths[p]) << ", settings " << k
                                                        << ", flags " << flags << ", point (" << c.px << ", " << c.py
                                                        << ")";
                        };
                        ASSERT_EQ(got.light[i], want.light[i]) << where();
                        ASSERT_EQ(got.side[i], want.side[i]) << where();
                        ASSERT_EQ(got.amount[i], want.amount[i]) << where();
                        ASSERT_EQ(gotPoints.beyond[i] != 0, wantPoints.beyond[i] != 0) << where();
                        if (!wantPoints.beyond[i]) {
                            ASSERT_EQ(gotPoints.subX[i], wantPoints.subX[i]) << where();
                            ASSERT_EQ(gotPoints.subY[i], wantPoints.subY[i]) << where();
                        }
                    }
                }
            }
        }
    }
}

// The pattern points of rows without rotation: the column tables of strips
// from the presets and extreme settings, rows across several bands, spans of
// every length up to a block starting anywhere, the caches carried along the
// row as the render carries them.
// The pattern points of a block's lanes up to PaddedCount(n), bit for bit.
void ExpectSamePoints(const PointBlock& want, const PointBlock& got, int32_t n, const ::testing::Message& where) {
    for (int32_t i = 0; i < PaddedCount(n); ++i) {
        ASSERT_EQ(std::memcmp(&got.o[i], &want.o[i], sizeof(double)), 0) << where << ", lane " << i;
        ASSERT_EQ(std::memcmp(&got.tt[i], &want.tt[i], sizeof(double)), 0) << where << ", lane " << i;
        ASSERT_EQ(std::memcmp(&got.z[i], &want.z[i], sizeof(double)), 0) << where << ", lane " << i;
        ASSERT_EQ(std::memcmp(&got.i[i], &want.i[i], sizeof(double)), 0) << where << ", lane " << i;
        ASSERT_EQ(got.zg[i], want.zg[i]) << where << ", lane " << i;
        ASSERT_EQ(got.zh[i], want.zh[i]) << where << ", lane " << i;
    }
}

TEST(PixelBlocks, EveryPathCombinesColumnPointsAsTheScalarStep) {
    std::mt19937 rng(1513);
    std::vector<Params> settings;
    for (const auto& preset : testing::BuiltInPresets()) settings.push_back(preset.params);
    for (int k = 0; k < 24; ++k) {
        Params p{};
        for (int i = 0; i < kFieldCount; ++i) {
            const uint32_t max = (1u << kSettingsFields[i].width) - 1u;
            const uint32_t pick = rng() % 4;
            p[i] = static_cast<int32_t>(pick == 0 ? 0u : (pick == 1 ? max : rng() & max));
        }
        settings.push_back(p);
    }
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    const BlockKernels scalar = BlockKernelsFor(SimdPath::Scalar);
    constexpr int32_t kWidth = 300;
    for (size_t k = 0; k < settings.size(); ++k) {
        const RenderConstants constants = BuildGeometry(settings[k], 1.0f + static_cast<float>(k % 4), 3, 6000, 4000);
        const SegmentTerms terms = PrepareSegmentTerms(constants.strip);
        std::vector<double> m(kWidth), zigzag(kWidth), syM(kWidth);
        for (int32_t x = 0; x < kWidth; ++x) {
            const PatternColumn column = MakePatternColumn(static_cast<float>(x), terms);
            m[x] = column.m, zigzag[x] = column.zigzagShift, syM[x] = column.syM;
        }
        const ColumnTerms columns{m.data(), zigzag.data(), syM.data()};
        for (int32_t y = -3; y < 60; y += 7) {
            const PatternRow row = MakePatternRow(static_cast<float>(y), terms);
            for (int32_t p = 1; p < count; ++p) {
                BlockCaches wantCaches, gotCaches;
                for (int32_t x0 = 0; x0 < kWidth;) {
                    const int32_t n = std::min<int32_t>(1 + static_cast<int32_t>(rng() % kPixelBlock), kWidth - x0);
                    PointBlock want, got;
                    std::memset(&want, 0x5A, sizeof want);
                    std::memset(&got, 0xA5, sizeof got);
                    scalar.columnPoints(want, columns, row, terms, wantCaches, x0, n);
                    BlockKernelsFor(paths[p]).columnPoints(got, columns, row, terms, gotCaches, x0, n);
                    ExpectSamePoints(want, got, n, ::testing::Message() << "path " << static_cast<int>(paths[p])
                                                                         << ", settings " << k << ", row " << y
                                                                         << ", x0 " << x0);
                    if (::testing::Test::HasFatalFailure()) return;
                    x0 += n;
                }
            }
        }
    }
}

// Rows turned by up to 45 degrees either way and in perspective, as the
// geometry gives them, on a 6000 × 4000 render's strips: the band and block
// indices change along the row, in both directions and across zero.
TEST(PixelBlocks, EveryPathTurnsRotatedRowsIntoThePointsOfTheScalarStep) {
    std::mt19937 rng(2027);
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    const BlockKernels scalar = BlockKernelsFor(SimdPath::Scalar);
    constexpr int32_t kWidth = 300, kHalfWidth = 150, kHalfHeight = 30;
    const auto& presets = testing::BuiltInPresets();
    const double angles[] = {0.0, 0.785398163397448, -0.785398163397448, 0.3, -0.05};
    const double perspectives[] = {1.0, 0.62, 1.71};  // 1 / e
    for (size_t k = 0; k < presets.size(); ++k) {
        const RenderConstants constants = BuildGeometry(presets[k].params, 1.0f + static_cast<float>(k % 4), 3, 6000, 4000);
        const SegmentTerms terms = PrepareSegmentTerms(constants.strip);
        for (const double angle : angles) {
            for (const double inverseE : perspectives) {
                for (int32_t y = -3; y < 60; y += 9) {
                    const double yf = static_cast<double>(y - kHalfHeight) * 1.3 * inverseE;
                    const RotatedRow row{kHalfWidth, kHalfHeight, std::cos(angle), std::sin(angle), inverseE,
                                         std::cos(angle) * yf, std::sin(angle) * yf};
                    for (int32_t p = 1; p < count; ++p) {
                        BandCaches wantBands, gotBands;
                        BlockCaches wantCaches, gotCaches;
                        for (int32_t x0 = 0; x0 < kWidth;) {
                            const int32_t n = std::min<int32_t>(1 + static_cast<int32_t>(rng() % kPixelBlock), kWidth - x0);
                            PointBlock want, got;
                            std::memset(&want, 0x5A, sizeof want);
                            std::memset(&got, 0xA5, sizeof got);
                            scalar.rotatedPoints(want, row, terms, wantBands, wantCaches, x0, n);
                            BlockKernelsFor(paths[p]).rotatedPoints(got, row, terms, gotBands, gotCaches, x0, n);
                            ExpectSamePoints(want, got, n, ::testing::Message() << "path " << static_cast<int>(paths[p])
                                                                                 << ", preset " << presets[k].name
                                                                                 << ", angle " << angle << ", 1/e "
                                                                                 << inverseE << ", row " << y
                                                                                 << ", x0 " << x0);
                            if (::testing::Test::HasFatalFailure()) return;
                            x0 += n;
                        }
                    }
                }
            }
        }
    }
}

TEST(PixelBlocks, VectorSaturationLeavesNoByteRangeColourToTheScalarStep) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    for (int32_t p = 1; p < count; ++p) {
        PixelBlock block{};
        const int32_t r[8] = {255, 0, 1, 200, 17, 254, 3, 99}, g[8] = {0, 255, 2, 100, 17, 1, 250, 98};
        const int32_t b[8] = {0, 0, 255, 50, 18, 128, 251, 97}, amount[8] = {-100, 0, 50, 25400, 7, 100, 1, 300};
        for (int i = 0; i < 8; ++i) block.r[i] = r[i], block.g[i] = g[i], block.b[i] = b[i], block.amount[i] = amount[i];
        EXPECT_EQ(BlockKernelsFor(paths[p]).saturate(block, 8), 0u) << static_cast<int>(paths[p]);
    }
}

// Every count of a block, both plane counts, channels past a byte (cut to
// their low byte as the scalar store does), and the bytes past the block's
// pixels left alone: they belong to a span another thread may be writing.
TEST(PixelBlocks, EveryPathStoresTheScalarBytesAndNothingPastThem) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    PixelBlock block{};
    for (int32_t i = 0; i < kPixelBlock; ++i) {
        block.r[i] = i * 37, block.g[i] = 255 - i, block.b[i] = i * 1000 + 3, block.a[i] = i == 5 ? 256 : i * 8;
    }
    constexpr uint8_t kGuard = 0xA5;
    for (int32_t p = 0; p < count; ++p) {
        for (int32_t planes : {3, 4}) {
            for (int32_t n = 0; n <= kPixelBlock; ++n) {
                std::vector<uint8_t> expected(kPixelBlock * 4 + 16, kGuard), got = expected;
                StoreBytesScalar(block, planes, expected.data(), n);
                BlockKernelsFor(paths[p]).store(block, planes, got.data(), n);
                EXPECT_EQ(got, expected) << SimdPathName(paths[p]) << ", " << planes << " planes, " << n;
                EXPECT_EQ(got[static_cast<size_t>(n * planes)], kGuard);
            }
        }
    }
}

TEST(PixelBlocks, TheWidestPathIsTheBestChoiceAndEachPathGoesByItsName) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    EXPECT_EQ(paths[0], SimdPath::Scalar);
    EXPECT_EQ(WidestSimdPath(), paths[count - 1]);
    EXPECT_EQ(BlockKernelsFor(SimdPath::Best).saturate, BlockKernelsFor(paths[count - 1]).saturate);
    for (int32_t p = 0; p < count; ++p) {
        SimdPath named = SimdPath::Best;
        EXPECT_TRUE(SimdPathNamed(SimdPathName(paths[p]), &named)) << SimdPathName(paths[p]);
        EXPECT_EQ(named, paths[p]);
        EXPECT_TRUE(ProcessorRuns(paths[p]));
    }
    SimdPath unchanged = SimdPath::Scalar;
    EXPECT_FALSE(SimdPathNamed("best", &unchanged));  // a choice, not a path of the table
    EXPECT_EQ(unchanged, SimdPath::Scalar);
}

}  // namespace
}  // namespace orlo::engine
