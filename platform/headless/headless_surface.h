// The pixels behind every headless device context: a window's client area or
// a memory bitmap, one Color per pixel, rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics.h"

namespace orlo::platform::headless {

// Large enough for any dialog and its pictures; a bigger request is refused
// rather than allowed to exhaust memory.
inline constexpr int32_t kMaxSurfaceSide = 0x7FFF;
inline constexpr int64_t kMaxSurfacePixels = int64_t(1) << 26;

struct Surface {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Color> pixels;

    static bool Fits(int32_t width, int32_t height) {
        return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
               int64_t(width) * height <= kMaxSurfacePixels;
    }
    // A black surface; empty when the size does not fit.
    static Surface Black(int32_t width, int32_t height) {
        Surface surface;
        if (!Fits(width, height)) return surface;
        surface.width = width;
        surface.height = height;
        surface.pixels.assign(size_t(width) * size_t(height), kBlack);
        return surface;
    }
    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    Color At(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Color& At(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The client surface of a headless window, or null for a window that does not
// exist (windows_headless.cpp keeps them).
Surface* WindowClientSurface(WindowHandle window);

}  // namespace orlo::platform::headless
