// Picture files on Linux through libvips: every format it reads, the writers it
// has, streamed so that only the picture itself is held in memory, and the
// colour profile and metadata carried from input to output.
#include <malloc.h>
#include <sched.h>
#include <unistd.h>
#include <vips/vips.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <span>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>

#include "hosts/common/host_error.h"
#include "hosts/common/image_io.h"
#include "hosts/common/picture_markers.h"
#include "hosts/common/pixel_limit.h"
#include "hosts/common/png_data_check.h"
#include "hosts/common/png_reader_stb.h"
#include "hosts/common/row_feed.h"
#include "hosts/common/temporary_file.h"

namespace orlo::hosts {

namespace {

struct GObjectRelease {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
using VipsImagePtr = std::unique_ptr<VipsImage, GObjectRelease>;
using VipsTargetPtr = std::unique_ptr<VipsTarget, GObjectRelease>;

// Header fields every image has; the rest is metadata to carry.
constexpr std::string_view kHeaderFields[] = {"width",   "height",  "bands", "format",  "coding",      "interpretation",
                                             "xoffset", "yoffset", "xres",  "yres",    "filename",    "vips-loader",
                                             "vips-sequential",   "page-height", "n-pages"};

bool IsStandardStream(const std::string& name) { return name == kStandardStream; }

// The library's last warning, which often names the damage its error does not
// ("Not enough image data" behind "libpng read error").
std::mutex warningLock;
std::string lastWarning;

void KeepLibraryWarning(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
    const std::lock_guard<std::mutex> hold(warningLock);
    lastWarning = message ? message : "";
}

std::string TakeLibraryWarning() {
    const std::lock_guard<std::mutex> hold(warningLock);
    return std::exchange(lastWarning, std::string());
}

void StartVips() {
    static const bool started = [] {
        if (VIPS_INIT("orlo3d") != 0) throw HostError("the image library libvips could not start");
        // One operation per picture: caching them would only hold memory.
        vips_cache_set_max(0);
        // Its warnings would break the one-line reports; failures come back as errors.
        g_log_set_handler("VIPS", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE), KeepLibraryWarning,
                          nullptr);
        return true;
    }();
    (void)started;
}

// The first line of libvips's error buffer, which is then emptied.
std::string LibraryReason() {
    std::string text = vips_error_buffer();
    vips_error_clear();
    const size_t end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    return text.empty() ? "unknown reason" : text;
}

[[noreturn]] void Fail(const std::string& what) { throw HostError(what + " (" + LibraryReason() + ")"); }

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "jpegload_source" -> "jpg": the name --format takes.
std::string FormatOfLoader(const char* loader) {
    std::string name = loader ? loader : "";
    const size_t load = name.find("load");
    if (load != std::string::npos) name.resize(load);
    if (name == "jpeg") return "jpg";
    if (name == "tiff") return "tif";
    if (name == "heif") return "heic";
    return name;
}

// Stops a read or write on request, from libvips's progress signal.
struct ProgressHook {
    const IoProgress* progress;
    int shown = -1;
};

void OnEval(VipsImage* image, VipsProgress* state, gpointer user) {
    auto* hook = static_cast<ProgressHook*>(user);
    if (state->percent == hook->shown) return;
    hook->shown = state->percent;
    if (!(*hook->progress)(state->percent)) vips_image_set_kill(image, TRUE);
}

void WatchProgress(VipsImage* image, ProgressHook& hook) {
    if (!*hook.progress) return;
    vips_image_set_progress(image, TRUE);
    g_signal_connect(image, "eval", G_CALLBACK(OnEval), &hook);
}

bool Stopped(const IoProgress& progress, const ProgressHook& hook) {
    return progress && hook.shown >= 0 && !progress(hook.shown);
}

// Replaces `image` by the result of an operation, or fails naming the source.
template <typename Operation>
void Apply(VipsImagePtr& image, const std::string& origin, Operation operation) {
    VipsImage* result = nullptr;
    if (operation(image.get(), &result) != 0) Fail(origin + ": cannot be converted for the filter");
    image.reset(result);
}

// Samples scaled from `range` to 0-255, rounded to the nearest.
int ToUchar(VipsImage* in, VipsImage** out, double scale) {
    VipsImage* scaled = nullptr;
    VipsImage* floored = nullptr;
    const int failed = vips_linear1(in, &scaled, scale, 0.5, nullptr) || vips_floor(scaled, &floored, nullptr) ||
                       vips_cast(floored, out, VIPS_FORMAT_UCHAR, nullptr);
    if (scaled) g_object_unref(scaled);
    if (floored) g_object_unref(floored);
    return failed;
}

// CMYK (and any alpha after it) to 8-bit RGB: red = (1 - C)(1 - K), green
// and blue likewise from M and Y.
int PlainCmykToRgb(VipsImage* in, VipsImage** out) {
    const double range = in->BandFmt == VIPS_FORMAT_USHORT ? 65535.0 : 255.0;
    std::vector<VipsImage*> made;
    auto keep = [&](VipsImage* image) {
        made.push_back(image);
        return image;
    };
    VipsImage *ink = nullptr, *cmy = nullptr, *k = nullptr, *product = nullptr, *rgb = nullptr;
    bool failed = vips_linear1(in, &ink, -1.0, range, nullptr) != 0;
    keep(ink);
    failed = failed || vips_extract_band(ink, &cmy, 0, "n", 3, nullptr) || !keep(cmy);
    failed = failed || vips_extract_band(ink, &k, 3, nullptr) || !keep(k);
    failed = failed || vips_multiply(cmy, k, &product, nullptr) || !keep(product);
    failed = failed || ToUchar(product, &rgb, 255.0 / (range * range)) || !keep(rgb);
    VipsImage* joined = rgb;
    if (!failed && in->Bands > 4) {
        VipsImage *alpha = nullptr, *alpha8 = nullptr;
        failed = vips_extract_band(in, &alpha, 4, "n", in->Bands - 4, nullptr) || !keep(alpha);
        failed = failed || ToUchar(alpha, &alpha8, 255.0 / range) || !keep(alpha8);
        joined = nullptr;
        failed = failed || vips_bandjoin2(rgb, alpha8, &joined, nullptr) || !keep(joined);
    }
    failed = failed || vips_copy(joined, out, "interpretation", VIPS_INTERPRETATION_sRGB, nullptr);
    for (VipsImage* image : made) {
        if (image) g_object_unref(image);
    }
    return failed ? -1 : 0;
}

std::string DepthName(VipsBandFormat format) {
    switch (format) {
        case VIPS_FORMAT_CHAR: return "signed 8-bit";
        case VIPS_FORMAT_USHORT:
        case VIPS_FORMAT_SHORT: return "16-bit";
        case VIPS_FORMAT_UINT:
        case VIPS_FORMAT_INT: return "32-bit";
        case VIPS_FORMAT_FLOAT:
        case VIPS_FORMAT_DOUBLE: return "floating-point";
        default: return "complex";
    }
}

bool IsGrey(VipsInterpretation interpretation) {
    return interpretation == VIPS_INTERPRETATION_B_W || interpretation == VIPS_INTERPRETATION_GREY16;
}

bool IsRgb(VipsInterpretation interpretation) {
    return interpretation == VIPS_INTERPRETATION_sRGB || interpretation == VIPS_INTERPRETATION_RGB16 ||
           interpretation == VIPS_INTERPRETATION_RGB;
}

// The EXIF block with its second directory (IFD1, the thumbnail's) cut off:
// the thumbnail is the unfiltered input and would still show it, and the
// writers rebuild the block from the directories they can reach. The same
// bytes when it has none or cannot be read.
std::vector<uint8_t> WithoutThumbnail(std::vector<uint8_t> exif) {
    // "Exif\0\0" (as libvips keeps it), then the TIFF header.
    const size_t tiff = exif.size() >= 6 && std::memcmp(exif.data(), "Exif\0\0", 6) == 0 ? 6 : 0;
    if (exif.size() < tiff + 8) return exif;
    const bool little = exif[tiff] == 'I' && exif[tiff + 1] == 'I';
    if (!little && !(exif[tiff] == 'M' && exif[tiff + 1] == 'M')) return exif;
    auto read = [&](size_t at, int bytes) {
        uint32_t value = 0;
        for (int k = 0; k < bytes; ++k) value |= uint32_t(exif[at + k]) << (8 * (little ? k : bytes - 1 - k));
        return value;
    };
    const uint64_t ifd0 = tiff + uint64_t(read(tiff + 4, 4));
    if (ifd0 + 2 > exif.size()) return exif;
    const uint64_t next = ifd0 + 2 + 12 * uint64_t(read(size_t(ifd0), 2));
    if (next + 4 > exif.size()) return exif;
    std::fill_n(exif.begin() + std::ptrdiff_t(next), 4, uint8_t(0));
    return exif;
}

}  // namespace

// libvips's own level: a balance of size and time.
const int kDefaultCompression = 6;

// The metadata fields of the input, held on an image without pixels.
class PictureMetadata {
public:
    PictureMetadata(VipsImage* source, bool keepProfile, JpegMarkers markers)
        : carrier_(vips_image_new()), markers_(std::move(markers)) {
        xres_ = source->Xres;
        yres_ = source->Yres;
        gchar** fields = vips_image_get_fields(source);
        for (gchar** field = fields; *field; ++field) {
            const std::string_view name = *field;
            if (std::find(std::begin(kHeaderFields), std::end(kHeaderFields), name) != std::end(kHeaderFields)) continue;
            if (!keepProfile && name == VIPS_META_ICC_NAME) continue;
            GValue value = G_VALUE_INIT;
            if (vips_image_get(source, *field, &value) == 0) {
                vips_image_set(carrier_.get(), *field, &value);
                g_value_unset(&value);
            }
        }
        g_strfreev(fields);
        const void* exif = nullptr;
        size_t exifSize = 0;
        if (vips_image_get_typeof(carrier_.get(), VIPS_META_EXIF_NAME) &&
            vips_image_get_blob(carrier_.get(), VIPS_META_EXIF_NAME, &exif, &exifSize) == 0) {
            const auto* bytes = static_cast<const uint8_t*>(exif);
            const std::vector<uint8_t> trimmed = WithoutThumbnail(std::vector<uint8_t>(bytes, bytes + exifSize));
            vips_image_set_blob_copy(carrier_.get(), VIPS_META_EXIF_NAME, trimmed.data(), trimmed.size());
        }
        // Setting an EXIF block spreads its tags into fields; the thumbnail's go with it.
        fields = vips_image_get_fields(carrier_.get());
        for (gchar** field = fields; *field; ++field) {
            const std::string_view name = *field;
            if (name.starts_with("exif-ifd1-") || name == "jpeg-thumbnail-data") vips_image_remove(carrier_.get(), *field);
        }
        g_strfreev(fields);
        // The picture is upright now; an EXIF orientation carried along would turn it again.
        vips_image_remove(carrier_.get(), "exif-ifd0-Orientation");
        vips_image_set_int(carrier_.get(), VIPS_META_ORIENTATION, 1);
    }

