// The cell index of the strip pattern, idx(v, w): v / w truncated toward zero,
// minus 1 for a negative v, so that an exact negative multiple of w gets the
// lower index, unlike a plain floor.
//
// The quotient is defined as the rounded double division. The per-pixel form
// multiplies by the reciprocal instead, and divides only when the product lies
// so close to a whole number that the two could truncate differently; the
// index is therefore always the one the division gives.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/safe_convert.h"

namespace orlo::engine {

// Block and band indices beyond this are meaningless; the bound keeps the index
// arithmetic (index − 1, 2·index + 1) inside the int range.
inline constexpr int32_t kCellIndexLimit = 1 << 30;

// The defining form.
inline int32_t CellIndexByDivision(double v, double w) {
    const int32_t q = TruncateClamped(v / w, -kCellIndexLimit, kCellIndexLimit, 0);
    return v < 0.0 ? q - 1 : q;
}

// A cell width with its reciprocal, prepared once per render.
struct CellWidth {
    double width = 1;
    double inverse = 1;
};

inline CellWidth MakeCellWidth(double width) { return CellWidth{width, 1.0 / width}; }

namespace detail {

// Below this the product is far from the clamping bounds of the index.
inline constexpr double kQuotientFastLimit = 0x1p29;
// v × (1/w) and the rounded v / w differ by three roundings of at most half a
// unit in the last place each, relative to the quotient: by less than
// 2^29 × 2^−51 = 2^−22 below the limit above. A product whose fractional part
// keeps more than 2^−20 from 0 and from 1 therefore truncates like the division.
inline constexpr double kQuotientTolerance = 0x1p-20;

}  // namespace detail

// Consecutive pixels mostly lie in the same cell. A cache keeps the range of
// products (v × 1/w) for which the fast path above proved the last index, so
// that a pixel in the same cell costs one multiplication and two comparisons.
// It starts empty (NaN bounds admit nothing) and is kept per row.
class CellIndexCache {
public:
    [[gnu::always_inline]] int32_t Index(double v, const CellWidth& cell) {
        const double product = v * cell.inverse;
        if (product > lo_ && product < hi_) return index_;
        return Refill(v, product, cell);
    }

    // The range of products the cache holds (NaN bounds when empty) and its
    // index, for vector code that tests several products at once.
    double Low() const { return lo_; }
    double High() const { return hi_; }
    int32_t Last() const { return index_; }

private:
    int32_t Refill(double v, double product, const CellWidth& cell);

    double lo_ = std::numeric_limits<double>::quiet_NaN();
    double hi_ = std::numeric_limits<double>::quiet_NaN();
    int32_t index_ = 0;
};

inline int32_t CellIndex(double v, const CellWidth& cell) {
    const double product = v * cell.inverse;
    if (std::fabs(product) < detail::kQuotientFastLimit) {  // false for NaN and infinity
        const int32_t q = static_cast<int32_t>(product);
        // |fraction|, exact: q has the sign of product and |q| <= |product| < |q| + 1.
        const double fraction = std::fabs(product - static_cast<double>(q));
        if (std::fabs(fraction - 0.5) < 0.5 - detail::kQuotientTolerance) return v < 0.0 ? q - 1 : q;
    }
    // Near a whole number (zero included, which costs nothing: it is rare).
    return CellIndexByDivision(v, cell.width);
}

}  // namespace orlo::engine

namespace orlo::engine {

// Products strictly between q + tol and q + 1 − tol (or their mirror image
// below zero) are those the fast path accepts with this q; q ± tol is exact
// below 2^29. Products near a whole number keep the cache empty.
inline int32_t CellIndexCache::Refill(double v, double product, const CellWidth& cell) {
    const int32_t index = CellIndex(v, cell);
    lo_ = hi_ = std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(product) < detail::kQuotientFastLimit) {
        const int32_t q = static_cast<int32_t>(product);
        const double whole = static_cast<double>(q);
        const double fraction = std::fabs(product - whole);
        if (std::fabs(fraction - 0.5) < 0.5 - detail::kQuotientTolerance) {
            lo_ = v < 0.0 ? whole - 1.0 + detail::kQuotientTolerance : whole + detail::kQuotientTolerance;
            hi_ = v < 0.0 ? whole - detail::kQuotientTolerance : whole + 1.0 - detail::kQuotientTolerance;
        }
    }
    index_ = index;
    return index;
}

}  // namespace orlo::engine
