// The same pixels from both backends: every scene of controls is painted in
// a memory DC over the module's background and summed up, its text boxes
// left out, in one digest that the headless build and the Windows build
// (GDI under Wine) must both reproduce. A scene that misses its digest is
// written as a picture into the build folder, to be compared by eye with the
// other build's.
#include <gtest/gtest.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "tests/controls/backends_scenes.h"
#include "tests/controls/control_fixture.h"
#include "tests/controls/gallery_picture.h"

namespace orlo::test {

// gtest names a scene by its name rather than by its bytes.
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

namespace {

namespace pf = platform;

struct Golden {
    const char* scene;
    uint64_t digest;
};

// Measured on GDI under Wine and on the headless surfaces alike.
constexpr Golden kGoldens[] = {
    {"Buttons", 0x7b1038946c07bf2e},
    {"Selectors", 0x2414c9e25198a188},
    {"Ruler", 0x23f3cea102b9c59e},
    {"Groove", 0xac92abe4f69bfa04},
    {"Centred groove", 0x782155943a9e8527},
    {"Vertical ruler", 0x5714c71744cb3f69},
    {"Vertical groove", 0x5b7a09395bf0d0b2},
    {"Two-axis groove", 0x888190ed66be063e},
    {"Pad", 0xbdb07cb5f645651d},
    {"Swatches", 0x55c9f9adfb4ffb86},
    {"Bevels and progress", 0x13521686c0bb824d},
};

uint64_t GoldenOf(const std::string& scene) {
    for (const Golden& g : kGoldens)
        if (scene == g.scene) return g.digest;
    return 0;
}

// FNV-1a over every pixel row by row; a pixel in a text box counts as
// kInvalidColor, whatever either font put there.
uint64_t Digest(const SceneStage& stage, const std::vector<pf::Color>& pixels) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int32_t y = 0; y < stage.height; ++y) {
        for (int32_t x = 0; x < stage.width; ++x) {
            const pf::Color c =
                stage.InText(x, y) ? pf::kInvalidColor : pixels[size_t(y) * size_t(stage.width) + size_t(x)];
            for (int shift = 0; shift < 32; shift += 8) {
                hash ^= (c >> shift) & 0xFF;
                hash *= 0x100000001B3ull;
            }
        }
    }
    return hash;
}

std::string FileNameOf(const std::string& scene) {
    std::string name;
    for (char c : scene) name += (c == ' ' || c == ',') ? '_' : char(std::tolower(c));
    return name;
}

class SceneOnBothBackends : public ::testing::TestWithParam<Scene> {};

TEST_P(SceneOnBothBackends, PutsTheGoldenPixelsOutsideItsTextBoxes) {
    const Scene& scene = GetParam();
    Canvas screen(scene.size.width, scene.size.height);
    SceneStage stage(screen.dc, screen.width, screen.height);
    ASSERT_GT(stage.background.height, 0) << "the program carries no artwork";
    const std::vector<pf::Color> bare = ReadPixels(screen.dc, screen.width, screen.height);

    scene.paint(stage, {0, 0});
    const std::vector<pf::Color> pixels = ReadPixels(screen.dc, screen.width, screen.height);
    const uint64_t digest = Digest(stage, pixels);

    // The boxes left out stay a small part of the scene.
    int64_t excluded = 0;
    for (int32_t y = 0; y < stage.height; ++y)
        for (int32_t x = 0; x < stage.width; ++x) excluded += stage.InText(x, y) ? 1 : 0;
    EXPECT_LE(excluded * 100, int64_t(stage.width) * stage.height * 15) << "text boxes cover too much";
    EXPECT_NE(digest, Digest(stage, bare)) << "the scene drew nothing outside its text";

    char shown[24];
    std::snprintf(shown, sizeof shown, "0x%016" PRIx64, digest);
    if (digest != GoldenOf(scene.name)) {
        const std::string path = std::string(ORLO_BUILD_BIN_DIR) + "/../backends/" +
                                 FileNameOf(scene.name) + ".png";
        WritePng(path, stage.width, stage.height, pixels);
        ADD_FAILURE() << scene.name << ": digest " << shown << ", picture in " << path;
    }
}

std::vector<Scene> ComparedScenes() {
    std::vector<Scene> compared;
    for (const Scene& s : Scenes())
        if (!s.textOnly) compared.push_back(s);
    return compared;
}

INSTANTIATE_TEST_SUITE_P(Controls, SceneOnBothBackends, ::testing::ValuesIn(ComparedScenes()),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(LinkOnBothBackends, WritesOnlyItsColourInsideItsTextBox) {
    // The link is all text: outside its boxes nothing changes, inside them
    // every pixel is background or the link's colour, and there is some of it.
    const Scene* links = nullptr;
    for (const Scene& s : Scenes())
        if (std::string(s.name) == "Link") links = &s;
    ASSERT_NE(links, nullptr);
    Canvas screen(links->size.width, links->size.height);
    SceneStage stage(screen.dc, screen.width, screen.height);
    const std::vector<pf::Color> before = ReadPixels(screen.dc, screen.width, screen.height);
    links->paint(stage, {0, 0});
    const std::vector<pf::Color> after = ReadPixels(screen.dc, screen.width, screen.height);
    ASSERT_EQ(stage.textAreas.size(), 2u);
    for (int32_t y = 0; y < stage.height; ++y) {
        for (int32_t x = 0; x < stage.width; ++x) {
            const size_t at = size_t(y) * size_t(stage.width) + size_t(x);
            if (!stage.InText(x, y)) {
                ASSERT_EQ(after[at], before[at]) << "outside the text at " << x << ", " << y;
            }
        }
    }
    const pf::Color inks[] = {pf::Rgb(0, 0, 255), pf::Rgb(128, 0, 128)};
    for (size_t i = 0; i < 2; ++i) {
        const pf::Rect& box = stage.textAreas[i];
        int inked = 0;
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right; ++x) {
                const size_t at = size_t(y) * size_t(stage.width) + size_t(x);
                if (after[at] == before[at]) continue;
                ASSERT_EQ(after[at], inks[i]) << "at " << x << ", " << y;
                ++inked;
            }
        }
        EXPECT_GT(inked, 20) << "link " << i;
    }
}

}  // namespace
}  // namespace orlo::test