    void CopyTo(VipsImage* image) const {
        image->Xres = xres_;
        image->Yres = yres_;
        gchar** fields = vips_image_get_fields(carrier_.get());
        for (gchar** field = fields; *field; ++field) {
            const std::string_view name = *field;
            if (std::find(std::begin(kHeaderFields), std::end(kHeaderFields), name) != std::end(kHeaderFields)) continue;
            GValue value = G_VALUE_INIT;
            if (vips_image_get(carrier_.get(), *field, &value) == 0) {
                vips_image_set(image, *field, &value);
                g_value_unset(&value);
            }
        }
        g_strfreev(fields);
    }

    // Formats whose files get what libvips does not write (see Rewritten).
    bool RewritesFile(const std::string& format) const {
        if (IsJpeg(format)) return true;
        return format == "jxl" && (vips_image_get_typeof(carrier_.get(), VIPS_META_EXIF_NAME) ||
                                   vips_image_get_typeof(carrier_.get(), VIPS_META_XMP_NAME));
    }

    // A file Rewritten changes only before its picture data: it can be
    // streamed, holding only its start (see ReachesScan).
    bool RewritesStartOnly(const std::string& format) const { return IsJpeg(format); }

    // The file libvips wrote for `written`, with the JFIF density and the
    // input's comments in a JPEG, the EXIF and XMP boxes in a JPEG XL file.
    std::vector<uint8_t> Rewritten(const std::string& format, std::span<const uint8_t> file, VipsImage* written) const {
        if (IsJpeg(format)) return WithJfifAndComments(file, DensityOf(written), markers_.comments);
        return JxlWithMetadata(file, Blob(VIPS_META_EXIF_NAME), Blob(VIPS_META_XMP_NAME));
    }

