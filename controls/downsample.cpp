#include "controls/downsample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "controls/preview_control.h"

namespace orlo {
namespace {

// How a line of n source pixels falls into cells of width s: the weight of
// each pixel in the cell it ends, and whether it completes that cell. The
// same for every row (or every column), so it is worked out once per pass.
struct CellSchedule {
    std::vector<double> weight;
    std::vector<uint8_t> completes;
    int32_t cells = 0;  // complete cells of the line
};

// Cell k ends at (k + 1) * s; a cell is complete when its end lies within
// the line. For the lengths and factors here the products are exact in
// double precision, so this count and the schedule below agree on every cell.
int32_t CompleteCells(int32_t n, double s) {
    if (n <= 0 || !(s >= 1.0)) return 0;
    auto cells = int64_t(double(n) / s);
    while (cells > 0 && double(cells) * s > double(n)) --cells;
    while (double(cells + 1) * s <= double(n)) ++cells;
    return int32_t(cells);
}

CellSchedule ScheduleCells(int32_t n, double s) {
    CellSchedule schedule;
    schedule.weight.resize(size_t(n));
    schedule.completes.resize(size_t(n));
    schedule.cells = CompleteCells(n, s);
    int64_t k = 0;
    for (int32_t x = 0; x < n; ++x) {
        const double end = double(k + 1) * s;
        schedule.weight[size_t(x)] = std::min(end - x, 1.0);
        // With s >= 1 a pixel completes at most one cell.
        if (k < schedule.cells && end <= double(x) + 1) {
            schedule.completes[size_t(x)] = 1;
            ++k;
        }
    }
    return schedule;
}

// Samples of one width, read and written at a sample index from a byte
// address that need not be aligned (a host's rows may start anywhere).
template <class Sample>
double LoadSample(const uint8_t* at, size_t index) {
    Sample v;
    std::memcpy(&v, at + index * sizeof(Sample), sizeof v);
    return double(v);
}

template <class Sample>
void StoreSample(uint8_t* at, size_t index, int32_t value) {
    const auto v = Sample(value);
    std::memcpy(at + index * sizeof(Sample), &v, sizeof v);
}

int32_t CellAverage(double sum, double s) { return int32_t(sum / s); }

bool FitsIn(int64_t lastIndex, size_t size) { return lastIndex >= 0 && uint64_t(lastIndex) < size; }

}  // namespace

float ReductionFactor(float scale) { return scale >= 1.0f ? scale : 1.0f; }

float ReductionFactor(float scale, platform::DisplayScale display) {
    // The pane's side as the pane trims it (748 at 150 %, not 750), so that
    // the reduced picture never runs past it; at 100 % and 200 % the scale.
    constexpr int32_t kPaneSide = 500;  // at 100 %, which the context's scale fits the picture into
    const float shown = float(double(PaneLength(display.Scaled(kPaneSide))) / kPaneSide);
    return ReductionFactor(scale / shown);
}

float PreviewRenderScale(float scale, float reduction) {
    const float left = ReductionFactor(scale) / ReductionFactor(reduction);
    return left >= 1.0f ? left : 1.0f;
}

int32_t ReducedLength(int32_t length, float factor) {
    return CompleteCells(length, ReductionFactor(factor));
}

namespace {

template <class Sample>
bool DownsampleSamples(const PlaneSource& source, float factor, const ScratchRows& scratch,
                       const PlaneDestination& destination) {
    constexpr int64_t kBytes = sizeof(Sample);
    const PlaneSource& src = source;
    const PlaneDestination& dst = destination;
    if (!src.pixels || src.width <= 0 || src.height <= 0 || src.pixelStep < 1 ||
        src.planeOffset < 0)
        return false;
    if (int64_t(src.rowStep) < (int64_t(src.width - 1) * src.pixelStep + src.planeOffset + 1) * kBytes)
        return false;
    if (dst.width < 0 || dst.height < 0 || dst.width > dst.rowWidth || dst.pixelStep < 1 ||
        dst.offset < 0)
        return false;
    if (dst.width == 0 || dst.height == 0) return true;
    const int64_t lastDest =
        (int64_t(dst.height - 1) * dst.rowWidth + dst.width - 1) * dst.pixelStep + dst.offset;
    if (!FitsIn((lastDest + 1) * kBytes - 1, dst.pixels.size())) return false;

    const double s = ReductionFactor(factor);
    const CellSchedule across = ScheduleCells(src.width, s);
    const CellSchedule down = ScheduleCells(src.height, s);
    const int32_t columns = std::min(dst.width, across.cells);
    const int32_t rows = std::min(dst.height, down.cells);
    // An intermediate row of `columns` samples stays inside its scratch row.
    if (columns > 0 && (scratch.rowStep < columns * kBytes ||
                        !FitsIn(int64_t(src.height - 1) * scratch.rowStep + columns * kBytes - 1,
                                scratch.bytes.size())))
        return false;

    uint8_t* const out = dst.pixels.data();
    auto cell = [&](int32_t j, int32_t k) {
        return (size_t(k) * size_t(dst.rowWidth) + size_t(j)) * size_t(dst.pixelStep) + size_t(dst.offset);
    };
    for (int32_t k = 0; k < dst.height; ++k)
        for (int32_t j = (k < rows ? columns : 0); j < dst.width; ++j) StoreSample<Sample>(out, cell(j, k), 0);
    if (columns == 0 || rows == 0) return true;

    // Along the rows, into the scratch.
    for (int32_t r = 0; r < src.height; ++r) {
        const uint8_t* in = src.pixels + size_t(r) * size_t(src.rowStep);
        uint8_t* line = scratch.bytes.data() + size_t(r) * size_t(scratch.rowStep);
        double sum = 0;
        int32_t k = 0;
        for (int32_t x = 0; k < columns; ++x) {
            const double v = LoadSample<Sample>(in, size_t(x) * size_t(src.pixelStep) + size_t(src.planeOffset));
            const double w = across.weight[size_t(x)];
            sum += v * w;
            if (across.completes[size_t(x)]) {
                StoreSample<Sample>(line, size_t(k++), CellAverage(sum, s));
                sum = (1 - w) * v;  // the rest of this pixel begins the next cell
            }
        }
    }

    // Down the columns of the scratch, all columns side by side: every column
    // has the same cell boundaries, and the scratch is read row by row.
    std::vector<double> sums(size_t(columns), 0.0);
    int32_t k = 0;
    for (int32_t r = 0; k < rows; ++r) {
        const uint8_t* line = scratch.bytes.data() + size_t(r) * size_t(scratch.rowStep);
        const double w = down.weight[size_t(r)];
        if (down.completes[size_t(r)]) {
            for (int32_t j = 0; j < columns; ++j) {
                const double v = LoadSample<Sample>(line, size_t(j));
                StoreSample<Sample>(out, cell(j, k), CellAverage(sums[size_t(j)] + v * w, s));
                sums[size_t(j)] = (1 - w) * v;
            }
            ++k;
        } else {
            for (int32_t j = 0; j < columns; ++j) sums[size_t(j)] += LoadSample<Sample>(line, size_t(j)) * w;
        }
    }
    return true;
}

}  // namespace

bool DownsamplePlane(const PlaneSource& source, float factor, const ScratchRows& scratch,
                     const PlaneDestination& destination) {
    if (source.sampleBytes == 2) return DownsampleSamples<uint16_t>(source, factor, scratch, destination);
    if (source.sampleBytes != 1) return false;
    return DownsampleSamples<uint8_t>(source, factor, scratch, destination);
}

}  // namespace orlo
