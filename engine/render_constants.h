// Everything one render needs, prepared once before its first pixel.
#pragma once

#include <array>
#include <cstdint>

namespace orlo::engine {

// The integer values of the geometry, taken from the settings and the scale.
struct StripValues {
    int32_t a = 2;            // strip height in render pixels (vertical spacing × scale)
    int32_t b = 2;            // strip width in render pixels (horizontal spacing × scale)
    int32_t n = 0;            // 50 − 2·padH, never ±50
    int32_t l = 0;            // 2·padV − 50, never ±50
    int32_t depthV = 0;       // gradient depths, gradV − 25 and gradH − 25
    int32_t depthH = 0;
    int32_t shading = 0;      // (side shading − 50) × 3 / 2
    int32_t exit = 0;         // light exiting, 0 under a transparent gradient colour
    int32_t blurSetting = 0;
    int32_t orientation = 0;  // 0, 1 or 2; 3 shades no corner
    int32_t shiftYInt = 0;
    int32_t shiftXInt = 0;
};

// The woven pattern: spacings, shear, segment sizes, gradients and shading terms.
struct StripRecord {
    float spacingY = 2, spacingX = 2;  // a and b
    float shearX = 0, shearY = 0;      // sx and sy
    float bigY = 2, smallY = 2, bigX = 2, smallX = 2;
    float shearStepY = 0, shearStepX = 0;
    float cornerStepY = 0, cornerStepX = 0;
    float aspect = 1;
    float depthY = 0, depthX = 0;
    float blurLarge = 2, blurSmall = 2;
    float zoom = 1;
    float lightOffset = 0, exitGain = 0, sideOffset = 0;
    std::array<float, 4> cornerShade{1, 1, 1, 1};
    float shiftX = 0, shiftY = 0;
};

// A colour as the engine uses it: three bytes, an alpha byte (0 transparent,
// 255 opaque) and whether it tints or, on a transparency plane, fades.
struct EngineColour {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool opaque = true;
};

struct RenderConstants {
    StripRecord strip;
    float rotationCos = 1, rotationSin = 0;
    float perspective = 0;  // P, field 31 × 1/70
    bool deformOn = false;
    float deformWeight = 0;
    bool antialiasOn = false;
    float saturationGain = 0;
    // Channel i becomes min(brightnessBase + i × brightnessStep, 255),
    // truncated: the table holds it for every byte.
    double brightnessBase = 0, brightnessStep = 1;
    std::array<uint8_t, 256> brightnessLut{};
    EngineColour backgroundColor, shadowColor, sideColor;
};

}  // namespace orlo::engine
