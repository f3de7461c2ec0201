#include "hosts/common/image_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "hosts/common/host_error.h"
#include "hosts/common/png_deep_writer.h"
#include "hosts/common/png_reader_stb.h"
#include "hosts/orlo3d/pixel_compare.h"
#include "hosts/orlo3d/sample_picture.h"

namespace orlo::cli {
namespace {

class ImageIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("orlo3d-image-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    size_t FilesInFolder() const {
        return size_t(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()));
    }
    std::filesystem::path folder_;
};

TEST_F(ImageIoTest, PicturesKeepColourAndAlphaAndGreyBecomesColour) {
    struct Case {
        int stored;
        int loaded;
    };
    for (const Case c : {Case{1, 3}, Case{2, 4}, Case{3, 3}, Case{4, 4}}) {
        const Image written = MakeSamplePicture(37, 29, c.stored);
        const auto path = folder_ / ("picture" + std::to_string(c.stored) + ".png");
        WritePng(path, written);
        const Image read = LoadPicture(path);
        ASSERT_EQ(read.channels, c.loaded) << c.stored << " stored channels";
        ASSERT_EQ(read.width, 37);
        ASSERT_EQ(read.height, 29);
        for (int i = 0; i < 37 * 29; ++i) {
            const uint8_t* in = &written.pixels[size_t(i) * size_t(c.stored)];
            const uint8_t* out = &read.pixels[size_t(i) * size_t(c.loaded)];
            const bool grey = c.stored <= 2;
            for (int k = 0; k < 3; ++k) ASSERT_EQ(out[k], grey ? in[0] : in[k]) << "pixel " << i;
            if (c.loaded == 4) {
                ASSERT_EQ(out[3], in[c.stored - 1]) << "alpha of pixel " << i;
            }
        }
    }
}

// A 16-bit picture with every sample distinct in its low byte.
Image DeepPicture(int width, int height, int channels) {
    Image image = MakeImage(width, height, channels, 2);
    for (size_t i = 0; i < image.pixels.size() / 2; ++i) {
        const auto v = uint16_t(i * 2654435761u >> 7);
        std::memcpy(image.pixels.data() + 2 * i, &v, 2);
    }
    return image;
}

// zlib's stored form: no compression, any decoder reads it.
std::vector<uint8_t> StoredZlib(std::span<const uint8_t> bytes, int) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(bytes.size() - at, 65535);
        const bool last = at + n == bytes.size();
        out.insert(out.end(), {uint8_t(last ? 1 : 0), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        out.insert(out.end(), bytes.begin() + at, bytes.begin() + at + n);
        at += n;
    } while (at < bytes.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = (b << 16) | a;
    out.insert(out.end(), {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler)});
    return out;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ImageIoTest, SixteenBitPngsKeepEverySample) {
    for (const int channels : {3, 4}) {
        SCOPED_TRACE(channels);
        const Image picture = DeepPicture(41, 23, channels);
        // Written by this build's writer, read at the file's depth by its reader and by the PNG reader of
        // orlo3d.exe: the same samples.
        const auto path = folder_ / ("deep" + std::to_string(channels) + ".png");
        WritePicture(PlanOutput(path.string(), {}, ""), picture, nullptr);
        const Image read = ReadPicture(path.string(), {}, 0, ReadDepth{0}).image;
        EXPECT_EQ(read.sampleBytes, 2);
        EXPECT_EQ(read.pixels, picture.pixels);
        EXPECT_EQ(DecodePng(FileBytes(path), channels, "deep", true).image.pixels, picture.pixels);
        // Asked for 8 bits: each sample's high byte, as every reader gives it.
        std::vector<uint8_t> highBytes(picture.pixels.size() / 2);
        for (size_t i = 0; i < highBytes.size(); ++i) highBytes[i] = picture.pixels[2 * i + 1];
        EXPECT_EQ(ReadPicture(path.string(), {}, 0, ReadDepth{8}).image.pixels, highBytes);
        // The 16-bit encoder of orlo3d.exe, whatever its compressor.
        const std::vector<uint8_t> encoded = EncodeDeepPng(picture, 6, StoredZlib);
        EXPECT_EQ(DecodePng(encoded, channels, "encoded", true).image.pixels, picture.pixels);
    }
}

