// Float-to-integer truncations that stay defined for every input.
//
// Settings that use the whole width of their fields can drive intermediate
// values to infinity, NaN or far beyond the int range; a plain conversion of
// such a value is undefined behaviour. These helpers clamp first, so that the
// result is the truncation whenever that is representable in the given range.
#pragma once

#include <cstdint>

namespace orlo::engine {

// Truncates v toward zero and limits the result to [lo, hi]; NaN gives nanValue.
// The common case, strictly inside the range, is tested first (NaN fails it).
inline int32_t TruncateClamped(double v, int32_t lo, int32_t hi, int32_t nanValue) {
    if (v > static_cast<double>(lo) && v < static_cast<double>(hi)) return static_cast<int32_t>(v);
    if (v != v) return nanValue;
    return v <= static_cast<double>(lo) ? lo : hi;
}

}  // namespace orlo::engine
