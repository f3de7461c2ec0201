// Skins at a dialog's scale: the artwork set drawn nearest at or above the
// scale, reduced with an area filter where the scale lies between two sets.
// White is the skins' transparent key, so the filter averages only what is
// covered and keeps a pixel transparent where less than half of it is.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display_scale.h"
#include "platform/graphics.h"

namespace orlo {

// How a skin's pixels are laid out: one picture, or square frames side by
// side (a selector strip), which stay square and whole at every scale.
enum class SkinLayout { Single, Frames };

// The set drawn at `percent`, its resources numbered the 100 % skin's plus
// idOffset.
struct SkinSet {
    int32_t percent;
    uint16_t idOffset;
};
// The nearest set at or above the scale; the largest one above all sets.
SkinSet SkinSetFor(platform::DisplayScale scale);
// Whether the set is drawn at exactly that scale (no reduction needed).
bool DrawnAt(const SkinSet& set, platform::DisplayScale scale);

// The size of a skin of that 100 % size at the scale.
platform::Size ScaledSkinSize(platform::Size at100, platform::DisplayScale scale, SkinLayout layout);

// Pixels as rows of colours, top row first.
struct SkinPixels {
    int32_t width = 0, height = 0;
    std::vector<platform::Color> colors;
};
// Resamples to the size (each output pixel the area average of what it
// covers); for SkinLayout::Frames each frame on its own, source and target
// frames as wide as high. A covered pixel never comes out pure white.
SkinPixels ResampleSkin(const SkinPixels& source, platform::Size target, SkinLayout layout);

}  // namespace orlo
