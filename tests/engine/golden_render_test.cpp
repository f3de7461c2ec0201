#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "tests/support/engine_test_support.h"

namespace orlo::engine {
namespace {

using testing::BuiltInPresets;
using testing::Fnv1a;
using testing::Picture;
using testing::RenderQuietly;

struct Golden {
    uint64_t rgb;        // 120 × 90, 3 planes, no selection
    uint64_t rgbaMask;   // 120 × 90, 4 planes, a graded selection, scale 1.5
    uint64_t tilted;     // 120 × 90, 3 planes, rotated and in perspective
};

// Recorded from renders checked by eye and by the behaviour tests; the same
// values must come out of every build (Linux and Windows).
const std::map<std::string, Golden> kGolden = {
    {"BEHIND_BARS", {0xe98af2d1bea1c870ull, 0x9294ae34bfd221adull, 0x4bf992094e621418ull}},
    {"DANCE_FLOOR", {0x15eb9e4854b158e2ull, 0x18883396ce7fef63ull, 0xd3d3fc789afeabb0ull}},
    {"EMBOSSED_SHEET", {0x351eb36b3dd529b3ull, 0x58f43108292258adull, 0xbaf4989c8e72cda1ull}},
    {"HERRING_BONUS", {0xa53ad7e9fc07fedfull, 0x2029b210526e5387ull, 0xd45cc2c22bce326eull}},
    {"JALOUSIE", {0xfa00ef1450a6a25full, 0x846408761843190aull, 0x25e1277dae63cb24ull}},
    {"PINION_UNION", {0x25b9e1b574be7d7eull, 0x85acaa22079e0f2eull, 0x33845ddedc96d8b0ull}},
    {"SERRATED_RAY", {0x642d7ec97bc8f9ecull, 0x2e91102b91b38f54ull, 0x58d175c738e63301ull}},
    {"TESSELATION", {0x63efbe257597c68aull, 0x5bd8f06bfc3f7e51ull, 0x2efe06b281c3e7a0ull}},
};

uint64_t RenderHash(const Params& params, int32_t planes, bool withMask, float scale, int32_t threads = 1,
                    SimdPath simd = SimdPath::Best) {
    Picture picture(120, 90, planes);
    picture.FillGradient();
    if (withMask) {
        picture.FillMask(0);
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 120; ++x) picture.mask[y * 120 + x] = static_cast<uint8_t>(std::min(255, x * 3 + y));
        }
    }
    EXPECT_EQ(RenderFinal(params, picture.Buffers(), scale, FinalRenderHost{nullptr, nullptr, nullptr, threads, simd}),
              0);
    return Fnv1a(picture.dest);
}

TEST(GoldenRenders, EveryBuiltInPresetRendersItsRecordedPicture) {
    std::set<std::string> rendered;
    for (const auto& preset : BuiltInPresets()) {
        rendered.insert(preset.name);
        const uint64_t rgb = RenderHash(preset.params, 3, false, 1.0f);
        const uint64_t rgba = RenderHash(preset.params, 4, true, 1.5f);
        Params tiltedParams = preset.params;
        tiltedParams[field::kRotate] = 63;
        tiltedParams[field::kPerspective] = 45;
        const uint64_t tilted = RenderHash(tiltedParams, 3, false, 1.0f);
        const auto it = kGolden.find(preset.name);
        ASSERT_NE(it, kGolden.end()) << preset.name;
        EXPECT_EQ(rgb, it->second.rgb) << preset.name << " RGB";
        EXPECT_EQ(rgba, it->second.rgbaMask) << preset.name << " RGBA with selection";
        EXPECT_EQ(tilted, it->second.tilted) << preset.name << " rotated, in perspective";
        if (rgb != it->second.rgb || rgba != it->second.rgbaMask || tilted != it->second.tilted) {
            std::printf("    {\"%s\", {0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull}},\n",
                        preset.name.c_str(), rgb, rgba, tilted);
        }
    }
    // The presets come from the module's resources: none may go missing there.
    for (const auto& [name, golden] : kGolden) EXPECT_TRUE(rendered.count(name)) << name << " was not found";
}

