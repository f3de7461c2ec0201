// Picture files of orlo3d.exe: PNG only, read by the stb reader and written by
// stb's encoder. Nothing but the pixels is carried from input to output.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "hosts/common/host_error.h"
#include "hosts/common/image_io.h"
#include "hosts/common/png_deep_writer.h"
#include "hosts/common/png_reader_stb.h"
#include "hosts/common/temporary_file.h"
#include "hosts/common/utf8_path.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace orlo::hosts {

// Reads and writes pictures as PNG through stb, holding the whole file in memory in both
// directions. ReadPicture loads all bytes, checks the size in the header, then decodes to RGB or
// RGBA. PlanOutput refuses unsuitable targets and options up front, and WritePicture encodes
// completely before it opens the destination. The metadata class is empty because this backend
// carries pixels only. The capability functions at the end tell the shared code what PNG can hold.
class PictureMetadata {};

// WritePicture uses this level when the plan sets no compression.
const int kDefaultCompression = 8;

namespace {

constexpr const char* kPng = "png";

bool IsStandardStream(const std::string& name) { return name == kStandardStream; }

// Checks for a missing path and a folder first, so each gets its own message instead of a general
// failure to open. An empty file yields an empty vector, which is left to the decoder.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw HostError(path.string() + ": no such file");
    if (std::filesystem::is_directory(path, error)) throw HostError(path.string() + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw HostError(path.string() + ": cannot be opened");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw HostError(path.string() + ": cannot be read");
    return bytes;
}

std::vector<uint8_t> ReadStandardInput() {
    // In text mode Windows turns CR LF into LF and takes byte 0x1A as the end of input. The PNG
    // signature contains both, so even the first bytes would be damaged.
    _setmode(_fileno(stdin), _O_BINARY);
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    if (std::ferror(stdin)) throw HostError("standard input cannot be read");
    return bytes;
}

// Output callback for stb, with the destination vector as its context. Appending keeps the result
// right however many pieces arrive.
void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Compression function handed to EncodeDeepPng. An empty result means failure. stb takes the
// length as an int, so the input must fit in one; the const_cast only satisfies its signature, as
// the input is just read.
std::vector<uint8_t> StbCompress(std::span<const uint8_t> bytes, int level) {
    int length = 0;
    unsigned char* data = stbi_zlib_compress(const_cast<unsigned char*>(bytes.data()), int(bytes.size()), &length,
                                             level);
    if (!data) return {};
    std::vector<uint8_t> out(data, data + length);
    // The block comes from stb's allocator and must go back through its matching macro, once the
    // bytes are copied out.
    STBIW_FREE(data);
    return out;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char holds for bytes above 127;
    // hence the cast.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

Picture ReadPicture(const std::string& source, const IoProgress& progress, int largestSide) {
    return ReadPicture(source, progress, largestSide, ReadDepth{8});
}

// Depth 8 reduces deep samples and adds a note, depth 16 guarantees two bytes per sample, and
// other values leave the decoder's depth as it is. The picture has three or four channels, which
// LoadMask and LoadAsRgba depend on.
Picture ReadPicture(const std::string& source, const IoProgress& progress, int largestSide, ReadDepth depth) {
    const std::vector<uint8_t> bytes = IsStandardStream(source) ? ReadStandardInput() : ReadWholeFile(Utf8Path(source));
    const std::string origin = IsStandardStream(source) ? "standard input" : source;
    // Grey becomes RGB and grey with alpha RGBA: the filter takes colour.
    const int stored = PngStoredChannels(bytes);
    // Checked from the header before decoding, so an oversized picture is refused before its
    // pixels are unpacked. If no size can be read, DecodePng gets the bytes unchecked by this
    // step.
    if (const std::optional<std::pair<int, int>> size = PngSize(bytes)) {
        CheckPictureSides(origin, size->first, size->second, largestSide);
    }
    // Two stored channels are grey with alpha and four are RGBA, so both ask for 4; grey and RGB
    // ask for 3.
    DecodedPng decoded = DecodePng(bytes, (stored == 2 || stored == 4) ? 4 : 3, origin, depth.bits != 8);
    if (progress) progress(100);
    Picture picture;
    picture.image = std::move(decoded.image);
    picture.format = kPng;
    if (decoded.sixteenBit && depth.bits == 8) {
        picture.notes.push_back(origin + ": 16-bit samples converted to 8 bits for the filter");
    }
    // 16 bits asked of an 8-bit picture: each byte twice.
    if (depth.bits == 16) picture.image = WithSampleBytes(picture.image, 2);
    return picture;
}

// Decides everything that can be refused before encoding. The input's format is ignored, since the
// plan names PNG whatever was read. The folder test comes last because it creates a probe file,
// which a refused option should not cause.
OutputPlan PlanOutput(const std::string& target, const OutputOptions& options, const std::string&) {
    OutputPlan plan{target, kPng, options};
    if (!options.format.empty() && Lower(options.format) != kPng) {
        throw HostError("--format " + options.format + ": orlo3d.exe writes PNG pictures only");
    }
    const std::string extension = Lower(Utf8Path(target).extension().string());
    // Without --format the name must end in .png, in upper or lower case. With --format png, a
    // name such as out.dat passes here and only the extensions listed below are refused.
    if (options.format.empty() && !IsStandardStream(target) && extension != ".png") {
        throw HostError(target + ": orlo3d.exe writes PNG pictures only; name the output .png");
    }
    // PNG bytes under the name of another format would mislead every program that opens them.
    constexpr const char* kOtherFormats[] = {".jpg", ".jpeg", ".tif", ".tiff", ".webp", ".gif", ".bmp",
                                             ".heic", ".avif", ".jp2", ".jxl"};
    if (!IsStandardStream(target) && std::find(std::begin(kOtherFormats), std::end(kOtherFormats), extension) !=
                                         std::end(kOtherFormats)) {
        throw HostError(target + ": its extension names another format than --format png; name it .png");
    }
    if (options.quality) throw HostError("--quality: PNG has no quality setting; use --compression");
    if (IsStandardStream(target)) {
        if (_isatty(_fileno(stdout))) throw HostError("standard output is a terminal: redirect it or name an output file");
    } else {
        CheckOutputPlace(Utf8Path(target));
    }
    return plan;
}

// Encodes first, then delivers the bytes to standard output, a special file or a temporary file
// that replaces the target. An encoding failure therefore leaves the target untouched.
void WritePicture(const OutputPlan& plan, const Image& image, const PictureMetadata*, const IoProgress& progress) {
    const std::string name = IsStandardStream(plan.target) ? "standard output" : plan.target;
    // This is a global of stb, so the level is shared by the whole process and set anew on each
    // call.
    stbi_write_png_compression_level = plan.options.compression.value_or(kDefaultCompression);
    std::vector<uint8_t> encoded;
    if (image.sampleBytes == 2) {
        // stb's PNG writer takes one byte per sample, so two-byte pictures go through the separate
        // encoder at the same level.
        encoded = EncodeDeepPng(image, stbi_write_png_compression_level, StbCompress);
    } else if (!stbi_write_png_to_func(AppendToVector, &encoded, image.width, image.height, image.channels,
                                       image.pixels.data(), int(image.RowBytes()))) {
        // Drops any partial output, so that the emptiness test below catches a failure of either
        // encoder.
        encoded.clear();
    }
    if (encoded.empty()) throw HostError(name + ": the picture could not be encoded");
    if (progress) progress(50);
    if (IsStandardStream(plan.target)) {
        // Text mode would insert a CR before each 0x0A byte and corrupt the PNG.
        _setmode(_fileno(stdout), _O_BINARY);
        // The flush matters: fwrite may only fill a buffer, and a failed write would otherwise go
        // unnoticed.
        if (std::fwrite(encoded.data(), 1, encoded.size(), stdout) != encoded.size() || std::fflush(stdout) != 0) {
            throw HostError("standard output: writing failed");
        }
    } else if (WrittenInPlace(Utf8Path(plan.target))) {
        std::ofstream out(Utf8Path(plan.target), std::ios::binary);
        out.write(reinterpret_cast<const char*>(encoded.data()), std::streamsize(encoded.size()));
        // Closing flushes the last buffered bytes, so the stream is tested only afterwards.
        out.close();
        if (!out) throw HostError(name + ": writing failed");
    } else {
        TemporaryFile temporary(Utf8Path(plan.target));
        std::ofstream out(temporary.Path(), std::ios::binary | std::ios::trunc);
        if (!out) throw HostError(name + ": cannot be written (folder missing or not writable)");
        out.write(reinterpret_cast<const char*>(encoded.data()), std::streamsize(encoded.size()));
        // Must come before Commit: closing reveals late write errors, and Windows does not rename
        // a file that is still open this way.
        out.close();
        if (!out) throw HostError(name + ": writing failed (disk full?)");
        // Reached only when all bytes were written; an exception before this leaves an existing
        // target as it was.
        temporary.Commit();
    }
    if (progress) progress(100);
}

// stb encodes a PNG in one piece, from the whole picture.
std::unique_ptr<EarlyWrite> EarlyWrite::Begin(const OutputPlan&, RowFeed&, const Image&, const PictureMetadata*) {
    // Null tells the caller that no early write is running, so the finished picture has to go
    // through WritePicture.
    return nullptr;
}

// Makes FlattenForFormat return at once, so RGBA pictures keep their alpha.
bool HoldsTransparency(const OutputPlan&) { return true; }

// Two-byte samples can be passed as they are; WritePicture picks the encoder by sampleBytes.
bool HoldsDeepSamples(const OutputPlan&) { return true; }

// WritePng looks extensions up here, so with this backend it forces PNG for every other one.
std::vector<std::string> WritableFormats() { return {kPng}; }

}  // namespace orlo::hosts
