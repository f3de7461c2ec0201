// A GIMP drawable as the filter takes it: the whole layer, RGB or RGBA, rows
// packed, 8-bit images at 8 bits and deeper ones at 16; and the filtered
// pixels given back through the shadow buffer, which GIMP converts to the
// drawable's precision and blends into the layer by the selection as one undo
// step.
#pragma once

#include <string>

#include "hosts/common/image_io.h"

namespace orlo::gimp {

struct DrawablePicture {
    hosts::Image image;
    std::string note;  // a conversion the user should hear of, or empty
};

// Throws HostError for a drawable that is not RGB (grey, indexed).
DrawablePicture ReadDrawable(int32_t image, int32_t drawable);

// Until this is called, the layer keeps every pixel it had: a run stopped
// before (GIMP's cancel ends the plug-in) leaves it as it was.
void WriteDrawable(int32_t drawable, const hosts::Image& filtered);

}  // namespace orlo::gimp
