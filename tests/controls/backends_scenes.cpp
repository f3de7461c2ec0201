#include "tests/controls/backends_scenes.h"

#include <memory>

#include "controls/bevel.h"
#include "controls/button_control.h"
#include "controls/color_swatch_control.h"
#include "controls/link_control.h"
#include "controls/offset_word.h"
#include "controls/preview_control.h"
#include "controls/selector_control.h"
#include "controls/slider_control.h"
#include "platform/module_resources.h"
#include "tests/support/test_picture.h"

namespace orlo::test {

namespace pf = platform;
namespace msg = platform::message;

namespace {

// The module's artwork, as the main dialog uses it.
constexpr uint32_t kBackgroundSkin = 117;
constexpr uint32_t kKnobSkin = 121;
constexpr uint32_t kTwoOptionStrip = 128;
constexpr uint32_t kProgressCell = 130;
constexpr uint32_t kOrientationStrip = 217;
constexpr int32_t kFieldCommand = 2000;

// Widest digit cell of either font, and the line height of both.
constexpr int32_t kCharacterWidth = 7;
constexpr int32_t kLineHeight = 14;

constexpr uint32_t OffsetWord(int32_t dx, int32_t dy) {
    return (uint32_t(dx + 0x8000) << 16) | uint32_t(dy + 0x8000);
}

// One slider state: its track (relative to the scene's origin), style,
// number offset and values.
struct SliderState {
    pf::Rect track;
    int32_t valueX, valueY;
};

void PaintSliders(SceneStage& stage, pf::Point o, uint32_t style, pf::Point numberOffset,
                  std::initializer_list<SliderState> states) {
    for (const SliderState& s : states) {
        const pf::Rect track{o.x + s.track.left, o.y + s.track.top, o.x + s.track.right,
                             o.y + s.track.bottom};
        SliderControl slider(&stage.host, kKnobSkin, track, style,
                             OffsetWord(numberOffset.x, numberOffset.y), "", kNoOffset, "",
                             kFieldCommand);
        slider.valueX = s.valueX;
        slider.valueY = s.valueY;
        slider.Paint(stage.screen);
        stage.MarkNumbers(slider);
    }
}

// Spacing: a bare knob with its number beside it.
void PaintRulers(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderNoReset, {8, 6},
                 {{{14, 22, 164, 22}, 0, 0}, {{14, 52, 164, 52}, 75, 0}, {{14, 82, 164, 82}, 150, 0}});
}

void PaintVerticalRulers(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderNoReset, {-10, 18},
                 {{{30, 22, 30, 142}, 0, 0}, {{80, 22, 80, 142}, 0, 60}, {{130, 22, 130, 142}, 0, 120}});
}

void PaintGrooves(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderGroove, {0, 18},
                 {{{14, 28, 114, 28}, 0, 0}, {{14, 58, 114, 58}, 37, 0}, {{14, 88, 114, 88}, 100, 0}});
}

void PaintCentredGrooves(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderGroove | kSliderCentred, {0, 18},
                 {{{14, 28, 114, 28}, 0, 0}, {{14, 58, 114, 58}, 50, 0}, {{14, 88, 114, 88}, 100, 0}});
}

void PaintVerticalGrooves(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderGroove, {5, -90},
                 {{{20, 10, 20, 110}, 0, 0}, {{70, 10, 70, 110}, 0, 50}, {{120, 10, 120, 110}, 0, 100}});
}

void PaintTwoAxisGrooves(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderGroove | kSliderCentred, {7, 14},
                 {{{30, 26, 80, 76}, 25, 25}, {{125, 26, 175, 76}, 0, 0}, {{220, 26, 270, 76}, 50, 10}});
}

void PaintPads(SceneStage& stage, pf::Point o) {
    PaintSliders(stage, o, kSliderPad | kSliderCentred, {7, 14},
                 {{{64, 58, 114, 108}, 25, 25}, {{190, 58, 240, 108}, 0, 0}, {{316, 58, 366, 108}, 50, 50}});
}

// The faces of the main dialog's buttons, each at rest and while pressed.
constexpr uint32_t kFaces[] = {200, 201, 202, 208, 209, 210, 211, 212, 215, 235};
constexpr int32_t kFaceLeft = 70, kFaceStep = 44;

void PaintButtons(SceneStage& stage, pf::Point o) {
    int32_t x = o.x + kFaceLeft;
    for (uint32_t face : kFaces) {
        ButtonControl normal(&stage.host, stage.S(pf::Rect{x, o.y + 8, x, o.y + 8}), face, face, int32_t(face), "");
        normal.Paint(stage.screen);
        ButtonControl pressed(&stage.host, stage.S(pf::Rect{x, o.y + 56, x, o.y + 56}), face, face,
                              int32_t(face), "");
        pressed.Paint(stage.screen);
        // A press inside shows the pressed face at once.
        pressed.OnMouse(0, msg::kLeftButtonDown, pf::kLeftButtonFlag,
                        pf::PackPoint(stage.S(x + 5), stage.S(o.y + 61)));
        x += kFaceStep;
    }
}

