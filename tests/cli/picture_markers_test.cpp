/*
 * Writes a real JPEG, then shortens it or appends bytes to it, and checks whether ReadJpegMarkers
 * still reports an end-of-image marker.
 */
#include "hosts/common/picture_markers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "hosts/common/byte_source.h"
#include "hosts/common/image_io.h"
#include "hosts/orlo3d/sample_picture.h"

namespace orlo::hosts {
namespace {

#ifndef _WIN32  // JPEG files are written through libvips, on Linux only

std::vector<uint8_t> SampleJpeg() {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "markers-sample.jpg";
    WritePicture(PlanOutput(file.string(), {}, "png"), cli::MakeSamplePicture(640, 480, 3), nullptr);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool EndMissing(const std::vector<uint8_t>& bytes) {
    SpanBytes source(bytes);
    return ReadJpegMarkers(source).endMissing;
}

TEST(PictureMarkersTest, AFileCutShortHasNoEndOfImageAndTrailingBytesDoNotHideOne) {
    const std::vector<uint8_t> jpeg = SampleJpeg();
    ASSERT_GT(jpeg.size(), 1000u);
    // FF D9 is the end-of-image marker. Having it as the very last bytes is what lets the cuts
    // below remove it.
    ASSERT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    ASSERT_EQ(jpeg.back(), 0xD9);
    const std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() * 6 / 10));
    std::vector<uint8_t> trailing = jpeg;  // what some cameras append: a video, a second picture
    // Three MiB of a byte other than 0xFF: the tail cannot hold a marker of its own, and the real
    // one lies far from the end of the file.
    trailing.insert(trailing.end(), 3 << 20, 0x5A);

    EXPECT_FALSE(EndMissing(jpeg));
    EXPECT_TRUE(EndMissing(cut));
    // Losing one byte leaves FF without its D9, which is no longer a marker.
    EXPECT_TRUE(EndMissing({jpeg.begin(), jpeg.end() - 1}));
    EXPECT_FALSE(EndMissing(trailing));
}

#endif

}  // namespace
}  // namespace orlo::hosts