TEST_F(ImageIoTest, MasksAreOneBytePerPixel) {
    WritePng(folder_ / "mask.png", MakeSamplePicture(40, 30, 1));
    const Image mask = LoadMask(folder_ / "mask.png");
    EXPECT_EQ(mask.channels, 1);
    EXPECT_EQ(mask.pixels, MakeSamplePicture(40, 30, 1).pixels);
}

TEST_F(ImageIoTest, MissingFolderAndNonPngFilesAreErrors) {
    EXPECT_THROW(LoadPicture(folder_ / "absent.png"), HostError);
    EXPECT_THROW(LoadPicture(folder_), HostError);
    std::ofstream(folder_ / "text.png") << "not a picture";
    EXPECT_THROW(LoadPicture(folder_ / "text.png"), HostError);
    // A PNG signature followed by rubbish.
    std::ofstream(folder_ / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nrubbish after the signature";
    EXPECT_THROW(LoadPicture(folder_ / "broken.png"), HostError);
}

TEST_F(ImageIoTest, FailedWriteLeavesNothingBehindAndKeepsTheOldFile) {
    const Image picture = MakeSamplePicture(20, 20, 3);
    EXPECT_THROW(WritePng(folder_ / "no-such-folder" / "out.png", picture), HostError);
    EXPECT_EQ(FilesInFolder(), 0u);

    // A folder in the destination's place cannot be replaced by a file.
    std::filesystem::create_directory(folder_ / "taken.png");
    std::ofstream(folder_ / "taken.png" / "keep") << "x";
    EXPECT_THROW(WritePng(folder_ / "taken.png", picture), HostError);
    EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file was removed";
}

TEST_F(ImageIoTest, WriteReplacesAnExistingPicture) {
    WritePng(folder_ / "out.png", MakeSamplePicture(20, 20, 3));
    WritePng(folder_ / "out.png", MakeSamplePicture(30, 10, 4));
    EXPECT_EQ(LoadPicture(folder_ / "out.png").width, 30);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST(PixelCompareTest, CountsDifferingPixelsAndTheLargestChannelDifference) {
    Image a = MakeSamplePicture(10, 10, 4);
    Image b = a;
    EXPECT_EQ(ComparePictures(a, b, 0).differingPixels, 0);
    b.pixels[4 * 7 + 2] = uint8_t(b.pixels[4 * 7 + 2] ^ 0x03);  // pixel 7, blue, off by at most 3
    b.pixels[4 * 50 + 3] = uint8_t(b.pixels[4 * 50 + 3] + 1);
    const PictureDifference exact = ComparePictures(a, b, 0);
    EXPECT_EQ(exact.differingPixels, 2);
    EXPECT_EQ(exact.beyondTolerance, 2);
    EXPECT_GE(exact.largestChannelDifference, 1);
    EXPECT_LE(exact.largestChannelDifference, 3);
    EXPECT_EQ(ComparePictures(a, b, 3).beyondTolerance, 0);
    EXPECT_EQ(ComparePictures(a, b, 3).differingPixels, 2);
}

TEST(PixelCompareTest, DifferentSizesNeverCompareEqual) {
    EXPECT_FALSE(ComparePictures(MakeSamplePicture(10, 10, 4), MakeSamplePicture(10, 11, 4), 255).sameSize);
}

TEST(PixelCompareTest, AnAreaKeepsItsPixelsAndMustLieInsideThePicture) {
    const Image picture = MakeSamplePicture(12, 9, 3);
    const Image part = CropPicture(picture, PictureArea{2, 3, 7, 9});
    ASSERT_EQ(part.width, 5);
    ASSERT_EQ(part.height, 6);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < 3 * part.width; ++x) ASSERT_EQ(part.Row(y)[x], picture.Row(y + 3)[x + 6]) << x << "," << y;
    }
    for (const PictureArea& outside : {PictureArea{-1, 0, 5, 5}, PictureArea{0, 0, 13, 5}, PictureArea{0, 0, 5, 10},
                                       PictureArea{4, 4, 4, 8}, PictureArea{4, 5, 8, 4}}) {
        EXPECT_THROW(CropPicture(picture, outside), HostError) << outside.left << "," << outside.top;
    }
}

}  // namespace
}  // namespace orlo::cli