// A selector's place: its corner and the side of its erase area.
pf::Rect CornerAndSize(const SceneStage& stage, int32_t x, int32_t y, int32_t side) {
    return {stage.S(x), stage.S(y), stage.S(x + side) - stage.S(x), stage.S(y + side) - stage.S(y)};
}

// Each option at rest, then pressed.
void PaintSelectors(SceneStage& stage, pf::Point o) {
    for (int32_t frame = 0; frame <= 3; ++frame) {
        const int32_t x = o.x + 90 + 24 * frame, y = o.y + 10;
        SelectorControl selector(&stage.host, CornerAndSize(stage, x, y, 13), kTwoOptionStrip, kNoOffset, "",
                                 0, -3, "", kFieldCommand);
        selector.value = frame;
        selector.Paint(stage.screen);
    }
    for (int32_t frame = 0; frame <= 5; ++frame) {
        const int32_t x = o.x + 90 + 24 * frame, y = o.y + 36;
        SelectorControl selector(&stage.host, CornerAndSize(stage, x, y, 17), kOrientationStrip, kNoOffset, "",
                                 0, -5, "", kFieldCommand);
        selector.value = frame;
        selector.Paint(stage.screen);
    }
}

void PaintSwatches(SceneStage& stage, pf::Point o) {
    constexpr uint32_t kOwn[] = {kInitialSwatchColor, kOpaque | pf::Rgb(178, 34, 34),
                                 kOpaque | pf::Rgb(30, 60, 140), kOpaque | pf::kBlack};
    int32_t x = o.x + 14;
    const int32_t y = o.y + 12;
    for (uint32_t color : kOwn) {
        ColorSwatchControl swatch(&stage.host, stage.S(pf::Rect{x, y, x + 13, y + 13}), kFieldCommand, "");
        swatch.color.shown = color;
        swatch.Paint(stage.screen);
        x += 40;
    }
    // Transparent: the checkerboard on a 4-plane image, "NA" on any other,
    // drawn alike by both backends.
    for (int32_t planes : {4, 3}) {
        TestPicture picture(2, 2, planes);
        stage.host.context = picture.context.get();
        stage.host.services = picture.services.get();
        ColorSwatchControl swatch(&stage.host, stage.S(pf::Rect{x, y, x + 13, y + 13}), kFieldCommand, "");
        swatch.color.shown = pf::Rgb(90, 90, 90);
        swatch.Paint(stage.screen);
        stage.host.context = nullptr;
        stage.host.services = nullptr;
        x += 40;
    }
}

void PaintBevelsAndCells(SceneStage& stage, pf::Point o) {
    // The preview pane's frame around its fill colour, and an empty frame.
    const pf::Rect pane = stage.S(pf::Rect{o.x + 14, o.y + 12, o.x + 64, o.y + 52});
    for (int32_t y = pane.top; y < pane.bottom; ++y)
        for (int32_t x = pane.left; x < pane.right; ++x)
            pf::SetPixelAt(stage.screen, x, y, kPaneFillColor & 0xFFFFFF);
    DrawBevelFrame(stage.screen, pane, stage.host.scale);
    DrawBevelFrame(stage.screen, stage.S(pf::Rect{o.x + 84, o.y + 12, o.x + 124, o.y + 52}), stage.host.scale);
    // The progress strip's cells: a strip a third lit, and a full one.
    SkinBitmap cell;
    cell.LoadSkin(pf::ModuleInstance(), stage.screen, kProgressCell, stage.host.scale);
    for (int32_t k = 0; k < 10; ++k) {
        if (k < 4) cell.DrawKeyed(stage.screen, stage.S(o.x + 150) + k * cell.width, stage.S(o.y + 18));
        cell.DrawKeyed(stage.screen, stage.S(o.x + 150) + k * cell.width, stage.S(o.y + 38));
    }
    cell.ReleaseSkin();
}

void PaintLinks(SceneStage& stage, pf::Point o) {
    constexpr const char* kText = "www.example.org";
    for (bool visited : {false, true}) {
        const int32_t x = o.x + 14, y = o.y + (visited ? 26 : 6);
        LinkControl link(&stage.host, stage.S(pf::Rect{x, y, x, y}), kText, 1029, "");
        link.visited = visited;
        link.Paint(stage.screen);
        stage.MarkText(x, y, std::char_traits<char>::length(kText));
    }
}

}  // namespace

