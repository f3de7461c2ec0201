// Truncating integer division by a small positive divisor through a table of
// reciprocals, giving exactly n / d. The saturation step divides by a colour's
// value and spread once per pixel; an idiv there costs more than the rest of
// the step.
//
// Why it is exact: with M = ceil(2^s / d) and e = M·d − 2^s (0 <= e < d),
// n·M / 2^s = n / d + n·e / (d·2^s). The quotient's fractional part is at most
// (d − 1) / d, so the truncation is floor(n / d) whenever n·e < 2^s. With
// d <= kReciprocalDivisorMax (2^10) and n < kReciprocalNumeratorLimit (2^18),
// n·e < 2^18 · 2^10 = 2^s. M <= 2^28 fits in 32 bits, so n·M is one 32 × 32
// multiplication even on 32-bit targets, and below 2^46.
#pragma once

#include <array>
#include <cstdint>

namespace orlo::engine {

inline constexpr int32_t kReciprocalShift = 28;
inline constexpr int32_t kReciprocalDivisorMax = 1 << 10;
inline constexpr int32_t kReciprocalNumeratorLimit = 1 << 18;

namespace detail {

constexpr std::array<uint32_t, kReciprocalDivisorMax + 1> MakeReciprocalTable() {
    std::array<uint32_t, kReciprocalDivisorMax + 1> table{};
    for (uint32_t d = 1; d <= kReciprocalDivisorMax; ++d) {
        table[d] = static_cast<uint32_t>(((uint64_t{1} << kReciprocalShift) + d - 1) / d);
    }
    return table;
}

}  // namespace detail

// Entry d is ceil(2^28 / d); entry 0 is unused.
inline constexpr std::array<uint32_t, kReciprocalDivisorMax + 1> kReciprocals = detail::MakeReciprocalTable();

// n / d for d in 1..kReciprocalDivisorMax given as its table entry, and
// n < kReciprocalNumeratorLimit.
inline int32_t DivideByReciprocal(uint32_t n, uint32_t reciprocal) {
    return static_cast<int32_t>((static_cast<uint64_t>(n) * reciprocal) >> kReciprocalShift);
}

// n / d truncated toward zero, for any n and nonzero d, as the plain division
// gives it. Operands outside the table's proven range (negative ones included)
// take the plain division.
inline int32_t DivideTruncating(int32_t n, int32_t d) {
    if (static_cast<uint32_t>(d) - 1u < static_cast<uint32_t>(kReciprocalDivisorMax) &&
        static_cast<uint32_t>(n) < static_cast<uint32_t>(kReciprocalNumeratorLimit)) {
        return DivideByReciprocal(static_cast<uint32_t>(n), kReciprocals[d]);
    }
    return n / d;
}

}  // namespace orlo::engine
