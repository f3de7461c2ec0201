// Every control of the toolkit in a few of its states, painted with the
// module's own artwork over its tiled background. The same scenes serve the
// test that holds both backends to the same pixels and the gallery picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control.h"
#include "controls/skin_bitmap.h"
#include "platform/graphics.h"
#include "platform/windows.h"

namespace orlo {
class SliderControl;
}

namespace orlo::test {

// Where the controls of a scene paint: a dialog stand-in over `screen` (a
// memory DC or a window's DC) with its own back buffer, the background skin
// 117 tiled on both, and the dialog font selected, as the main dialog has it.
// It records the boxes that hold text: the fonts of the two backends differ,
// so those pixels are the one thing the backends need not share.
// At a scale other than 100 % (the gallery's second sheet) its host is drawn
// at that scale: the scenes' places are 100 % units, which S() scales, and
// every skin, font and bevel follows.
class SceneStage {
public:
    SceneStage(platform::DeviceContext screen, int32_t width, int32_t height,
               platform::DisplayScale scale = platform::DisplayScale());
    ~SceneStage();
    SceneStage(const SceneStage&) = delete;
    SceneStage& operator=(const SceneStage&) = delete;

    // Tiles the background over the whole of both surfaces.
    void FillBackground() const;
    // Records a text of `characters` characters drawn with its top-left
    // corner at (x, y).
    void MarkText(int32_t x, int32_t y, size_t characters);
    // Records the numbers a slider has just painted.
    void MarkNumbers(const SliderControl& slider);
    bool InText(int32_t x, int32_t y) const;
    // A 100 % place or rectangle of a scene in the surface's pixels.
    int32_t S(int32_t value) const { return host.scale.Scaled(value); }
    platform::Rect S(const platform::Rect& r) const { return host.scale.Scaled(r); }

    platform::DeviceContext screen;
    int32_t width, height;
    platform::DeviceContext back = nullptr;
    platform::Bitmap backBitmap = nullptr;
    SkinBitmap background;
    ControlHost host;
    std::vector<platform::Rect> textAreas;
};

// A label the gallery writes beside a state; never part of the comparison.
struct SceneLabel {
    int32_t x = 0, y = 0;
    const char* text = "";
};

struct Scene {
    const char* name;   // also the gallery's heading
    platform::Size size;
    // Paints the scene with its top-left corner at `origin` of the stage.
    void (*paint)(SceneStage& stage, platform::Point origin);
    std::vector<SceneLabel> labels;
    // All of it text: held to its colours rather than to a digest.
    bool textOnly = false;
};

const std::vector<Scene>& Scenes();

// The text box of a glyph run: wide enough for either backend's font.
platform::Rect TextBox(int32_t x, int32_t y, size_t characters);

}  // namespace orlo::test