pf::Rect TextBox(int32_t x, int32_t y, size_t characters) {
    return {x, y, x + kCharacterWidth * int32_t(characters) + 2, y + kLineHeight};
}

SceneStage::SceneStage(pf::DeviceContext screenDc, int32_t w, int32_t h, pf::DisplayScale scale)
    : screen(screenDc), width(w), height(h) {
    host.scale = scale;
    back = pf::CreateMemoryContext(screen);
    backBitmap = pf::CreateBitmap24(back, w, h);
    pf::SelectBitmap(back, backBitmap);
    pf::SelectFont(back, host.DialogFont(false));
    pf::SelectFont(screen, host.DialogFont(false));
    background.LoadSkin(pf::ModuleInstance(), screen, kBackgroundSkin, scale);
    host.currentDc = screen;
    host.backBuffer = back;
    host.background = &background;
    FillBackground();
}

SceneStage::~SceneStage() {
    background.ReleaseSkin();
    pf::DeleteMemoryContext(back);
    pf::DeleteBitmap(backBitmap);
}

void SceneStage::FillBackground() const {
    background.TileFill(screen, 0, 0, width, height);
    background.TileFill(back, 0, 0, width, height);
}

void SceneStage::MarkText(int32_t x, int32_t y, size_t characters) {
    if (characters != 0) textAreas.push_back(TextBox(x, y, characters));
}

void SceneStage::MarkNumbers(const SliderControl& s) {
    // Where each style writes its numbers: beside the knob, in the fixed box
    // of a groove, or at the two travelling places of a two-axis slider.
    const pf::Point k = s.KnobCentre();
    const pf::Rect& t = s.track;
    if (s.style & kSliderPad) {
        MarkText(t.left + 18, k.y - 57, s.NumberTextY().size());
        MarkText(k.x - 58, t.top + 19, s.NumberTextX().size());
    } else if (s.axes == SliderAxes::Both) {
        MarkText(k.x + 4, k.y - 18, s.NumberTextX().size());
        // The vertical number stands further left by as much as the font's
        // digits are wider than 6 pixels: room for digits of kCharacterWidth.
        MarkText(k.x - 8 - kCharacterWidth * s.digitsY, k.y - 15, s.NumberTextY().size());
    } else if (s.style & kSliderGroove) {
        const bool vertical = s.axes == SliderAxes::Vertical;
        MarkText(t.left + s.numberDx, t.top - s.numberDy,
                 (vertical ? s.NumberTextY() : s.NumberTextX()).size());
    } else if (s.axes == SliderAxes::Vertical) {
        MarkText(t.left + s.numberDx, k.y - s.numberDy, s.NumberTextY().size());
    } else {
        MarkText(k.x + s.numberDx, t.top - s.numberDy, s.NumberTextX().size());
    }
}

bool SceneStage::InText(int32_t x, int32_t y) const {
    for (const pf::Rect& r : textAreas)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        {"Buttons", {520, 104}, PaintButtons,
         {{8, 18, "at rest"}, {8, 66, "pressed"}}},
        {"Selectors", {260, 60}, PaintSelectors,
         {{8, 10, "two options"}, {8, 38, "orientation"}}},
        {"Ruler", {250, 96}, PaintRulers, {{204, 16, "start"}, {204, 46, "middle"}, {204, 76, "end"}}},
        {"Groove", {250, 96}, PaintGrooves, {{134, 22, "start"}, {134, 52, "37"}, {134, 82, "end"}}},
        {"Centred groove", {250, 96}, PaintCentredGrooves,
         {{134, 22, "start"}, {134, 52, "centre"}, {134, 82, "end"}}},
        {"Vertical ruler", {160, 166}, PaintVerticalRulers,
         {{16, 150, "start"}, {66, 150, "middle"}, {120, 150, "end"}}},
        {"Vertical groove", {160, 146}, PaintVerticalGrooves,
         {{6, 130, "start"}, {56, 130, "middle"}, {110, 130, "end"}}},
        {"Two-axis groove", {290, 100}, PaintTwoAxisGrooves,
         {{34, 86, "centre"}, {128, 86, "corner"}, {224, 86, "50, 10"}}},
        {"Pad", {380, 132}, PaintPads, {{66, 118, "centre"}, {192, 118, "0, 0"}, {318, 118, "50, 50"}}},
        {"Swatches", {260, 48}, PaintSwatches,
         {{8, 32, "own colours"}, {168, 32, "clear"}, {212, 32, "no alpha"}}},
        {"Bevels and progress", {290, 66}, PaintBevelsAndCells,
         {{14, 54, "pane"}, {84, 54, "frame"}, {150, 2, "progress"}}},
        {"Link", {150, 46}, PaintLinks, {}, true},
    };
    return scenes;
}

}  // namespace orlo::test