    // The input's comments as PNG text chunks.
    void AddPngComments(VipsImage* image) const {
        for (size_t i = 0; i < markers_.comments.size(); ++i) {
            const std::string field = "png-comment-" + std::to_string(i) + "-Comment";
            if (!vips_image_get_typeof(image, field.c_str())) vips_image_set_string(image, field.c_str(), markers_.comments[i].c_str());
        }
    }

    // The estimated quality of a JPEG input.
    std::optional<int> InputQuality() const { return markers_.quality; }

    static bool IsJpeg(const std::string& format) { return format == "jpg" || format == "jpeg" || format == "jpe"; }

private:

    std::span<const uint8_t> Blob(const char* name) const {
        const void* data = nullptr;
        size_t length = 0;
        if (!vips_image_get_typeof(carrier_.get(), name) || vips_image_get_blob(carrier_.get(), name, &data, &length) != 0) {
            return {};
        }
        return {static_cast<const uint8_t*>(data), length};
    }

    // An unknown unit stays unknown (the aspect ratio alone); else the
    // resolution libvips writes into the EXIF block, in the input's unit.
    JfifDensity DensityOf(VipsImage* written) const {
        if (markers_.density && markers_.density->unit == JfifDensity::kAspectOnly) return *markers_.density;
        const char* unit = nullptr;
        const bool centimetres = vips_image_get_typeof(written, "resolution-unit") &&
                                 vips_image_get_string(written, "resolution-unit", &unit) == 0 && unit &&
                                 std::string_view(unit) == "cm";
        const double perMillimetre = centimetres ? 10.0 : 25.4;
        auto dots = [&](double resolution) {
            return uint16_t(std::clamp(std::lround(resolution * perMillimetre), 1L, 65535L));
        };
        return {centimetres ? JfifDensity::kPerCentimetre : JfifDensity::kPerInch, dots(written->Xres), dots(written->Yres)};
    }

