#include "hosts/gimp/drawable_pixels.h"

#include <libgimp/gimp.h>

#include "hosts/common/cli_error.h"

namespace orlo::gimp {
namespace {

// Perceptual (gamma) 8-bit samples, as the module's pixels are in every host.
const Babl* PixelFormat(int channels) { return babl_format(channels == 4 ? "R'G'B'A u8" : "R'G'B' u8"); }

const char* KindOfLayer(int32_t drawable) {
    if (gimp_drawable_is_gray(drawable)) return "grey";
    if (gimp_drawable_is_indexed(drawable)) return "indexed";
    return "not RGB";
}

// GIMP lets a filter that takes RGB alone be called on any layer from a script.
void RequireRgb(int32_t drawable) {
    if (gimp_drawable_is_rgb(drawable)) return;
    throw hosts::CliError(std::string("Orlo 3D filters RGB layers; this layer is ") + KindOfLayer(drawable) +
                          " (Image > Mode > RGB converts the image)");
}

struct BufferRef {
    explicit BufferRef(GeglBuffer* buffer) : buffer(buffer) {}
    ~BufferRef() {
        if (buffer) g_object_unref(buffer);
    }
    BufferRef(const BufferRef&) = delete;
    BufferRef& operator=(const BufferRef&) = delete;
    GeglBuffer* buffer;
};

}  // namespace

DrawablePicture ReadDrawable(int32_t image, int32_t drawable) {
    RequireRgb(drawable);
    DrawablePicture picture;
    const int width = gimp_drawable_width(drawable);
    const int height = gimp_drawable_height(drawable);
    const int channels = gimp_drawable_has_alpha(drawable) ? 4 : 3;
    picture.image = hosts::MakeImage(width, height, channels);
    if (gimp_image_get_precision(image) != GIMP_PRECISION_U8_GAMMA) {
        picture.note = "Orlo 3D filters 8 bits per channel: this image's deeper samples went through 8 bits";
    }
    const BufferRef source(gimp_drawable_get_buffer(drawable));
    const GeglRectangle whole = {0, 0, width, height};
    gegl_buffer_get(source.buffer, &whole, 1.0, PixelFormat(channels), picture.image.pixels.data(),
                    GEGL_AUTO_ROWSTRIDE, GEGL_ABYSS_NONE);
    return picture;
}

void WriteDrawable(int32_t drawable, const hosts::Image& filtered) {
    {
        const BufferRef shadow(gimp_drawable_get_shadow_buffer(drawable));
        const GeglRectangle whole = {0, 0, filtered.width, filtered.height};
        gegl_buffer_set(shadow.buffer, &whole, 0, PixelFormat(filtered.channels), filtered.pixels.data(),
                        GEGL_AUTO_ROWSTRIDE);
    }  // released first: that sends the shadow's tiles to GIMP
    gimp_drawable_merge_shadow(drawable, TRUE);
    gimp_drawable_update(drawable, 0, 0, filtered.width, filtered.height);
}

}  // namespace orlo::gimp