// Rows mapped on workers give the same bytes as on one thread, for every
// count up to 16: 90 rows make two full runs of rows and a shorter last one.
TEST(GoldenRenders, EveryThreadCountRendersTheRecordedPictures) {
    for (const auto& preset : BuiltInPresets()) {
        const auto it = kGolden.find(preset.name);
        ASSERT_NE(it, kGolden.end()) << preset.name;
        Params tiltedParams = preset.params;
        tiltedParams[field::kRotate] = 63;
        tiltedParams[field::kPerspective] = 45;
        for (int32_t threads = 2; threads <= 16; ++threads) {
            EXPECT_EQ(RenderHash(preset.params, 3, false, 1.0f, threads), it->second.rgb) << preset.name << ", " << threads;
            EXPECT_EQ(RenderHash(preset.params, 4, true, 1.5f, threads), it->second.rgbaMask)
                << preset.name << ", " << threads;
            EXPECT_EQ(RenderHash(tiltedParams, 3, false, 1.0f, threads), it->second.tilted)
                << preset.name << ", " << threads;
        }
    }
}

// A host may hand in one buffer as source and dest: each pixel is then mapped
// from a picture its predecessors have partly overwritten, which the
// deforming presets read. Recorded from the render that maps each pixel of a
// checkpoint row after the host's call before it; every thread count gives it
// (the rows stay on the calling thread).
const std::map<std::string, uint64_t> kGoldenInPlace = {
    {"BEHIND_BARS", 0x94ad82b0fc9e8fb1ull},
    {"DANCE_FLOOR", 0x15eb9e4854b158e2ull},
    {"EMBOSSED_SHEET", 0x351eb36b3dd529b3ull},
    {"HERRING_BONUS", 0x8c0ae0e0b6eee0e5ull},
    {"JALOUSIE", 0xd5248d6a9090ff15ull},
    {"PINION_UNION", 0x4d609db5b3f01711ull},
    {"SERRATED_RAY", 0xcc1552199bb616e0ull},
    {"TESSELATION", 0x7710183e23d428b2ull},
};

TEST(GoldenRenders, ARenderInPlaceRendersItsRecordedPicture) {
    for (const auto& preset : BuiltInPresets()) {
        for (const int32_t threads : {1, 4}) {
            Picture picture(120, 90, 3);
            picture.FillGradient();
            ImageBuffers buffers = picture.Buffers();
            buffers.dest = picture.source.data();
            EXPECT_EQ(RenderFinal(preset.params, buffers, 1.0f, FinalRenderHost{nullptr, nullptr, nullptr, threads}), 0);
            const uint64_t hash = Fnv1a(picture.source);
            const auto it = kGoldenInPlace.find(preset.name);
            const uint64_t recorded = it == kGoldenInPlace.end() ? 0 : it->second;
            EXPECT_EQ(hash, recorded) << preset.name << ", " << threads << " threads";
            if (hash != recorded) std::printf("    {\"%s\", 0x%016" PRIx64 "ull},\n", preset.name.c_str(), hash);
        }
    }
}

// Every vector path this processor runs, the scalar one included.
TEST(GoldenRenders, EverySimdPathRendersTheRecordedPictures) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    ASSERT_GE(count, 1);
    for (const auto& preset : BuiltInPresets()) {
        const auto it = kGolden.find(preset.name);
        ASSERT_NE(it, kGolden.end()) << preset.name;
        Params tiltedParams = preset.params;
        tiltedParams[field::kRotate] = 63;
        tiltedParams[field::kPerspective] = 45;
        for (int32_t i = 0; i < count; ++i) {
            const int path = static_cast<int>(paths[i]);
            EXPECT_EQ(RenderHash(preset.params, 3, false, 1.0f, 1, paths[i]), it->second.rgb) << preset.name << " " << path;
            EXPECT_EQ(RenderHash(preset.params, 4, true, 1.5f, 4, paths[i]), it->second.rgbaMask) << preset.name << " " << path;
            EXPECT_EQ(RenderHash(tiltedParams, 3, false, 1.0f, 1, paths[i]), it->second.tilted) << preset.name << " " << path;
        }
    }
}