    VipsImagePtr carrier_;
    JpegMarkers markers_;
    double xres_ = 0;
    double yres_ = 0;
};

namespace {

std::vector<uint8_t> ReadStandardInput() {
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    ssize_t got = 0;
    while ((got = ::read(STDIN_FILENO, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < 0) throw HostError("standard input cannot be read");
    if (bytes.empty()) throw HostError("standard input is empty: no picture to read");
    return bytes;
}

// Opens the picture lazily: only its header is read here. Data that is cut
// short or damaged fails the read instead of leaving grey or black rows.
VipsImagePtr OpenPicture(const std::string& source, const std::vector<uint8_t>& streamed, VipsAccess access) {
    constexpr VipsFailOn kFailOn = VIPS_FAIL_ON_ERROR;
    VipsImage* image = IsStandardStream(source)
                           ? vips_image_new_from_buffer(streamed.data(), streamed.size(), "", "access", access,
                                                        "fail_on", kFailOn, nullptr)
                           : vips_image_new_from_file(source.c_str(), "access", access, "fail_on", kFailOn, nullptr);
    if (!image) {
        const std::string reason = LibraryReason();
        const std::string origin = IsStandardStream(source) ? "standard input" : source;
        throw HostError(origin + ": not a picture orlo3d can read (" + reason + ")");
    }
    return VipsImagePtr(image);
}

// A PNG gets the structure checks of orlo3d.exe's reader: its size against
// the pixel limit and its file against the picture its header declares before
// libvips allocates for it; its layout, CRCs, zlib checksum and rows on a
// thread of their own while libvips decodes it, so that the checks cost no
// time of the read.
class PngCheckBeside {
public:
    PngCheckBeside(const std::string& source, const std::vector<uint8_t>& streamed, const std::string& origin)
        : origin_(origin) {
        if (IsStandardStream(source)) {
            if (HasPngSignature(streamed)) bytes_ = std::make_unique<SpanBytes>(streamed);
        } else {
            auto file = std::make_unique<FileBytes>(source);
            uint8_t signature[8] = {};
            const std::span<const uint8_t> start = file->Opened() ? file->Read(0, sizeof signature) : std::span<const uint8_t>();
            if (HasPngSignature(start)) bytes_ = std::move(file);
        }
        if (!bytes_) return;
        if (const std::optional<PngHeader> header = PngHeaderOf(*bytes_)) {
            ThrowIfUnsound({PixelLimitProblem(header->width, header->height, PixelLimit()), true}, origin_);
            // No chunk holds more picture data than the file has bytes.
            ThrowIfUnsound({PngDataShortfall(*header, bytes_->Size())}, origin_);
        }
        verdict_ = std::async(std::launch::async, [this] { return CheckPngData(*bytes_, PixelLimit()); });
    }
    PngCheckBeside(const PngCheckBeside&) = delete;
    PngCheckBeside& operator=(const PngCheckBeside&) = delete;
    ~PngCheckBeside() {
        if (verdict_.valid()) verdict_.wait();
    }

    // Throws the check's refusal, once it is done.
    void ThrowIfDamaged() {
        if (verdict_.valid()) ThrowIfUnsound(verdict_.get(), origin_);
    }

private:
    std::string origin_;
    std::unique_ptr<ByteSource> bytes_;
    std::future<PngVerdict> verdict_;
};

// The picture, through libvips, as the filter takes it.
Picture DecodePicture(const std::string& source, const std::vector<uint8_t>& streamed, const std::string& origin,
                      const IoProgress& progress, int largestSide, ReadDepth depth);

}  // namespace

Picture ReadPicture(const std::string& source, const IoProgress& progress, int largestSide) {
    return ReadPicture(source, progress, largestSide, ReadDepth{8});
}

Picture ReadPicture(const std::string& source, const IoProgress& progress, int largestSide, ReadDepth depth) {
    StartVips();
    const std::string origin = IsStandardStream(source) ? "standard input" : source;
    std::vector<uint8_t> streamed;
    if (IsStandardStream(source)) {
        streamed = ReadStandardInput();
    } else {
        std::error_code error;
        if (!std::filesystem::exists(source, error)) throw HostError(source + ": no such file");
        if (std::filesystem::is_directory(source, error)) throw HostError(source + ": is a folder, not a file");
    }

    PngCheckBeside pngCheck(source, streamed, origin);
    try {
        Picture picture = DecodePicture(source, streamed, origin, progress, largestSide, depth);
        pngCheck.ThrowIfDamaged();
        // The decoder's threads leave their freed buffers in their own heaps;
        // given back now, they do not stay resident beside the render's.
        malloc_trim(0);
        return picture;
    } catch (const HostError&) {
        // A damage the check names is the plainer reason.
        pngCheck.ThrowIfDamaged();
        throw;
    }
}

namespace {

Picture ReadInto(Picture& picture, VipsImagePtr& image, const std::string& source, const std::vector<uint8_t>& streamed,
                 const std::string& origin, const IoProgress& progress, bool keepProfile, int sampleBytes);

// The picture in 16-bit RGB (with its alpha), where libvips converts its
// colour space at that depth; false leaves it to the 8-bit conversions.
bool ToDeepRgb(VipsImagePtr& image, const std::string& origin, bool& keepProfile) {
    const VipsInterpretation interpretation = vips_image_guess_interpretation(image.get());
    const bool alpha = vips_image_hasalpha(image.get()) != 0;
    const int colourBands = image->Bands - (alpha ? 1 : 0);
    const bool floating = image->BandFmt == VIPS_FORMAT_FLOAT || image->BandFmt == VIPS_FORMAT_DOUBLE;
    if (colourBands == 3 && (interpretation == VIPS_INTERPRETATION_RGB16 ||
                             ((interpretation == VIPS_INTERPRETATION_sRGB ||
                               interpretation == VIPS_INTERPRETATION_MULTIBAND) &&
                              image->BandFmt == VIPS_FORMAT_USHORT))) {
        // Already 16-bit RGB: only named so.
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_copy(in, out, "interpretation", VIPS_INTERPRETATION_RGB16, nullptr);
        });
    } else if (interpretation == VIPS_INTERPRETATION_GREY16 && colourBands == 1) {
        keepProfile = false;
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_colourspace(in, out, VIPS_INTERPRETATION_RGB16, nullptr);
        });
    } else if (floating && colourBands == 3 && interpretation == VIPS_INTERPRETATION_sRGB) {
        // Floating-point sRGB is read as 0 .. 1 (TIFF's and EXR's convention).
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_linear1(in, out, double(kDeepFileSampleMax), 0.5, nullptr);
        });
    } else if (floating && vips_colourspace_issupported(image.get()) && interpretation != VIPS_INTERPRETATION_CMYK &&
               colourBands >= 3) {
        keepProfile = interpretation == VIPS_INTERPRETATION_scRGB ? keepProfile : false;
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_colourspace(in, out, VIPS_INTERPRETATION_RGB16, nullptr);
        });
    } else {
        return false;
    }
    if (image->BandFmt != VIPS_FORMAT_USHORT) {
        // The cast clips to 0 .. 65535.
        Apply(image, origin, [](VipsImage* in, VipsImage** out) { return vips_cast(in, out, VIPS_FORMAT_USHORT, nullptr); });
    }
    return image->Bands == 3 || image->Bands == 4;
}

