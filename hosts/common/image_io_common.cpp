// The parts of picture input and output that do not depend on the backend.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

#include "hosts/common/picture_memory.h"
#include "hosts/common/host_error.h"
#include "hosts/common/image_io.h"
#include "hosts/common/pixel_limit.h"
#include "hosts/common/temporary_file.h"

namespace orlo::hosts {

// Backend-independent helpers for picture buffers, output checks and whole-file loading, built on
// the backend's ReadPicture, PlanOutput and WritePicture. An Image is kept as one block of width *
// height * channels * sampleBytes bytes, and the functions that change depth or channel count
// update fields and buffer together. Output paths are checked before anything is written: special
// files are written directly, others need a folder that accepts a new file. MakeImage computes its
// size in size_t, since 40000 x 40000 x 4 is 6.4 billion and overflows an int, and returns zeroed
// pixels.
Image MakeImage(int width, int height, int channels, int sampleBytes) {
    Image image;
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.sampleBytes = sampleBytes;
    const size_t size = size_t(width) * size_t(height) * size_t(channels) * size_t(sampleBytes);
    ReservePixelMemory(image.pixels, size);
    image.pixels.assign(size, 0);
    return image;
}

Image CopyOfImage(const Image& image) {
    Image copy;
    copy.width = image.width;
    copy.height = image.height;
    copy.channels = image.channels;
    copy.sampleBytes = image.sampleBytes;
    ReservePixelMemory(copy.pixels, image.pixels.size());
    copy.pixels.assign(image.pixels.begin(), image.pixels.end());
    return copy;
}

// Converts between one and two bytes per sample; an image already at the wanted depth comes back
// as a plain copy. Two-byte samples are in the machine's own byte order and go through memcpy,
// because the buffer is typed as bytes.
Image WithSampleBytes(const Image& image, int sampleBytes) {
    if (image.sampleBytes == sampleBytes) return image;
    Image out = MakeImage(image.width, image.height, image.channels, sampleBytes);
    const size_t samples = size_t(image.width) * size_t(image.height) * size_t(image.channels);
    if (sampleBytes == 2) {
        for (size_t i = 0; i < samples; ++i) {
            // 257 is 65535 / 255, so both ends of the range map exactly: 0 stays 0, 255 becomes
            // 65535, and 0x80 becomes 0x8080.
            const auto word = uint16_t(image.pixels[i] * 257);
            std::memcpy(out.pixels.data() + 2 * i, &word, 2);
        }
    } else {
        for (size_t i = 0; i < samples; ++i) {
            uint16_t word;
            std::memcpy(&word, image.pixels.data() + 2 * i, 2);
            // Adding half the divisor rounds to the nearest instead of down; a word of
            // kDeepFileSampleMax gives exactly 255. The product is computed as int, so it does not
            // overflow 16 bits.
            out.pixels[i] = uint8_t((word * 255 + kDeepFileSampleMax / 2) / kDeepFileSampleMax);
        }
    }
    return out;
}

// The suffix is appended to the whole name, so out.png becomes something like out.png.tmp48213 and
// stays in the same folder.
std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
    std::random_device entropy;
    const unsigned tag = entropy();
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(tag % 1000000u);
    return temporary;
}

// A largestSide of 0 or less turns the side check off, and a side exactly at the limit passes. The
// pixel limit applies either way.
void CheckPictureSides(const std::string& origin, int width, int height, int largestSide) {
    if (largestSide > 0 && (width > largestSide || height > largestSide)) {
        throw HostError(origin + ": " + std::to_string(width) + "x" + std::to_string(height) +
                       "; pictures may be at most " + std::to_string(largestSide) + " pixels wide and high");
    }
    // Sides of zero or less skip this test: cast to uint64_t, a negative one would turn into a
    // huge count.
    if (width > 0 && height > 0) {
        if (std::string problem = PixelLimitProblem(uint64_t(width), uint64_t(height), PixelLimit()); !problem.empty()) {
            throw HostError(origin + ": " + problem + " (--max-pixels raises it)");
        }
    }
}

// True for something that exists but is neither a regular file nor a folder, such as a device or
// pipe. Writers open these directly, as a rename would put a regular file in their place. A
// missing path or a failed status query gives false.
bool WrittenInPlace(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
           !std::filesystem::is_directory(status);
}

// Run while planning, so that a bad target is reported before the picture is written. It throws on
// the first problem found and returns silently otherwise.
void CheckOutputPlace(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw HostError(name + ": is a folder; name a file to write");
    if (WrittenInPlace(path)) return;
    // A bare name such as out.png has an empty parent path, which stands for the current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::exists(folder, error)) throw HostError(name + ": the folder " + folder.string() + " does not exist");
    if (!std::filesystem::is_directory(folder, error)) throw HostError(name + ": " + folder.string() + " is not a folder");
    // Writing a file is the only test of writability both systems answer truly.
    const std::filesystem::path probe = TemporarySibling(path);
    {
        // The inner block closes the probe before it is removed; Windows refuses to delete a file
        // that is still open.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) {
            const std::string reason = errno ? std::strerror(errno) : "not writable";
            throw HostError(name + ": cannot write in the folder " + folder.string() + " (" + reason + ")");
        }
    }
    std::filesystem::remove(probe, error);
}