// A copy of bytes that ends where readable memory ends: on Linux the page
// after the last byte is mapped without access, so a read past it faults.
// Elsewhere an ordinary copy.
class EndingAtUnreadablePage {
public:
    explicit EndingAtUnreadablePage(const std::vector<uint8_t>& bytes) {
#if defined(__linux__)
        const size_t size = bytes.size();
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        mapped_ = (size + page - 1) / page * page + page;
        void* base = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) {
            mapped_ = 0;
        } else {
            base_ = static_cast<uint8_t*>(base);
            mprotect(base_ + mapped_ - page, page, PROT_NONE);
            data_ = base_ + mapped_ - page - size;
        }
#endif
        if (!data_) {
            copy_ = bytes;
            data_ = copy_.data();
        }
        std::copy(bytes.begin(), bytes.end(), data_);
    }
    ~EndingAtUnreadablePage() {
#if defined(__linux__)
        if (base_) munmap(base_, mapped_);
#endif
    }
    EndingAtUnreadablePage(const EndingAtUnreadablePage&) = delete;
    EndingAtUnreadablePage& operator=(const EndingAtUnreadablePage&) = delete;
    const uint8_t* data() const { return data_; }

private:
    size_t mapped_ = 0;
    uint8_t* base_ = nullptr;
    uint8_t* data_ = nullptr;
    std::vector<uint8_t> copy_;
};

// The block picture fetch reads each tap as a whole word, one byte past a
// tap's channels with three planes: against the scalar path on pictures whose
// rows are exactly their pixels and whose last pixel ends readable memory
// (the sanitizers do not see into a gather), one and two pixels wide, both plane counts, the brightness
// table from its ends to the presets' own, the picture following the strips
// as the presets have it and more, scaled up so that samples reach every edge.
TEST(GoldenRenders, EverySimdPathFetchesThePictureAsTheScalarPath) {
    SimdPath paths[8];
    const int32_t count = AvailableSimdPaths(paths, 8);
    const struct {
        int32_t width, height;
    } sizes[] = {{37, 23}, {1, 9}, {2, 5}, {64, 3}};
    // The preset's own brightness and deformation (−1), then the table's ends
    // and the picture following the strips less and wholly.
    const int32_t brightness[] = {-1, 0, 5, 100, 127, -1}, deformation[] = {-1, 40, 100, 40, 100, 100};
    for (const auto& preset : BuiltInPresets()) {
        for (int32_t variant = 0; variant < 6; ++variant) {
            Params params = preset.params;
            if (brightness[variant] >= 0) params[field::kBrightnessRatio] = brightness[variant];
            if (deformation[variant] >= 0) params[field::kBackgroundDeformation] = deformation[variant];
            for (const auto& size : sizes) {
                for (int32_t planes : {3, 4}) {
                    for (float scale : {1.0f, 3.0f}) {
                        Picture want(size.width, size.height, planes);
                        want.FillGradient();
                        Picture got = want;
                        const EndingAtUnreadablePage source(want.source);
                        ImageBuffers gotBuffers = got.Buffers();
                        gotBuffers.source = source.data();
                        ASSERT_EQ(RenderFinal(params, want.Buffers(), scale,
                                              FinalRenderHost{nullptr, nullptr, nullptr, 1, SimdPath::Scalar}),
                                  0);
                        for (int32_t i = 1; i < count; ++i) {
                            ASSERT_EQ(RenderFinal(params, gotBuffers, scale,
                                                  FinalRenderHost{nullptr, nullptr, nullptr, 1, paths[i]}),
                                      0);
                            ASSERT_EQ(got.dest, want.dest)
                                << preset.name << ", variant " << variant << ", " << size.width << "x"
                                << size.height << ", " << planes << " planes, scale " << scale << ", path "
                                << static_cast<int>(paths[i]);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orlo::engine
