#include "hosts/gimp/drawable_pixels.h"

#include <libgimp/gimp.h>

#include "hosts/common/host_error.h"

namespace orlo::gimp {
namespace {

// How each of GIMP's precisions reaches the filter: 8-bit samples at 8 bits,
// anything deeper at 16 (the module's deepest); what loses precision on the
// way is named for the note.
struct PrecisionPath {
    GimpPrecision precision;
    int sampleBytes;
    const char* reduced;  // the samples that go through 16 bits, or nullptr
};

constexpr PrecisionPath kPrecisionPaths[] = {
    {GIMP_PRECISION_U8_LINEAR, 1, nullptr},
    {GIMP_PRECISION_U8_GAMMA, 1, nullptr},
    {GIMP_PRECISION_U16_LINEAR, 2, nullptr},
    {GIMP_PRECISION_U16_GAMMA, 2, nullptr},
    {GIMP_PRECISION_U32_LINEAR, 2, "32-bit integer"},
    {GIMP_PRECISION_U32_GAMMA, 2, "32-bit integer"},
    {GIMP_PRECISION_HALF_LINEAR, 2, "16-bit floating-point"},
    {GIMP_PRECISION_HALF_GAMMA, 2, "16-bit floating-point"},
    {GIMP_PRECISION_FLOAT_LINEAR, 2, "32-bit floating-point"},
    {GIMP_PRECISION_FLOAT_GAMMA, 2, "32-bit floating-point"},
    {GIMP_PRECISION_DOUBLE_LINEAR, 2, "64-bit floating-point"},
    {GIMP_PRECISION_DOUBLE_GAMMA, 2, "64-bit floating-point"},
};

// A precision a later GIMP adds goes through 16 bits too.
constexpr PrecisionPath kUnknownPrecision = {GimpPrecision(0), 2, "deeper"};

const PrecisionPath& PathOf(GimpPrecision precision) {
    for (const PrecisionPath& path : kPrecisionPaths) {
        if (path.precision == precision) return path;
    }
    return kUnknownPrecision;
}

// Perceptual (gamma) samples, as the module's pixels are in every host; GEGL
// converts from and to the drawable's own format, linear or not.
const Babl* PixelFormat(int channels, int sampleBytes) {
    static const char* const kNames[2][2] = {{"R'G'B' u8", "R'G'B'A u8"}, {"R'G'B' u16", "R'G'B'A u16"}};
    return babl_format(kNames[sampleBytes == 2][channels == 4]);
}

const char* KindOfLayer(int32_t drawable) {
    if (gimp_drawable_is_gray(drawable)) return "grey";
    if (gimp_drawable_is_indexed(drawable)) return "indexed";
    return "not RGB";
}

// GIMP lets a filter that takes RGB alone be called on any layer from a script.
void RequireRgb(int32_t drawable) {
    if (gimp_drawable_is_rgb(drawable)) return;
    throw hosts::HostError(std::string("Orlo 3D filters RGB layers; this layer is ") + KindOfLayer(drawable) +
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
    const PrecisionPath& path = PathOf(gimp_image_get_precision(image));
    picture.image = hosts::MakeImage(width, height, channels, path.sampleBytes);
    if (path.reduced) {
        picture.note = std::string("Orlo 3D: this image's ") + path.reduced + " samples were filtered at 16 bits";
    }
    const BufferRef source(gimp_drawable_get_buffer(drawable));
    const GeglRectangle whole = {0, 0, width, height};
    gegl_buffer_get(source.buffer, &whole, 1.0, PixelFormat(channels, path.sampleBytes),
                    picture.image.pixels.data(), GEGL_AUTO_ROWSTRIDE, GEGL_ABYSS_NONE);
    return picture;
}

void WriteDrawable(int32_t drawable, const hosts::Image& filtered) {
    {
        const BufferRef shadow(gimp_drawable_get_shadow_buffer(drawable));
        const GeglRectangle whole = {0, 0, filtered.width, filtered.height};
        gegl_buffer_set(shadow.buffer, &whole, 0, PixelFormat(filtered.channels, filtered.sampleBytes),
                        filtered.pixels.data(), GEGL_AUTO_ROWSTRIDE);
    }  // released first: that sends the shadow's tiles to GIMP
    gimp_drawable_merge_shadow(drawable, TRUE);
    gimp_drawable_update(drawable, 0, 0, filtered.width, filtered.height);
}

}  // namespace orlo::gimp