Picture DecodePicture(const std::string& source, const std::vector<uint8_t>& streamed, const std::string& origin,
                      const IoProgress& progress, int largestSide, ReadDepth depth) {
    Picture picture;
    VipsImagePtr image = OpenPicture(source, streamed, VIPS_ACCESS_SEQUENTIAL);
    CheckPictureSides(origin, image->Xsize, image->Ysize, largestSide);
    const char* loader = nullptr;
    if (vips_image_get_string(image.get(), VIPS_META_LOADER, &loader) == 0) picture.format = FormatOfLoader(loader);
    vips_error_clear();
    int orientation = 1;
    if (vips_image_get_typeof(image.get(), VIPS_META_ORIENTATION) &&
        vips_image_get_int(image.get(), VIPS_META_ORIENTATION, &orientation) == 0 && orientation > 1 &&
        orientation <= 8) {
        // Turning needs the whole picture at once, not a stream of rows.
        image = OpenPicture(source, streamed, VIPS_ACCESS_RANDOM);
        Apply(image, origin, [](VipsImage* in, VipsImage** out) { return vips_autorot(in, out, nullptr); });
    }

    bool keepProfile = true;
    if (image->Coding != VIPS_CODING_NONE) {
        Apply(image, origin, [](VipsImage* in, VipsImage** out) { return vips_image_decode(in, out); });
    }
    const VipsBandFormat stored = image->BandFmt;
    const bool deepFile = stored != VIPS_FORMAT_UCHAR && stored != VIPS_FORMAT_CHAR;
    const bool deep = depth.bits == 16 || (depth.bits == 0 && deepFile);
    if (deep && deepFile && ToDeepRgb(image, origin, keepProfile)) {
        if (stored != VIPS_FORMAT_USHORT && stored != VIPS_FORMAT_SHORT) {
            picture.notes.push_back(origin + ": " + DepthName(stored) + " samples converted to 16 bits for the filter");
        }
        return ReadInto(picture, image, source, streamed, origin, progress, keepProfile, 2);
    }
    if (stored != VIPS_FORMAT_UCHAR && !deep) {
        picture.notes.push_back(origin + ": " + DepthName(stored) + " samples converted to 8 bits for the filter");
    }
    const VipsInterpretation interpretation = vips_image_guess_interpretation(image.get());
    const bool alpha = vips_image_hasalpha(image.get()) != 0;
    const int colourBands = image->Bands - (alpha ? 1 : 0);
    if (IsGrey(interpretation) || (colourBands == 1 && !IsRgb(interpretation))) {
        // Grey becomes RGB (the filter works in colour); a grey profile no longer fits.
        keepProfile = false;
        if (stored != VIPS_FORMAT_UCHAR && interpretation == VIPS_INTERPRETATION_GREY16) {
            Apply(image, origin, [](VipsImage* in, VipsImage** out) {
                return vips_colourspace(in, out, VIPS_INTERPRETATION_B_W, nullptr);
            });
        }
        if (image->BandFmt != VIPS_FORMAT_UCHAR) {
            Apply(image, origin, [](VipsImage* in, VipsImage** out) {
                return vips_cast(in, out, VIPS_FORMAT_UCHAR, "shift", in->BandFmt != VIPS_FORMAT_FLOAT &&
                                                                           in->BandFmt != VIPS_FORMAT_DOUBLE,
                                 nullptr);
            });
        }
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_copy(in, out, "interpretation", VIPS_INTERPRETATION_B_W, nullptr);
        });
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_colourspace(in, out, VIPS_INTERPRETATION_sRGB, nullptr);
        });
    } else if (colourBands == 3 && (IsRgb(interpretation) || interpretation == VIPS_INTERPRETATION_MULTIBAND)) {
        // Three channels that name no colour space are taken for RGB, as viewers take them.
        if (stored != VIPS_FORMAT_UCHAR && interpretation == VIPS_INTERPRETATION_RGB16) {
            Apply(image, origin, [](VipsImage* in, VipsImage** out) {
                return vips_colourspace(in, out, VIPS_INTERPRETATION_sRGB, nullptr);
            });
        }
    } else if (interpretation == VIPS_INTERPRETATION_CMYK && colourBands == 4) {
        // The filter's RGB is sRGB, which the old profile does not describe.
        keepProfile = false;
        if (vips_image_get_typeof(image.get(), VIPS_META_ICC_NAME)) {
            Apply(image, origin, [](VipsImage* in, VipsImage** out) {
                return vips_icc_transform(in, out, "srgb", "embedded", TRUE, "depth", 8, nullptr);
            });
            picture.notes.push_back(origin + ": CMYK converted to sRGB through its embedded colour profile");
        } else {
            // No profile says what its inks are: a generic press profile guesses
            // worse than the plain formula other tools use.
            Apply(image, origin, PlainCmykToRgb);
            picture.notes.push_back(origin + ": CMYK without a colour profile, converted to RGB plainly, "
                                             "as (1 - C)(1 - K) for red and likewise green and blue");
        }
    } else if (vips_colourspace_issupported(image.get())) {
        // CMYK, Lab and the like: the filter's RGB is sRGB, which the old profile does not describe.
        keepProfile = false;
        Apply(image, origin, [](VipsImage* in, VipsImage** out) {
            return vips_colourspace(in, out, VIPS_INTERPRETATION_sRGB, nullptr);
        });
    } else {
        throw HostError(origin + ": a picture of " + std::to_string(image->Bands) +
                       " channels; orlo3d takes grey, RGB and either with alpha");
    }
    if (image->BandFmt != VIPS_FORMAT_UCHAR) {
        const bool integer = image->BandFmt != VIPS_FORMAT_FLOAT && image->BandFmt != VIPS_FORMAT_DOUBLE;
        Apply(image, origin, [integer](VipsImage* in, VipsImage** out) {
            return vips_cast(in, out, VIPS_FORMAT_UCHAR, "shift", integer, nullptr);
        });
    }
    if (image->Bands != 3 && image->Bands != 4) {
        throw HostError(origin + ": a picture of " + std::to_string(image->Bands) +
                       " channels; orlo3d takes grey, RGB and either with alpha");
    }
    Picture read = ReadInto(picture, image, source, streamed, origin, progress, keepProfile, 1);
    // 16 bits asked of an 8-bit picture: each byte twice.
    if (deep) read.image = WithSampleBytes(read.image, 2);
    return read;
}

Picture ReadInto(Picture& picture, VipsImagePtr& image, const std::string& source, const std::vector<uint8_t>& streamed,
                 const std::string& origin, const IoProgress& progress, bool keepProfile, int sampleBytes) {
    JpegMarkers markers;
    if (picture.format == "jpg") {
        const std::unique_ptr<ByteSource> bytes = IsStandardStream(source)
                                                    ? std::unique_ptr<ByteSource>(std::make_unique<SpanBytes>(streamed))
                                                    : std::make_unique<FileBytes>(source);
        markers = ReadJpegMarkers(*bytes);
        // A small file that declares a huge picture gets no buffer of that size.
        if (markers.leastDataBytes && bytes->Size() < *markers.leastDataBytes) {
            throw HostError(origin + ": damaged JPEG: its " + std::to_string(bytes->Size()) + " bytes cannot hold the " +
                           std::to_string(image->Xsize) + "x" + std::to_string(image->Ysize) +
                           " pixels its header declares");
        }
        // The decoder reports most files cut short, but not every time.
        if (markers.endMissing) {
            throw HostError(origin + ": cannot be read, it is damaged or cut short (Premature end of JPEG data: no "
                                    "end-of-image marker)");
        }
    }

    // Straight into the filter's buffer, row strips at a time.
    picture.image = MakeImage(image->Xsize, image->Ysize, image->Bands, sampleBytes);
    {
        VipsImagePtr into(vips_image_new_from_memory(picture.image.pixels.data(), picture.image.pixels.size(),
                                                     image->Xsize, image->Ysize, image->Bands,
                                                     sampleBytes == 2 ? VIPS_FORMAT_USHORT : VIPS_FORMAT_UCHAR));
        if (!into) Fail(origin + ": no memory for the picture");
        ProgressHook hook{&progress};
        WatchProgress(into.get(), hook);
        TakeLibraryWarning();
        if (vips_image_write(image.get(), into.get()) != 0) {
            if (Stopped(progress, hook)) throw HostError(origin + ": reading stopped");
            const std::string warning = TakeLibraryWarning();
            std::string reason = LibraryReason();
            if (!warning.empty() && warning.find("error in tile") == std::string::npos) reason += ": " + warning;
            throw HostError(origin + ": cannot be read, it is damaged or cut short (" + reason + ")");
        }
    }
    picture.metadata = std::make_shared<const PictureMetadata>(image.get(), keepProfile, std::move(markers));
    return std::move(picture);
}

}  // namespace

