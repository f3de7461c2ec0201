/*
 * Picks the artwork set for a display scale, works out the size a skin has there, and shrinks
 * pixels to that size by area averaging. Strips of square frames are sized and resampled frame by
 * frame, so that they still divide evenly afterwards. ResampleSkin rejects empty or inconsistent
 * input once, which lets AreaTaps and ResampleArea divide by the sizes untested.
 */
#include "controls/skin_scaling.h"

#include <algorithm>
#include <cmath>

#include "module_ids.h"

namespace orlo {

namespace pf = platform;

namespace {

// What a covered pixel that would be pure white becomes: the artwork's
// lightest cream, one step short of the key (tools/artgen draws the same).
constexpr pf::Color kNotQuiteWhite = pf::Rgb(255, 252, 246);

// The source pixels output cell k of n covers, and how much of each, along
// one axis of `from` pixels: cell k spans [k·from/n, (k+1)·from/n).
struct Tap {
    int32_t index;
    double weight;  // of the cell's area
};
// The weights of one cell add up to 1. Three pixels into two give cells 1.5 wide: cell 0 takes 2/3
// of pixel 0 and 1/3 of pixel 1, cell 1 takes 1/3 of pixel 1 and 2/3 of pixel 2.
std::vector<std::vector<Tap>> AreaTaps(int32_t from, int32_t to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    const double step = double(from) / to;
    for (int32_t k = 0; k < to; ++k) {
        const double begin = k * step, end = (k + 1) * step;
        for (int32_t i = int32_t(std::floor(begin)); i < from && i < end; ++i) {
            const double overlap = std::min(end, i + 1.0) - std::max(begin, double(i));
            if (overlap > 0) taps[size_t(k)].push_back({i, overlap / step});
        }
    }
    return taps;
}

struct Weighted {
    double r = 0, g = 0, b = 0, cover = 0;
};

// One picture of the source, columns [x0, x0 + width), into the target's
// columns [tx0, tx0 + targetWidth).
void ResampleArea(const SkinPixels& source, int32_t x0, int32_t width, SkinPixels& target, int32_t tx0,
                  int32_t targetWidth) {
    const auto columns = AreaTaps(width, targetWidth);
    const auto rows = AreaTaps(source.height, target.height);
    for (int32_t y = 0; y < target.height; ++y) {
        for (int32_t x = 0; x < targetWidth; ++x) {
            Weighted sum;
            for (const Tap& row : rows[size_t(y)]) {
                for (const Tap& column : columns[size_t(x)]) {
                    const pf::Color c = source.colors[size_t(row.index) * size_t(source.width) +
                                                      size_t(x0 + column.index)];
                    if (c == pf::kWhite) continue;  // the key: transparent
                    const double w = row.weight * column.weight;
                    sum.r += w * double(c & 0xFF);
                    sum.g += w * double((c >> 8) & 0xFF);
                    sum.b += w * double((c >> 16) & 0xFF);
                    sum.cover += w;
                }
            }
            pf::Color out = pf::kWhite;
            // Dividing by the cover, not the whole cell, keeps the key from bleaching edges: a
            // cell half black and half key comes out solid black.
            if (sum.cover >= 0.5) {
                const auto channel = [&](double v) { return uint8_t(std::clamp(std::lround(v / sum.cover), 0L, 255L)); };
                out = pf::Rgb(channel(sum.r), channel(sum.g), channel(sum.b));
                // Equal parts of (255, 255, 254) and (255, 254, 255) average 254.5 in two
                // channels, which rounds to white and would turn the pixel transparent.
                if (out == pf::kWhite) out = kNotQuiteWhite;
            }
            target.colors[size_t(y) * size_t(target.width) + size_t(tx0 + x)] = out;
        }
    }
}

}  // namespace

SkinSet SkinSetFor(pf::DisplayScale scale) {
    for (const ids::ArtworkScale& set : ids::kArtworkScales) {
        // Cross-multiplied, so that no rounding enters. The first match is the nearest only while
        // kArtworkScales runs from smallest to largest.
        if (int64_t(set.percent) * pf::DisplayScale::kBaseDpi >= int64_t(scale.Dpi()) * 100)
            return {set.percent, set.idOffset};
    }
    const ids::ArtworkScale& largest = std::end(ids::kArtworkScales)[-1];
    return {largest.percent, largest.idOffset};
}

bool DrawnAt(const SkinSet& set, pf::DisplayScale scale) {
    return int64_t(set.percent) * pf::DisplayScale::kBaseDpi == int64_t(scale.Dpi()) * 100;
}

pf::Size ScaledSkinSize(pf::Size at100, pf::DisplayScale scale, SkinLayout layout) {
    // Scaling the side first keeps the width a multiple of it: four frames in 52 x 13, with 13
    // scaled to 16, give 64 x 16. The height test also keeps a zero-height blank skin out of the
    // division.
    if (layout == SkinLayout::Frames && at100.height > 0 && at100.width % at100.height == 0) {
        const int32_t side = scale.Scaled(at100.height);
        return {at100.width / at100.height * side, side};
    }
    return scale.Scaled(at100);
}

SkinPixels ResampleSkin(const SkinPixels& source, pf::Size target, SkinLayout layout) {
    SkinPixels out;
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0 ||
        source.colors.size() != size_t(source.width) * size_t(source.height)) {
        return out;
    }
    out.width = target.width;
    out.height = target.height;
    out.colors.assign(size_t(out.width) * size_t(out.height), pf::kWhite);
    // Frames are resampled apart so that neighbours don't bleed into each other; if the frame
    // counts differ, the strip is treated as one picture.
    const bool framed = layout == SkinLayout::Frames && source.width % source.height == 0 &&
                        target.width % target.height == 0 &&
                        source.width / source.height == target.width / target.height;
    if (!framed) {
        ResampleArea(source, 0, source.width, out, 0, out.width);
        return out;
    }
    for (int32_t frame = 0; frame < source.width / source.height; ++frame) {
        ResampleArea(source, frame * source.height, source.height, out, frame * out.height, out.height);
    }
    return out;
}

}  // namespace orlo
