/*
 * Paints a test picture whose pixels depend on nothing but their position and the picture's size.
 * A pixel in the bottom band is a checker cell; above it, a disc covers the ramp. The colour is
 * then stored as grey or RGB, and alpha is worked out separately from the distance to the centre.
 */
#include "hosts/orlo3d/sample_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orlo::cli {
namespace {

struct Rgb {
    int r, g, b;
};

struct Disc {
    int centreX, centreY, radius;  // in 1/1000 of the picture's width and height
    Rgb colour;
};

// The order is the stacking order: PixelAt goes through the whole list, so a later disc covers an
// earlier one.
constexpr std::array<Disc, 4> kDiscs = {{
    {300, 380, 180, {230, 60, 40}},
    {650, 300, 140, {250, 210, 40}},
    {520, 700, 200, {40, 120, 220}},
    {820, 720, 110, {60, 190, 90}},
}};

constexpr int kCheckerCell = 6;
constexpr int kCheckerBandFrom = 880;  // in 1/1000 of the height

Rgb Background(int x, int y, int width, int height) {
    // A single column would divide by zero; otherwise the last one reaches exactly 255.
    const int r = width > 1 ? 255 * x / (width - 1) : 0;
    const int g = height > 1 ? 255 * y / (height - 1) : 0;
    return {r, g, 255 - (r + g) / 2};
}

Rgb PixelAt(int x, int y, int width, int height) {
    // Multiplied out to avoid rounding: at height 240 the limit is 211200, so the band starts at
    // row 212.
    if (int64_t(y) * 1000 >= int64_t(kCheckerBandFrom) * height) {
        const bool dark = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
        return dark ? Rgb{30, 30, 40} : Rgb{235, 235, 225};
    }
    Rgb colour = Background(x, y, width, height);
    for (const Disc& disc : kDiscs) {
        // Each axis is scaled by its own size, so discs turn into ellipses unless the picture is
        // square.
        const int64_t dx = int64_t(x) * 1000 / std::max(width, 1) - disc.centreX;
        const int64_t dy = int64_t(y) * 1000 / std::max(height, 1) - disc.centreY;
        if (dx * dx + dy * dy <= int64_t(disc.radius) * disc.radius) colour = disc.colour;
    }
    return colour;
}

// 255 in the middle, falling to 64 in the corners.
int AlphaAt(int x, int y, int width, int height) {
    const int64_t dx = 2 * int64_t(x) - (width - 1);
    const int64_t dy = 2 * int64_t(y) - (height - 1);
    // Slightly more than the corner's squared distance, which keeps alpha from falling below 255 -
    // 191 = 64. At 320x240 a corner gives 158882 * 191 / 160000 = 189, so alpha 66.
    const int64_t reach = int64_t(width) * width + int64_t(height) * height;
    if (reach == 0) return 255;
    return 255 - int((dx * dx + dy * dy) * 191 / reach);
}

// The weights add up to 256, so white stays 255 after the shift.
int Grey(const Rgb& c) { return (c.r * 77 + c.g * 150 + c.b * 29) >> 8; }

}  // namespace

Image MakeSamplePicture(int width, int height, int channels) {
    Image image = MakeImage(width, height, channels);
    for (int y = 0; y < height; ++y) {
        uint8_t* p = image.Row(y);
        for (int x = 0; x < width; ++x, p += channels) {
            const Rgb c = PixelAt(x, y, width, height);
            if (channels <= 2) {
                p[0] = uint8_t(Grey(c));
            } else {
                p[0] = uint8_t(c.r);
                p[1] = uint8_t(c.g);
                p[2] = uint8_t(c.b);
            }
            if (channels == 2 || channels == 4) p[channels - 1] = uint8_t(AlphaAt(x, y, width, height));
        }
    }
    return image;
}

}  // namespace orlo::cli
