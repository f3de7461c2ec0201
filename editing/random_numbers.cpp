#include "editing/random_numbers.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/saturation.h"

namespace orlo {
namespace {

std::function<int32_t()>& Source() {
    static std::function<int32_t()> source;
    return source;
}

// The double nearest to 1/32767, as the draws are scaled.
constexpr double kDrawScale = 1.0 / kRandomDrawMax;
// Just under one half: values round to the nearest, ends included half as often.
constexpr double kRounding = 0.4999;

// Chances that a colour breaks from the canvas rule: a draw of 0..100 below it.
constexpr int32_t kBrightChance = 20;
constexpr int32_t kFull = 255;
constexpr int32_t kNoCap = 0xFFFFFF;

}  // namespace

int32_t RandomDraw() {
    const int32_t r = Source() ? Source()() : std::rand();
    return r & kRandomDrawMax;
}

void SetRandomSource(std::function<int32_t()> source) { Source() = std::move(source); }

int32_t RandomInt(int32_t a, int32_t b) {
    const double x = std::min(RandomDraw() * kDrawScale, 1.0);
    // In 64 bits: b - a may not fit in 32, the result always lies between a and b.
    const double span = double(int64_t(b) - int64_t(a));
    return int32_t(int64_t(a) + int64_t(span * x + kRounding));
}

int32_t RandomCapped(int32_t a, int32_t b, int32_t limit, int32_t replacement) {
    const int32_t x = RandomInt(a, b);
    return x > limit ? replacement : x;
}

HsvComponents HsvToRgb(int32_t h, int32_t s, int32_t v) {
    // One turn added or taken away brings every hue of (-1536, 3072) onto the
    // circle; the remainder does the same for the rest.
    h = ((h % kHueCircle) + kHueCircle) % kHueCircle;
    s = std::clamp(s, 0, kFull);
    v = std::clamp(v, 0, kFull);
    // The conversion the render's saturation step uses.
    HsvComponents c;
    engine::detail::HsvToChannels<int32_t>(v, s, h, c.c1, c.c2, c.c3);
    return c;
}

uint32_t RandomColor(CanvasMode canvas) {
    const int32_t hue = RandomInt(0, kHueCircle);
    int32_t value = canvas == CanvasMode::White ? RandomInt(2, kFull) : RandomCapped(0, 128, 64, 0);
    if (RandomCapped(0, 100, kNoCap, 0) < kBrightChance) value = RandomInt(2, kFull);
    int32_t saturation = kFull;
    if (value == 0) {  // pale instead of black
        value = RandomInt(240, kFull);
        saturation = RandomInt(0, 32);
    }
    const HsvComponents c = HsvToRgb(hue, saturation, value);
    return uint32_t(c.c1) << 16 | uint32_t(c.c2) << 8 | uint32_t(c.c3);
}

}  // namespace orlo
