// The sweeps of a render: each visits every row in order, keeping the row's
// fraction of the render height, and stops at the rows where the host is
// consulted. Final and preview renders differ in their checkpoint interval and
// in what they do there.
#pragma once

#include <cstdint>

namespace orlo::engine {

// The row fraction starts at 0 in every sweep and is kept by adding
// 1 / height once per row, not by dividing.
struct RowCursor {
    explicit RowCursor(int32_t height) : rowStep(1.0 / static_cast<double>(height)) {}
    double rowFraction = 0.0;
    double rowStep;
    void Advance() { rowFraction += rowStep; }
};

// A checkpoint row leaves interval − 1 when divided by the interval: with 32,
// rows 31, 63, 95 ...
inline bool IsCheckpointRow(int32_t row, int32_t interval) { return row % interval == interval - 1; }

// The first checkpoint row from row on, or height when none is left.
inline int32_t NextCheckpointRow(int32_t row, int32_t interval, int32_t height) {
    const int32_t next = row + (interval - 1 - row % interval);
    return next < height ? next : height;
}

}  // namespace orlo::engine