namespace {

struct FormatFacts {
    const char* name;
    bool quality;      // takes Q
    bool compression;  // takes a 0-9 compression
};

// `saver`: the writer's class name, "VipsForeignSaveJpegTarget".
const FormatFacts* FactsOf(const std::string& saver) {
    static const FormatFacts kFacts[] = {
        {"savejpeg", true, false}, {"savewebp", true, false}, {"saveheif", true, false},
        {"savejp2k", true, false}, {"savejxl", true, false},  {"savepng", false, true},
        {"savespng", false, true},
    };
    const std::string name = Lower(saver);
    for (const FormatFacts& facts : kFacts) {
        if (name.find(facts.name) != std::string::npos) return &facts;
    }
    return nullptr;
}

// The writer libvips picks for a suffix, preferring one that streams.
std::string SaverFor(const std::string& format, bool& streams) {
    const std::string suffix = "." + format;
    if (const char* saver = vips_foreign_find_save_target(suffix.c_str())) {
        streams = true;
        return saver;
    }
    vips_error_clear();
    streams = false;
    const std::string probe = "x" + suffix;
    if (const char* saver = vips_foreign_find_save(probe.c_str())) return saver;
    vips_error_clear();
    return {};
}

std::string FormatList() {
    std::string list;
    for (const std::string& format : WritableFormats()) list += (list.empty() ? "" : ", ") + format;
    return list;
}

// "[Q=90]": the writer's options as libvips reads them after a name; may be empty.
// Without --quality a JPEG keeps the quality of a JPEG input, so that the
// output neither loses detail nor grows; else kDefaultQuality.
std::string WriterOptions(const OutputPlan& plan, const PictureMetadata* metadata) {
    bool streams = false;
    const FormatFacts* facts = FactsOf(SaverFor(plan.format, streams));
    if (facts && facts->quality) {
        const std::optional<int> input = metadata && PictureMetadata::IsJpeg(plan.format) ? metadata->InputQuality() : std::nullopt;
        return "[Q=" + std::to_string(plan.options.quality.value_or(input.value_or(kDefaultQuality))) + "]";
    }
    if (facts && facts->compression) {
        return "[compression=" + std::to_string(plan.options.compression.value_or(kDefaultCompression)) + "]";
    }
    return {};
}

}  // namespace

OutputPlan PlanOutput(const std::string& target, const OutputOptions& options, const std::string& inputFormat) {
    StartVips();
    OutputPlan plan{target, Lower(options.format), options};
    const bool toStream = IsStandardStream(target);
    const std::string name = toStream ? "standard output" : target;
    if (toStream) {
        if (isatty(STDOUT_FILENO)) throw HostError("standard output is a terminal: redirect it or name an output file");
        // Standard input to standard output keeps the format, known once the input is read.
        if (plan.format.empty() && inputFormat.empty()) return plan;
    } else {
        CheckOutputPlace(target);
    }
    if (plan.format.empty()) {
        const std::string extension = Lower(std::filesystem::path(target).extension().string());
        if (!toStream && extension.size() > 1) {
            plan.format = extension.substr(1);
        } else if (toStream) {
            plan.format = inputFormat;
        } else {
            throw HostError(name + ": no extension to choose a picture format by; add one (" + FormatList() +
                           ") or give --format");
        }
    }
    bool streams = false;
    const std::string saver = SaverFor(plan.format, streams);
    if (saver.empty()) {
        const std::string what = options.format.empty() ? name + ": no writer for ." + plan.format + " pictures"
                                                        : "--format " + options.format + ": no writer for that format";
        throw HostError(what + "; known: " + FormatList());
    }
    if (!options.format.empty() && !toStream) {
        // out.png holding JPEG bytes would mislead every program that opens it.
        const std::string extension = Lower(std::filesystem::path(target).extension().string());
        bool extensionStreams = false;
        const std::string named = extension.size() > 1 ? SaverFor(extension.substr(1), extensionStreams) : std::string();
        if (!named.empty() && named != saver) {
            throw HostError(name + ": its extension names another format than --format " + options.format +
                           "; name it ." + plan.format + " or leave out --format");
        }
    }
    if (toStream && !streams) throw HostError("standard output: ." + plan.format + " pictures cannot be streamed");
    const FormatFacts* facts = FactsOf(saver);
    if (options.quality && !(facts && facts->quality)) {
        throw HostError("--quality: ." + plan.format + " pictures take no quality (it applies to jpg, webp, heic, jp2, jxl)");
    }
    if (options.compression && !(facts && facts->compression)) {
        throw HostError("--compression: ." + plan.format + " pictures take no compression level (it applies to png)");
    }
    return plan;
}

namespace {

// False (with errno) when the file could not be written whole.
bool PutFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// A finished file to its place: standard output, a device, or through a temporary file.
void WriteBytes(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    if (IsStandardStream(target)) {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t wrote = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
            if (wrote <= 0) throw HostError(name + ": writing failed");
            done += size_t(wrote);
        }
        return;
    }
    auto put = [&](const std::filesystem::path& path) {
        if (!PutFile(path, bytes)) throw HostError(name + ": writing failed (" + std::strerror(errno) + ")");
    };
    if (WrittenInPlace(target)) return put(target);
    TemporaryFile temporary(target);
    put(temporary.Path());
    temporary.Commit();
}

}  // namespace