// Returns the note to show the user, or nullopt when nothing was blended. Even then a two-byte
// RGBA image has been reduced to one byte per sample, because the opacity scan below reads one
// byte per channel.
std::optional<std::string> FlattenForFormat(const OutputPlan& plan, Image& image, const std::array<uint8_t, 3>& background,
                                            const std::string& backgroundName) {
    if (image.channels != 4 || HoldsTransparency(plan)) return std::nullopt;
    // Flattened in bytes: a format without transparency holds no 16-bit samples either.
    if (image.sampleBytes == 2) image = WithSampleBytes(image, 1);
    const size_t pixels = size_t(image.width) * size_t(image.height);
    bool opaque = true;
    // Stops at the first pixel that is not fully opaque; a fully opaque picture keeps its four
    // channels.
    for (size_t i = 0; i < pixels && opaque; ++i) opaque = image.pixels[4 * i + 3] == 0xFF;
    if (opaque) return std::nullopt;
    // In place, front to back: each RGB pixel lands at or before the RGBA one it comes from.
    uint8_t* to = image.pixels.data();
    const uint8_t* from = image.pixels.data();
    for (size_t i = 0; i < pixels; ++i, from += 4, to += 3) {
        const unsigned alpha = from[3];
        // Weighted mean of pixel and background, with 127 added to round to the nearest. Value 200
        // at alpha 128 over 255 gives (25600 + 32385 + 127) / 255 = 227. Alpha 255 keeps the pixel
        // and alpha 0 gives the background exactly.
        for (int c = 0; c < 3; ++c) to[c] = uint8_t((from[c] * alpha + background[c] * (255 - alpha) + 127) / 255);
    }
    image.channels = 3;
    // Cuts off the quarter of the buffer left over after packing, so its size matches three
    // channels again.
    image.pixels.resize(pixels * 3);
    image.pixels.shrink_to_fit();
    const std::string name = plan.target == kStandardStream ? "standard output" : plan.target;
    return name + ": ." + plan.format + " holds no transparency; the transparent parts were flattened onto " +
           backgroundName + " (write .png, .webp or .tif to keep them)";
}

Image LoadPicture(const std::filesystem::path& path) { return ReadPicture(path.string()).image; }

// Turns each pixel into one grey byte. It relies on ReadPicture delivering 8-bit samples with at
// least three channels.
Image LoadMask(const std::filesystem::path& path) {
    const Image picture = ReadPicture(path.string()).image;
    Image mask = MakeImage(picture.width, picture.height, 1);
    const uint8_t* from = picture.pixels.data();
    for (uint8_t& to : mask.pixels) {
        // The usual luma weights in 1/256ths; grey stays exactly grey.
        to = uint8_t((from[0] * 77 + from[1] * 150 + from[2] * 29) >> 8);
        // Steps by 3 or 4 bytes, which passes over any alpha without using it.
        from += picture.channels;
    }
    return mask;
}

// A four-channel picture is returned unchanged. Otherwise the source is walked three bytes at a
// time, so it must be RGB, and the added alpha is fully opaque.
Image LoadAsRgba(const std::filesystem::path& path) {
    Image picture = ReadPicture(path.string()).image;
    if (picture.channels == 4) return picture;
    Image rgba = MakeImage(picture.width, picture.height, 4);
    const uint8_t* from = picture.pixels.data();
    for (size_t i = 0; i < rgba.pixels.size(); i += 4, from += 3) {
        rgba.pixels[i] = from[0];
        rgba.pixels[i + 1] = from[1];
        rgba.pixels[i + 2] = from[2];
        rgba.pixels[i + 3] = 0xFF;
    }
    return rgba;
}

// The extension decides the format when WritableFormats lists it; PNG is forced only for a missing
// or unlisted one. PlanOutput can still refuse the combination, and no metadata is passed on.
void WritePng(const std::filesystem::path& path, const Image& image) {
    OutputOptions options;
    std::string extension = path.extension().string();
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::vector<std::string> formats = WritableFormats();
    // The extension includes its dot, so fewer than two characters means that it names no format.
    if (extension.size() < 2 || std::find(formats.begin(), formats.end(), extension.substr(1)) == formats.end()) {
        options.format = "png";
    }
    WritePicture(PlanOutput(path.string(), options, "png"), image, nullptr);
}

}  // namespace orlo::hosts

namespace orlo::hosts {

// Renames the finished file over the destination, replacing an existing one. Close the stream that
// wrote it first. committed_ is set only after the rename succeeds, so a failure leaves it false.
void TemporaryFile::Commit() {
    std::error_code error;
    std::filesystem::rename(path_, destination_, error);
    if (error) throw HostError(destination_.string() + ": cannot be replaced (" + error.message() + ")");
    committed_ = true;
}

}  // namespace orlo::hosts
