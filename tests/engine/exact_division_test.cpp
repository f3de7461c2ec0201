#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/cell_index.h"
#include "engine/exact_division.h"

namespace orlo::engine {
namespace {

// The table's exactness argument, checked for every entry: the reciprocal
// overshoots 2^s / d by e / d with e < d, and the largest numerator times e
// stays below 2^s (s = kReciprocalShift).
TEST(ReciprocalTable, EveryEntryMeetsTheExactnessBound) {
    const uint64_t one = uint64_t{1} << kReciprocalShift;
    for (uint64_t d = 1; d <= kReciprocalDivisorMax; ++d) {
        const uint64_t excess = uint64_t{kReciprocals[d]} * d - one;
        ASSERT_LT(excess, d) << d;
        ASSERT_LT(static_cast<uint64_t>(kReciprocalNumeratorLimit - 1) * excess, one) << d;
    }
}

TEST(ReciprocalTable, DivisionMatchesAroundEveryMultiple) {
    std::mt19937 rng(5);
    for (int32_t d = 1; d <= kReciprocalDivisorMax; ++d) {
        // Numerators next to multiples of d, where a truncation would show,
        // near 0, near the colour range and near the proven limit.
        const int32_t top = (kReciprocalNumeratorLimit - 1) / d;
        for (int32_t k : {0, 1, 2, 3, 254, 255, 256, 1023, top - 1, top, static_cast<int32_t>(rng() % top)}) {
            for (int32_t n : {k * d - 1, k * d, k * d + 1, k * d + d - 1}) {
                if (n < 0 || n >= kReciprocalNumeratorLimit) continue;
                ASSERT_EQ(DivideTruncating(n, d), n / d) << n << " / " << d;
            }
        }
    }
}

TEST(ReciprocalTable, OperandsOutsideTheTableTakeThePlainDivision) {
    const int32_t cases[][2] = {{-1, 3},        {-255, 7},  {7, -3},          {255000, -2}, {0, -9},
                                {1 << 18, 3},   {1 << 30, 1000}, {500, 1025}, {71000000, 278000},
                                {-71000000, 9}, {2147483647, 1024}};
    for (const auto& c : cases) EXPECT_EQ(DivideTruncating(c[0], c[1]), c[0] / c[1]) << c[0] << " / " << c[1];
}

// The per-pixel cell index must agree with the division it replaces wherever
// the two could part: on and beside exact multiples, far out, and for values
// that are no numbers.
TEST(CellIndex, AgreesWithTheDivisionEverywhere) {
    std::mt19937_64 rng(11);
    const double inf = std::numeric_limits<double>::infinity();
    for (double w : {2.0, 3.0, 4.0, 50.0, 120.0, 160.0, 480.0, 1200.0, 2097152.0}) {
        const CellWidth cell = MakeCellWidth(w);
        const auto check = [&](double v) {
            ASSERT_EQ(CellIndex(v, cell), CellIndexByDivision(v, w)) << "v " << v << ", w " << w;
        };
        for (int k = -2000; k <= 2000; ++k) {
            const double v = k * w;
            check(v);
            check(std::nextafter(v, inf));
            check(std::nextafter(v, -inf));
            check(v + 0.5);
            check(v * (1.0 + 0x1p-40));
        }
        for (int i = 0; i < 20000; ++i) {
            const double v = std::ldexp(static_cast<double>(rng() >> 11) / 0x1p53 - 0.5, static_cast<int>(rng() % 80));
            check(v);
        }
        for (double v : {0.0, -0.0, 0x1p29 * w, -0x1p29 * w, 0x1p30 * w, std::nextafter(0x1p30 * w, 0.0), 1e300,
                         -1e300, inf, -inf, std::nan(""), 5e-324, -5e-324}) {
            check(v);
        }
    }
}

}  // namespace
}  // namespace orlo::engine