namespace {

VipsInterpretation InterpretationOf(const Image& image) {
    const bool deep = image.sampleBytes == 2;
    return image.channels >= 3 ? (deep ? VIPS_INTERPRETATION_RGB16 : VIPS_INTERPRETATION_sRGB)
                               : (deep ? VIPS_INTERPRETATION_GREY16 : VIPS_INTERPRETATION_B_W);
}

// 72 dots per inch unless the input said otherwise, in pixels per millimetre.
constexpr double kDefaultResolution = 72.0 / 25.4;

// What a written picture carries besides its pixels.
void DescribeForWriting(VipsImage* image, const OutputPlan& plan, const PictureMetadata* metadata) {
    if (metadata) metadata->CopyTo(image);
    if (metadata && plan.format == "png") metadata->AddPngComments(image);
}

}  // namespace

void WritePicture(const OutputPlan& plan, const Image& given, const PictureMetadata* metadata,
                  const IoProgress& progress) {
    StartVips();
    const bool toStream = IsStandardStream(plan.target);
    const std::string name = toStream ? "standard output" : plan.target;
    // A format of 8-bit samples gets the 16-bit picture reduced, once, here.
    std::optional<Image> reduced;
    if (given.sampleBytes == 2 && !HoldsDeepSamples(plan)) reduced = WithSampleBytes(given, 1);
    const Image& image = reduced ? *reduced : given;
    const bool deep = image.sampleBytes == 2;
    VipsImagePtr wrapped(vips_image_new_from_memory(const_cast<uint8_t*>(image.pixels.data()), image.pixels.size(), image.width,
                                                    image.height, image.channels,
                                                    deep ? VIPS_FORMAT_USHORT : VIPS_FORMAT_UCHAR));
    if (!wrapped) Fail(name + ": the picture could not be prepared");
    wrapped->Type = InterpretationOf(image);
    wrapped->Xres = wrapped->Yres = kDefaultResolution;
    DescribeForWriting(wrapped.get(), plan, metadata);
    ProgressHook hook{&progress};
    WatchProgress(wrapped.get(), hook);
    const std::string suffix = "." + plan.format + WriterOptions(plan, metadata);

    auto failed = [&](const std::string& what) {
        if (Stopped(progress, hook)) throw HostError(name + ": writing stopped");
        Fail(name + ": " + what);
    };
    if (metadata && metadata->RewritesFile(plan.format)) {
        // Encoded into memory (the encoded picture only), completed, then written.
        void* buffer = nullptr;
        size_t length = 0;
        if (vips_image_write_to_buffer(wrapped.get(), suffix.c_str(), &buffer, &length, nullptr) != 0) {
            failed("writing failed");
        }
        const std::unique_ptr<void, decltype(&g_free)> encoded(buffer, g_free);
        WriteBytes(plan.target, name,
                   metadata->Rewritten(plan.format, {static_cast<const uint8_t*>(buffer), length}, wrapped.get()));
        return;
    }
    if (toStream) {
        VipsTargetPtr target(vips_target_new_to_descriptor(STDOUT_FILENO));
        if (!target) failed("cannot be written");
        if (vips_image_write_to_target(wrapped.get(), suffix.c_str(), target.get(), nullptr) != 0) {
            failed("writing failed");
        }
        return;
    }
    if (WrittenInPlace(plan.target)) {
        VipsTargetPtr target(vips_target_new_to_file(plan.target.c_str()));
        if (!target) failed("cannot be written");
        if (vips_image_write_to_target(wrapped.get(), suffix.c_str(), target.get(), nullptr) != 0 ||
            vips_target_end(target.get()) != 0) {
            failed("writing failed");
        }
        return;
    }
    // Every writer takes a file name; the temporary one ends in the format's suffix.
    TemporaryFile temporary(plan.target, "." + plan.format);
    const std::string file = temporary.Path().string() + WriterOptions(plan, metadata);
    if (vips_image_write_to_file(wrapped.get(), file.c_str(), nullptr) != 0) failed("writing failed");
    temporary.Commit();
}

namespace {

int GenerateFromFeed(VipsRegion* out, void*, void* feed, void*, gboolean*) {
    const VipsRect& rows = out->valid;
    auto* into = reinterpret_cast<uint8_t*>(VIPS_REGION_ADDR(out, rows.left, rows.top));
    return static_cast<RowFeed*>(feed)->Take(rows.top, rows.height, rows.left, rows.width, into,
                                             size_t(VIPS_REGION_LSKIP(out)))
               ? 0
               : -1;
}

// A JPEG on its way to a file, its start held until it reaches the picture
// data and rewritten then; the rest goes straight on.
class StartRewritingFile {
public:
    using Rewrite = std::function<std::vector<uint8_t>(std::span<const uint8_t>)>;
    StartRewritingFile(const std::filesystem::path& path, Rewrite rewrite)
        : out_(path, std::ios::binary | std::ios::trunc), rewrite_(std::move(rewrite)) {}

    bool Write(const void* data, size_t length) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (rewritten_) return Put(bytes, length);
        start_.insert(start_.end(), bytes, bytes + length);
        return !ReachesScan(start_) || PutStart();
    }
    bool End() {
        if (!rewritten_ && !PutStart()) return false;
        out_.close();
        return bool(out_);
    }

private:
    bool PutStart() {
        const std::vector<uint8_t> start = rewrite_(start_);
        rewritten_ = true;
        std::vector<uint8_t>().swap(start_);
        return Put(start.data(), start.size());
    }
    bool Put(const uint8_t* bytes, size_t length) {
        out_.write(reinterpret_cast<const char*>(bytes), std::streamsize(length));
        return bool(out_);
    }

    std::ofstream out_;
    Rewrite rewrite_;
    std::vector<uint8_t> start_;
    bool rewritten_ = false;
};

gint64 WriteToFile(VipsTargetCustom*, const void* data, gint64 length, gpointer file) {
    return static_cast<StartRewritingFile*>(file)->Write(data, size_t(length)) ? length : -1;
}

int EndFile(VipsTargetCustom*, gpointer file) { return static_cast<StartRewritingFile*>(file)->End() ? 0 : -1; }

