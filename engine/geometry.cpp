#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/fixed_point.h"
#include "engine/safe_convert.h"

namespace orlo::engine {
namespace {

// Spacings beyond any picture size look like the picture size itself; the bound
// keeps the integer stage free of overflow and the float stage exact.
constexpr int32_t kMinSpacing = 2;
constexpr int32_t kMaxSpacing = 1 << 20;

constexpr int32_t kPadAxisBits = 7;
constexpr int32_t kPadAxisMask = (1 << kPadAxisBits) - 1;
constexpr int32_t kPadCentre = 25;
constexpr int32_t kShearFullScale = 50;  // a shear of ±1 would fold a segment to nothing
constexpr int32_t kSideShadingCentre = 50;

constexpr int32_t kColourSourceShift = 24;
constexpr int32_t kColourSourceMask = 3;
constexpr int32_t kColourSourceTransparent = 3;

constexpr double kRotateStep = 0.015707963267948967;  // π / 200 radians per slider step
constexpr int32_t kRotateCentre = 50;
constexpr float kPerspectiveStep = 0.014285714f;      // 1/70 in single precision
constexpr float kDeformStep = 0.01f;
constexpr float kSaturationStep = 0.033333335f;       // 1/30 in single precision
constexpr float kInverse255 = 0.0039215689f;          // the float nearest 1/255

float ToFloat(double v) { return static_cast<float>(v); }
double Wide(float v) { return static_cast<double>(v); }

int32_t FieldValue(const Params& params, int index) {
    // A field is read within its stored width, whatever else the integer holds.
    const uint32_t mask = (1u << kSettingsFields[index].width) - 1u;
    return static_cast<int32_t>(static_cast<uint32_t>(params[index]) & mask);
}

int32_t ScaledSpacing(int32_t spacing, float scale) {
    // Formed in double with the float scale widened, then truncated; a NaN
    // scale falls back to the smallest strip.
    return TruncateClamped(static_cast<double>(spacing) * Wide(scale), kMinSpacing, kMaxSpacing,
                           kMinSpacing);
}

int32_t AvoidFold(int32_t v) {
    if (v == kShearFullScale) return kShearFullScale - 1;
    if (v == -kShearFullScale) return -(kShearFullScale - 1);
    return v;
}

// One axis of the zoom. Once the sheared strip reaches the picture's size the
// denominator is zero or negative; that axis then does not enlarge at all.
double ZoomRatio(int32_t reference, double shearedStrip) {
    const double denominator = static_cast<double>(reference) - shearedStrip;
    if (!(denominator > 0.0)) return 1.0;
    return static_cast<double>(reference) / denominator;
}

// Maps 0..255 linearly onto ratio..255.
void BuildBrightnessLut(int32_t ratio, RenderConstants& c) {
    c.brightnessBase = static_cast<double>(ratio);
    c.brightnessStep = static_cast<double>(kChannelMax - ratio) * Wide(kInverse255);
    for (int i = 0; i < 256; ++i) {
        const double v = c.brightnessBase + static_cast<double>(i) * c.brightnessStep;
        c.brightnessLut[i] = static_cast<uint8_t>(std::min(static_cast<int32_t>(v), kChannelMax));
    }
}

}  // namespace

EngineColour DecodeColourWord(int32_t word, int32_t planes) {
    const auto bits = static_cast<uint32_t>(word);
    EngineColour colour;
    colour.r = static_cast<uint8_t>(bits & 0xFF);
    colour.g = static_cast<uint8_t>((bits >> 8) & 0xFF);
    colour.b = static_cast<uint8_t>((bits >> 16) & 0xFF);
    const bool transparentSource =
        static_cast<int32_t>((bits >> kColourSourceShift) & kColourSourceMask) == kColourSourceTransparent;
    colour.opaque = !(transparentSource && planes == 4);
    colour.a = colour.opaque ? 255 : 0;
    return colour;
}

StripValues ComputeStripValues(const Params& params, float scale, int32_t planes) {
    StripValues v;
    v.b = ScaledSpacing(FieldValue(params, field::kHorizontalSpacing), scale);
    v.a = ScaledSpacing(FieldValue(params, field::kVerticalSpacing), scale);

    const int32_t stretch = FieldValue(params, field::kStretchDeformation);
    const int32_t padH = stretch & kPadAxisMask;
    const int32_t padV = (stretch >> kPadAxisBits) & kPadAxisMask;
    v.n = AvoidFold(kShearFullScale - 2 * padH);
    v.l = AvoidFold(2 * padV - kShearFullScale);

    const int32_t depth = FieldValue(params, field::kGradientShadowDepth);
    v.depthH = (depth & kPadAxisMask) - kPadCentre;
    v.depthV = ((depth >> kPadAxisBits) & kPadAxisMask) - kPadCentre;

    v.shading = (FieldValue(params, field::kSideShading) - kSideShadingCentre) * 3 / 2;
    const bool shadowOpaque = DecodeColourWord(FieldValue(params, field::kGradientShadowColor), planes).opaque;
    v.exit = shadowOpaque ? FieldValue(params, field::kLightExiting) : 0;
    v.blurSetting = FieldValue(params, field::kSideBlur);
    v.orientation = FieldValue(params, field::kStripOrientation) / 2;
    v.shiftYInt = std::max(-v.l, 0) * v.b / kShearFullScale;
    v.shiftXInt = std::max(v.n, 0) * v.a / kShearFullScale;
    return v;
}

// Each value is rounded to a float where it is stored; products and sums are
// formed in double from the widened float operands.
StripRecord BuildStripRecord(const StripValues& v, int32_t referenceWidth, int32_t referenceHeight) {
    StripRecord s;

    const float cornerValue = ToFloat(1.0 - v.shading * 0.01);
    s.cornerShade = {1.0f, 1.0f, 1.0f, 1.0f};
    switch (v.orientation) {
        case 0: s.cornerShade[0] = s.cornerShade[1] = cornerValue; break;
        case 1: s.cornerShade[1] = s.cornerShade[3] = cornerValue; break;
        case 2: s.cornerShade[1] = s.cornerShade[2] = cornerValue; break;
        default: break;  // the fourth selector value (stored 6 or 7) shades no corner
    }

    s.lightOffset = ToFloat((v.depthV < 0 ? v.depthV * 0.03 : 0.0) + (v.depthH < 0 ? v.depthH * 0.03 : 0.0));
    s.sideOffset = ToFloat(v.shading < 0 ? v.shading * 0.01 : 0.0);
    s.exitGain = ToFloat(((std::abs(v.depthH) + std::abs(v.depthV)) * 0.03 + std::abs(v.shading) * 0.01) *
                         v.exit * 0.005);

    s.shearX = ToFloat(v.n * 0.02);
    s.shearY = ToFloat(v.l * 0.02);

    s.spacingY = static_cast<float>(v.a);
    s.spacingX = static_cast<float>(v.b);
    const double a = Wide(s.spacingY);
    const double b = Wide(s.spacingX);
    const float d = ToFloat(Wide(s.shearX) * Wide(s.shearY));
    const float e = ToFloat(Wide(d) + 1.0);
    const float f = ToFloat(1.0 - Wide(d));
    s.bigY = ToFloat(Wide(e) * a);
    s.smallY = ToFloat(Wide(f) * a);
    s.bigX = ToFloat(Wide(e) * b);
    s.smallX = ToFloat(Wide(f) * b);
    s.shearStepY = ToFloat(2.0 * Wide(s.shearX) * a);
    s.shearStepX = ToFloat(2.0 * Wide(s.shearY) * b);
    s.cornerStepY = ToFloat(2.0 * Wide(d) * a);
    s.cornerStepX = ToFloat(2.0 * Wide(d) * b);
    s.aspect = ToFloat(Wide(e) / Wide(f));

    s.depthY = ToFloat((v.depthV * 1.5) / (Wide(s.bigY) * 50.0));
    s.depthX = ToFloat((v.depthH * 1.5) / (Wide(s.bigX) * 50.0));

    const double q1 = ZoomRatio(referenceWidth, std::fabs(Wide(s.shearX)) * a);
    const double q2 = ZoomRatio(referenceHeight, std::fabs(Wide(s.shearY)) * b);
    s.zoom = ToFloat((Wide(f) / Wide(e) + 1.0) * std::max(q1, q2) * 0.5);

    const float w = ToFloat(Wide(std::min(s.bigY, s.bigX)) * v.blurSetting * 0.02);
    s.blurSmall = ToFloat(Wide(w) / Wide(s.aspect));  // from w before its own correction
    s.blurLarge = w;
    if (s.blurLarge < 2.0f) s.blurLarge = 2.0f;
    if (s.blurSmall < 2.0f) s.blurSmall = 2.0f;

    s.shiftY = static_cast<float>(v.shiftYInt);
    s.shiftX = static_cast<float>(v.shiftXInt);
    return s;
}

RenderConstants BuildGeometry(const Params& params, float scale, int32_t planes, int32_t referenceWidth,
                              int32_t referenceHeight) {
    RenderConstants c;
    const StripValues values = ComputeStripValues(params, scale, planes);

    const double angle = (FieldValue(params, field::kRotate) - kRotateCentre) * kRotateStep;
    c.rotationCos = ToFloat(std::cos(angle));
    c.rotationSin = ToFloat(std::sin(angle));
    c.perspective = ToFloat(FieldValue(params, field::kPerspective) * Wide(kPerspectiveStep));

    const int32_t deform = FieldValue(params, field::kBackgroundDeformation);
    c.deformOn = deform != 0;
    // The weight is the square of the setting, taken with pow in double.
    c.deformWeight = ToFloat(std::pow(deform * Wide(kDeformStep), 2.0));
    c.antialiasOn = FieldValue(params, field::kAntialiasing) != 0;
    c.saturationGain = ToFloat(FieldValue(params, field::kSaturation) * Wide(kSaturationStep));

    c.backgroundColor = DecodeColourWord(FieldValue(params, field::kBackgroundColor), planes);
    c.shadowColor = DecodeColourWord(FieldValue(params, field::kGradientShadowColor), planes);
    c.sideColor = DecodeColourWord(FieldValue(params, field::kSideShadowColor), planes);
    BuildBrightnessLut(FieldValue(params, field::kBrightnessRatio), c);

    c.strip = BuildStripRecord(values, referenceWidth, referenceHeight);
    return c;
}

}  // namespace orlo::engine
