// Pictures in and out of the command-line host: 8 or 16 bits per channel,
// interleaved, rows packed. One interface, one backend per platform: libvips on
// Linux (every format it reads and writes), PNG through stb in orlo3d.exe.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orlo::hosts {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA
    int sampleBytes = 1;  // 2: native-endian 16-bit samples of 0 .. 65535
    std::vector<uint8_t> pixels;

    size_t PixelBytes() const { return size_t(channels) * size_t(sampleBytes); }
    size_t RowBytes() const { return size_t(width) * PixelBytes(); }
    uint8_t* Row(int y) { return pixels.data() + size_t(y) * RowBytes(); }
    const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * RowBytes(); }
};

Image MakeImage(int width, int height, int channels, int sampleBytes = 1);
// The same picture in a buffer of its own (see picture_memory.h).
Image CopyOfImage(const Image& image);

// The full value of a 16-bit sample in a picture file.
inline constexpr int kDeepFileSampleMax = 65535;

// The picture with 8-bit samples (rounded), or widened to 16 bits (each byte
// twice); unchanged when it has them already.
Image WithSampleBytes(const Image& image, int sampleBytes);

// Names standard input or standard output in place of a file.
inline constexpr const char* kStandardStream = "-";

// What an output carries over from its input besides the pixels: colour
// profile, EXIF, XMP, IPTC, resolution, comments. Each backend keeps its own.
class PictureMetadata;

// Percent done of a read or a write; false asks it to stop.
using IoProgress = std::function<bool(int percent)>;

struct Picture {
    Image image;  // RGB or RGBA
    std::shared_ptr<const PictureMetadata> metadata;  // none where the backend keeps none
    std::string format;                               // as --format names it: "jpg", "png"
    std::vector<std::string> notes;                   // conversions the user should hear of
};

// A picture for the filter: 8 bits, RGB or RGBA, upright. Deeper samples are
// brought to 8 bits (with a note), grey becomes RGB, an EXIF orientation is
// applied. `source` is a file or kStandardStream. A picture wider or higher
// than `largestSide` (0: any) is refused from its header, before its pixels
// are read.
Picture ReadPicture(const std::string& source, const IoProgress& progress = {}, int largestSide = 0);

// The bits per sample a picture is filtered at: 8, 16, or 0 for the file's
// own (16 for anything deeper than 8 bits: 16-bit integers as they are,
// 32-bit integers and floating point carried to 16 bits with a note).
struct ReadDepth {
    int bits = 8;
};
Picture ReadPicture(const std::string& source, const IoProgress& progress, int largestSide, ReadDepth depth);

// What an output gets when the user names no quality or compression: a
// quality photographers accept (a JPEG from a JPEG keeps the input's where
// the backend can tell it), and each backend's usual PNG level.
inline constexpr int kDefaultQuality = 90;
extern const int kDefaultCompression;

struct OutputOptions {
    std::string format;              // empty: the output's extension
    std::optional<int> quality;      // JPEG, WebP, HEIF: 1 to 100; none: kDefaultQuality
    std::optional<int> compression;  // PNG: 0 to 9; none: kDefaultCompression
};

// An output whose format is settled and whose place was found writable.
struct OutputPlan {
    std::string target;  // a file or kStandardStream
    std::string format;  // "jpg", "png", ...
    OutputOptions options;
};

// Everything about an output that can be known before the work: its format
// (from the options, else the extension, else for standard output the input's
// format; left empty when that is not known before the input is read), the
// options that format takes, and a folder that exists and takes
// files, with no folder in the output's place. An extension of a known format
// that --format contradicts is refused. Throws HostError.
OutputPlan PlanOutput(const std::string& target, const OutputOptions& options, const std::string& inputFormat);

// Writes through a temporary file in the same folder, so the destination is
// either the complete new picture or untouched (devices and pipes excepted).
void WritePicture(const OutputPlan& plan, const Image& image, const PictureMetadata* metadata,
                  const IoProgress& progress = {});

class RowFeed;

// A write begun before the plug-in returns: an encoder on a thread of the
// host's takes the rows `feed` releases and writes a temporary file beside the
// target, which Complete renames over it once every row it took early is
// found unchanged in the final picture.
class EarlyWrite {
public:
    // None where the plan is written otherwise (standard output, a device,
    // 16-bit samples, a backend that encodes the picture in one piece, a
    // process that runs on one processor).
    static std::unique_ptr<EarlyWrite> Begin(const OutputPlan& plan, RowFeed& feed, const Image& image,
                                             const PictureMetadata* metadata);
    // Not completed: the encoder stops and its file goes.
    virtual ~EarlyWrite() = default;
    // Once the plug-in has returned. True: the picture is written. False:
    // nothing is, and WritePicture writes it. Throws HostError as WritePicture does.
    virtual bool Complete(const IoProgress& progress) = 0;
};

// Whether the plan's format keeps an alpha channel (PNG, WebP, TIFF do; JPEG does not).
bool HoldsTransparency(const OutputPlan& plan);

// Whether the plan's format stores 16-bit samples (PNG, TIFF); WritePicture
// reduces a 16-bit picture to 8 bits for any other.
bool HoldsDeepSamples(const OutputPlan& plan);

// An RGBA picture about to be written in a format without transparency is
// flattened onto `background` and becomes RGB; the note that says so is
// returned. Nothing changes (and no note) for RGB, for a format that keeps
// alpha, or where every pixel is opaque.
std::optional<std::string> FlattenForFormat(const OutputPlan& plan, Image& image, const std::array<uint8_t, 3>& background,
                                            const std::string& backgroundName);

// The formats the backend writes, as --format names them.
std::vector<std::string> WritableFormats();

// Throws HostError when a side passes `largestSide` (0: any) or the picture has
// more pixels than PixelLimit().
void CheckPictureSides(const std::string& origin, int width, int height, int largestSide);

// The place checks of PlanOutput, shared by the backends.
void CheckOutputPlace(const std::filesystem::path& path);
// A device or a pipe named as the output (/dev/stdout) is written into; renaming
// a file over it would replace it.
bool WrittenInPlace(const std::filesystem::path& path);

// Plain helpers over the above.
Image LoadPicture(const std::filesystem::path& path);
// A selection: one byte per pixel; colour pictures are reduced to their grey.
Image LoadMask(const std::filesystem::path& path);
// Any picture with every pixel as RGBA, for comparisons.
Image LoadAsRgba(const std::filesystem::path& path);
// In the format the name's extension gives where the backend writes it
// ("sample.jpg"), else PNG.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace orlo::hosts