// The picture as a libvips image whose pixels come from the feed, encoded on
// a thread of its own into the temporary file.
class VipsEarlyWrite final : public EarlyWrite {
public:
    VipsEarlyWrite(const OutputPlan& plan, RowFeed& feed, const Image& image, const PictureMetadata* metadata)
        : plan_(plan), feed_(feed), metadata_(metadata), temporary_(plan.target, "." + plan.format),
          image_(vips_image_new()) {
        vips_image_init_fields(image_.get(), image.width, image.height, image.channels, VIPS_FORMAT_UCHAR,
                               VIPS_CODING_NONE, InterpretationOf(image), kDefaultResolution, kDefaultResolution);
        if (vips_image_pipelinev(image_.get(), VIPS_DEMAND_STYLE_THINSTRIP, nullptr) != 0 ||
            vips_image_generate(image_.get(), nullptr, GenerateFromFeed, nullptr, &feed_, nullptr) != 0) {
            Fail(plan.target + ": the picture could not be prepared");
        }
        DescribeForWriting(image_.get(), plan_, metadata_);
        // The encoder works on one thread whatever libvips's threads do; each
        // of them would hold strips of the picture while the input and the
        // output are both still held.
        vips_concurrency_set(kEncoderThreads);
        encoder_ = std::async(std::launch::async, [this] { return Encode(); });
    }
    ~VipsEarlyWrite() override {
        Stop();
        vips_concurrency_set(concurrency_);
    }

    bool Complete(const IoProgress& progress) override {
        if (!feed_.Settle()) {
            Stop();
            return false;
        }
        constexpr auto kInterruptPoll = std::chrono::milliseconds(20);
        while (encoder_.wait_for(kInterruptPoll) != std::future_status::ready) {
            if (progress && !progress(feed_.PercentTaken())) {
                Stop();
                throw HostError(plan_.target + ": writing stopped");
            }
        }
        if (const std::optional<std::string> failure = encoder_.get()) throw HostError(*failure);
        temporary_.Commit();
        return true;
    }

private:
    // The reason the write failed, or none.
    std::optional<std::string> Encode() {
        const std::string options = WriterOptions(plan_, metadata_);
        if (metadata_ && metadata_->RewritesStartOnly(plan_.format)) {
            // Streamed: the encoded picture would otherwise be held beside the input and the output.
            StartRewritingFile file(temporary_.Path(), [this](std::span<const uint8_t> start) {
                return metadata_->Rewritten(plan_.format, start, image_.get());
            });
            const VipsTargetPtr target(reinterpret_cast<VipsTarget*>(vips_target_custom_new()));
            g_signal_connect(target.get(), "write", G_CALLBACK(WriteToFile), &file);
            g_signal_connect(target.get(), "end", G_CALLBACK(EndFile), &file);
            const std::string suffix = "." + plan_.format + options;
            if (vips_image_write_to_target(image_.get(), suffix.c_str(), target.get(), nullptr) != 0 ||
                vips_target_end(target.get()) != 0) {
                return Failure();
            }
            return std::nullopt;
        }
        if (metadata_ && metadata_->RewritesFile(plan_.format)) {
            void* buffer = nullptr;
            size_t length = 0;
            const std::string suffix = "." + plan_.format + options;
            if (vips_image_write_to_buffer(image_.get(), suffix.c_str(), &buffer, &length, nullptr) != 0) {
                return Failure();
            }
            const std::unique_ptr<void, decltype(&g_free)> encoded(buffer, g_free);
            const std::vector<uint8_t> file =
                metadata_->Rewritten(plan_.format, {static_cast<const uint8_t*>(buffer), length}, image_.get());
            if (!PutFile(temporary_.Path(), file)) return plan_.target + ": writing failed (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
        const std::string file = temporary_.Path().string() + options;
        if (vips_image_write_to_file(image_.get(), file.c_str(), nullptr) != 0) return Failure();
        return std::nullopt;
    }

    std::string Failure() const { return plan_.target + ": writing failed (" + LibraryReason() + ")"; }

    void Stop() {
        if (!encoder_.valid()) return;
        feed_.Abandon();
        vips_image_set_kill(image_.get(), TRUE);
        encoder_.wait();
        vips_error_clear();
    }

    const OutputPlan plan_;
    RowFeed& feed_;
    const PictureMetadata* metadata_;
    TemporaryFile temporary_;
    VipsImagePtr image_;
    std::future<std::optional<std::string>> encoder_;
    const int concurrency_ = vips_concurrency_get();
    static constexpr int kEncoderThreads = 1;
};

}  // namespace

std::unique_ptr<EarlyWrite> EarlyWrite::Begin(const OutputPlan& plan, RowFeed& feed, const Image& image,
                                              const PictureMetadata* metadata) {
    StartVips();
    if (IsStandardStream(plan.target) || WrittenInPlace(plan.target) || image.sampleBytes != 1) return nullptr;
    // On one processor the encoder would only take turns with the render.
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof processors, &processors) == 0 && CPU_COUNT(&processors) < 2) return nullptr;
    return std::make_unique<VipsEarlyWrite>(plan, feed, image, metadata);
}

bool HoldsTransparency(const OutputPlan& plan) {
    StartVips();
    bool streams = false;
    const GType type = g_type_from_name(SaverFor(plan.format, streams).c_str());
    if (!type) return true;  // no writer: nothing is flattened for it
    auto* saver = static_cast<VipsForeignSaveClass*>(g_type_class_ref(type));
    const VipsSaveable saveable = saver->saveable;
    g_type_class_unref(saver);
    return saveable == VIPS_SAVEABLE_RGBA || saveable == VIPS_SAVEABLE_RGBA_ONLY || saveable == VIPS_SAVEABLE_ANY;
}

std::vector<std::string> WritableFormats() {
    StartVips();
    // The usual names first; then whatever else this libvips writes.
    std::vector<std::string> formats;
    for (const char* format : {"jpg", "png", "tif", "webp", "gif", "heic", "avif", "jp2", "jxl"}) {
        bool streams = false;
        if (!SaverFor(format, streams).empty()) formats.emplace_back(format);
    }
    return formats;
}

}  // namespace orlo::hosts

namespace orlo::hosts {

bool HoldsDeepSamples(const OutputPlan& plan) {
    return plan.format == "png" || plan.format == "tif" || plan.format == "tiff";
}

}  // namespace orlo::hosts
