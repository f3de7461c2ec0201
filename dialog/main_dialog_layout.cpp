#include "dialog/main_dialog_layout.h"

#include <cstring>
#include <memory>

#include "controls/button_control.h"
#include "controls/color_swatch_control.h"
#include "controls/control_manager.h"
#include "controls/link_control.h"
#include "controls/offset_word.h"
#include "controls/preview_control.h"
#include "controls/selector_control.h"
#include "controls/slider_control.h"
#include "controls/slider_model.h"
#include "dialog/dialog_settings.h"
#include "editing/quick_edits.h"

namespace orlo {
namespace {

namespace pf = platform;

using enum FieldClass;
using enum Showing;

constexpr uint32_t kCentredGroove = kSliderCentred | kSliderGroove;
constexpr uint32_t kCentredPad = kSliderCentred | kSliderPad;
constexpr uint16_t kKnob = ids::kSliderKnobSkin;
constexpr uint16_t kSecondStageKnob = ids::kSecondStageKnobSkin;
constexpr uint16_t kCurveShapeStrip = ids::kCurveShapeSkin;
constexpr uint16_t kTwoOptionStrip = ids::kTwoOptionSkin;
constexpr uint16_t kOrientationStrip = ids::kStripOrientationSkin;

// clang-format off
constexpr FieldRow kFieldRows[kFieldCount] = {
    {field::kHorizontalSpacing,     Slider,   {23, 10, 23 + kSpacingMaximum, 10}, kKnob,            kSliderNoReset, {8, 6},    nullptr, {},        "Horizontal Spacing", Yes},
    {field::kHorizontalSpacing2,    Slider,   {23, 24, 23 + kSpacingMaximum, 24}, kSecondStageKnob, kSliderNoReset, {8, 6},    nullptr, {},        "Horizontal Spacing  (second stage)", No},
    {field::kVerticalSpacing,       Slider,   {11, 20, 11, 20 + kSpacingMaximum}, kKnob,            kSliderNoReset, {-10, 18}, nullptr, {},        "Vertical Spacing", Yes},
    {field::kVerticalSpacing2,      Slider,   {31, 20, 31, 20 + kSpacingMaximum}, kSecondStageKnob, kSliderNoReset, {-10, 18}, nullptr, {},        "Vertical Spacing  (second stage)", No},
    {field::kGradientShadowDepth,   Slider,   {548, 155, 598, 205}, kKnob,            kCentredGroove, {7, 14},   nullptr, {},        "Gradient Shadow Depth", Yes},
    {field::kGradientShadowDepth2,  Slider,   {664, 155, 714, 205}, kSecondStageKnob, kCentredGroove, {7, 14},   nullptr, {},        "Gradient Shadow Depth  (second stage)", No},
    {field::kCurvedDeformation,     Slider,   {548, 277, 598, 327}, kKnob,            kCentredGroove, {7, 14},   nullptr, {},        "Curved Deformation", No},
    {field::kCurveShape,            Selector, {619, 277, 598, 327}, kCurveShapeStrip, 7,              {},        "",      {18, 0},   "Curve Shape selector", No},
    {field::kStretchDeformation,    Slider,   {587, 82, 637, 132},  kKnob,            kCentredPad,    {7, 14},   nullptr, {},        "Stretch Deformation", Yes},
    {field::kStretchDeformation2,   Slider,   {703, 82, 753, 132},  kSecondStageKnob, kCentredPad,    {7, 14},   nullptr, {},        "Stretch Deformation  (second stage)", No},
    {field::kMoireHorizontal,       Slider,   {23, 533, 123, 533},  kKnob,            kCentredGroove, {110, 7},  nullptr, {},        "Moire Adjustment  (horizontal)", No},
    {field::kMoireVertical,         Slider,   {11, 398, 11, 498},   kKnob,            kCentredGroove, {-9, -107}, nullptr, {},       "Moire Adjustment  (vertical)", No},
    {field::kBackgroundDeformation, Slider,   {535, 280, 635, 280}, kKnob,            kSliderGroove,  {0, 18},   "Deformation", {25, 18}, "Deformation of Background Picture", Yes},
    {field::kWhiteCanvasMode,       Selector, {323, -6, 0, 0},      kTwoOptionStrip,  3,              {},        "White Canvas", {20, 0}, "White Canvas Mode", No},
    {field::kGradientShadowColor,   Swatch,   {621, 160, 634, 173}, 0,                0,              {},        nullptr, {},        "Gradient Shadow Color", Yes},
    {field::kGradientShadowColor2,  Swatch,   {737, 160, 750, 173}, 0,                0,              {},        nullptr, {},        "Gradient Shadow Color (second stage)", No},
    {field::kSideShading,           Slider,   {535, 230, 635, 230}, kKnob,            kCentredGroove, {0, 18},   "S-Shading", {20, 18}, "Side Shading", Yes},
    {field::kSideShading2,          Slider,   {651, 230, 751, 230}, kSecondStageKnob, kCentredGroove, {0, 18},   nullptr, {},        "Side Shading (second stage)", No},
    {field::kSideShadowColor,       Swatch,   {621, 240, 634, 253}, 0,                0,              {},        nullptr, {},        "Side Shadow Color", Yes},
    {field::kSideShadowColor2,      Swatch,   {737, 240, 750, 253}, 0,                0,              {},        nullptr, {},        "Side Shadow Color (second stage)", No},
    {field::kSideBlur,              Slider,   {535, 254, 585, 254}, kKnob,            kSliderGroove,  {0, 18},   "S-Blur", {20, 18}, "Side Blur", Yes},
    {field::kSideBlur2,             Slider,   {651, 254, 701, 254}, kSecondStageKnob, kSliderGroove,  {0, 18},   "",      {20, 18},  "Side Blur (second stage)", No},
    {field::kStripOrientation,      Selector, {595, 238, 750, 253}, kOrientationStrip, 5,             {},        "",      {18, 0},   "Strip Orientation Selector", Yes},
    {field::kStripOrientation2,     Selector, {711, 238, 750, 253}, kOrientationStrip, 5,             {},        "",      {18, 0},   "Strip Orientation Selector (second stage)", No},
    {field::kLightExiting,          Slider,   {535, 310, 635, 310}, kKnob,            kSliderGroove,  {0, 18},   "Light Exiting", {25, 18}, "Light Exiting", Yes},
    {field::kBrightnessRatio,       Slider,   {535, 362, 635, 362}, kKnob,            kSliderGroove,  {0, 18},   "Brightness Ratio", {25, 18}, "Gamma Correction of Background Picture", ByRule},
    {field::kSaturation,            Slider,   {535, 336, 635, 336}, kKnob,            kSliderGroove,  {0, 18},   "Saturation", {25, 18}, "Saturation Adjustment", Yes},
    {field::kAntialiasing,          Selector, {331, 2, 75, 13},     kTwoOptionStrip,  3,              {},        "Antialiasing", {20, 0}, "Antialiasing on/off", ByRule},
    {field::kBackgroundColor,       CaptionedSwatch, {415, 4, 424, 13}, 0,            0,              {},        "BG Color", {18, 2}, "Background Color Selector", ByRule},
    {field::kMeshDisplacement,      Slider,   {548, 351, 598, 401}, kKnob,            kCentredGroove, {7, 14},   nullptr, {},        "Mesh Displacement", No},
    {field::kMeshSmoothness,        Slider,   {548, 415, 598, 415}, kKnob,            kSliderGroove,  {-20, 7},  nullptr, {},        "Mesh Smoothness", No},
    {field::kPerspective,           Slider,   {535, 374, 535, 474}, kKnob,            kSliderGroove,  {5, -90},  nullptr, {},        "Perspective", Yes},
    {field::kRotate,                Slider,   {413, 533, 513, 533}, kKnob,            kCentredGroove, {-22, 7},  nullptr, {},        "Rotate", Yes},
};

constexpr CommandRow kCommandRows[] = {
    {"Random Variations",       CommandClass::Button,    {583, 380, 0, 0}, ids::kRandomVariationsSkin, ids::kRandomVariationsCommand,      "Random Variations", No},
    {"Undo",                    CommandClass::Button,    {565, 410, 0, 0}, ids::kUndoSkin,             ids::kUndoCommand,                  "Undo Last Operation", Yes},
    {"Redo",                    CommandClass::Button,    {595, 410, 0, 0}, ids::kRedoSkin,             ids::kRedoCommand,                  "Redo Last Operation", Yes},
    {"Random Settings",         CommandClass::Button,    {579, 380, 0, 0}, ids::kRandomSettingsSkin,   ids::kRandomSettingsCommand,        "Random Settings Generator", Yes},
    {"Random Color Variations", CommandClass::Button,    {613, 384, 0, 0}, ids::kRandomVariationsSkin, ids::kRandomColorVariationsCommand, "Random Color Variations", No},
    {"Increase Spacing",        CommandClass::Button,    {567, 434, 0, 0}, ids::kIncreaseSpacingSkin,  ids::kIncreaseSpacingCommand,       "Increase Spacing", Yes},
    {"Decrease Spacing",        CommandClass::Button,    {567, 449, 0, 0}, ids::kDecreaseSpacingSkin,  ids::kDecreaseSpacingCommand,       "Decrease Spacing", Yes},
    {"Diagonal Flip",           CommandClass::Button,    {599, 440, 0, 0}, ids::kDiagonalFlipSkin,     ids::kDiagonalFlipCommand,          "Diagonal Flip", Yes},
    {"Help",                    CommandClass::Button,    {616, 186, 0, 0}, ids::kHelpSkin,             ids::kHelpCommand,                  "Help/Tutorial", No},
    {"Reset Sliders",           CommandClass::Button,    {615, 375, 0, 0}, ids::kResetSlidersSkin,     ids::kResetSlidersCommand,          "Reset Sliders", Yes},
    {"Cancel",                  CommandClass::Button,    {593, 505, 0, 0}, ids::kCancelSkin,           ids::kCancelCommand,                "Cancel the filter", Yes},
    {"Apply",                   CommandClass::Button,    {543, 505, 0, 0}, ids::kApplySkin,            ids::kApplyCommand,                 "Apply the filter", Yes},
    {"Web link",                CommandClass::Link,      {527, 0, 0, 0},   0,                          ids::kWebLinkCommand,               "Visit Caskmoor Plugins Home Page", Yes},
    {"Performance meter",       CommandClass::MeterZone, kMeterBox,        0,                          0,                                  "Performance Meter (drawing time in milliseconds)", Yes},
    {"Preview",                 CommandClass::Preview,   kPreviewArea,     0,                          0,                                  nullptr, Yes},
};
// clang-format on

static_assert(std::size(kCommandRows) == std::tuple_size_v<decltype(MainDialogControls::commands)>);

// Host index i is field i: each row stands at its own field's index.
constexpr bool FieldRowsInFieldOrder() {
    for (int32_t i = 0; i < kFieldCount; ++i)
        if (kFieldRows[i].field != i) return false;
    return true;
}
static_assert(FieldRowsInFieldOrder(), "a field row out of its field's place");

uint32_t Word(TextPlace place) { return OffsetWord(place.toTheRight, place.upward); }
// A text place at the dialog's scale, for the controls that take pixels.
uint32_t ScaledWord(TextPlace place, pf::DisplayScale scale) {
    return OffsetWord(scale.Scaled(place.toTheRight), scale.Scaled(place.upward));
}

pf::DisplayScale ScaleOf(const ControlHost* host) { return host ? host->scale : pf::DisplayScale(); }

// A selector's erase area is a corner and a size: each edge scaled.
pf::Rect ScaledCornerAndSize(const pf::Rect& r, pf::DisplayScale scale) {
    const pf::Rect edges = scale.Scaled(pf::Rect{r.left, r.top, r.left + r.right, r.top + r.bottom});
    return pf::Rect{edges.left, edges.top, edges.Width(), edges.Height()};
}

std::unique_ptr<Control> CreateField(ControlHost* host, const FieldRow& row, int32_t field) {
    const int32_t command = field == kWhiteCanvasField ? kWhiteCanvasCommandId : kFieldCommandId;
    const pf::DisplayScale scale = ScaleOf(host);
    // A slider keeps the table's 100 % track, which its values are offsets
    // on, and scales what it paints; every other control takes pixels.
    switch (row.kind) {
        case Slider: {
            auto slider = std::make_unique<SliderControl>(
                host, row.skin, row.rect, uint32_t(row.styleOrLastFrame), Word(row.number),
                row.caption ? row.caption : "", row.caption ? Word(row.captionPlace) : kNoOffset, row.help,
                command);
            if (field <= kLastSpacingField) slider->minValue = kSpacingMinimum;
            return slider;
        }
        case Selector:
            return std::make_unique<SelectorControl>(host, ScaledCornerAndSize(row.rect, scale), row.skin,
                                                     ScaledWord(row.captionPlace, scale), row.caption, 0,
                                                     -row.styleOrLastFrame, row.help, command);
        case Swatch:
            return std::make_unique<ColorSwatchControl>(host, scale.Scaled(row.rect), command, row.help);
        case CaptionedSwatch: {
            auto swatch = std::make_unique<ColorSwatchControl>(host, scale.Scaled(row.rect),
                                                               ScaledWord(row.captionPlace, scale),
                                                               row.caption, command, row.help);
            const pf::Rect erase = ScaledCornerAndSize(kBackgroundCaptionErase, scale);
            swatch->captionErase = ColorSwatchControl::EraseBox{erase.left, erase.top, erase.right, erase.bottom};
            return swatch;
        }
    }
    return nullptr;
}

std::unique_ptr<Control> CreateCommand(ControlHost* host, const CommandRow& row,
                                       MainDialogControls& controls) {
    const pf::DisplayScale scale = ScaleOf(host);
    const pf::Rect rect = scale.Scaled(row.rect);
    switch (row.kind) {
        case CommandClass::Button: {
            auto button =
                std::make_unique<ButtonControl>(host, rect, row.skin, row.skin, row.commandId, row.help);
            if (row.commandId == ids::kHelpCommand) button->SetShown(Visibility::Hidden);  // no help to show yet
            return button;
        }
        case CommandClass::Link:
            return std::make_unique<LinkControl>(host, rect, WebLinkText().c_str(), row.commandId,
                                                 row.help);
        case CommandClass::MeterZone:
            return std::make_unique<ButtonControl>(host, rect, 0, 0, row.commandId, row.help);
        case CommandClass::Preview: {
            auto pane = std::make_unique<PreviewControl>(host, rect, scale.Scaled(kMeterBox), row.commandId);
            controls.preview = pane.get();
            return pane;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const FieldRow, kFieldCount> MainDialogFieldRows() { return kFieldRows; }
std::span<const CommandRow> MainDialogCommandRows() { return kCommandRows; }

pf::Size MainClientSize(pf::DisplayScale scale) { return scale.Scaled(pf::Size{kClientWidth, kClientHeight}); }

pf::Rect MainWindowPlacement(pf::Size screen, const pf::Rect& outer, pf::Size client, pf::DisplayScale scale) {
    const int32_t frameWidth = outer.Width() - client.width;
    const int32_t frameHeight = outer.Height() - client.height;
    const pf::Size wanted = MainClientSize(scale);
    const int32_t left = (screen.width - frameWidth - wanted.width) / 2;
    const int32_t top = (screen.height - frameHeight - wanted.height) / 2;
    return pf::Rect{left, top, left + frameWidth + wanted.width, top + frameHeight + wanted.height};
}

Control* MainDialogControls::Command(const char* name) const {
    for (size_t i = 0; i < std::size(kCommandRows); ++i)
        if (std::strcmp(kCommandRows[i].name, name) == 0) return commands[i];
    return nullptr;
}

std::unique_ptr<Control> CreateFieldControl(ControlHost* host, int32_t field) {
    return CreateField(host, kFieldRows[field], field);
}

MainDialogControls CreateMainDialogControls(ControlManager& manager) {
    MainDialogControls controls;
    for (int32_t i = 0; i < kFieldCount; ++i)
        controls.fields[size_t(i)] = manager.Adopt(CreateFieldControl(manager.host, i));
    for (size_t i = 0; i < std::size(kCommandRows); ++i)
        controls.commands[i] = manager.Adopt(CreateCommand(manager.host, kCommandRows[i], controls));
    return controls;
}

void FitToDialogFont(const MainDialogControls& controls, pf::DeviceContext dc) {
    // The gap between the caption's advance and the swatch's bevel with the
    // layout's font, whose "Antialiasing" is 58 pixels wide.
    constexpr int32_t kCaptionGap = 4;
    constexpr int32_t kBevelWidth = 2;
    const auto* selector = dynamic_cast<const SelectorControl*>(controls.fields[kAntialiasingField]);
    auto* swatch = dynamic_cast<ColorSwatchControl*>(controls.fields[kBackgroundColorField]);
    if (!selector || !swatch || !dc) return;
    const pf::DisplayScale scale = ScaleOf(swatch->host);
    const int32_t captionEnd =
        selector->square.left + selector->captionDx + pf::MeasureText(dc, selector->caption).width;
    const int32_t shift = captionEnd + scale.Scaled(kCaptionGap) - (swatch->square.left - scale.Scaled(kBevelWidth));
    if (shift <= 0) return;
    swatch->square.left += shift;
    swatch->square.right += shift;
}

namespace {

MainDialogSnapshot::Entry SnapshotOf(Control* control) {
    MainDialogSnapshot::Entry entry;
    if (!control) return entry;
    entry.present = true;
    entry.visible = control->visible;
    entry.enabled = control->enabled;
    entry.value = control->GetValue();
    if (const auto* slider = dynamic_cast<const SliderControl*>(control)) {
        entry.exactX = slider->exactX;
        entry.exactY = slider->exactY;
    }
    if (const auto* swatch = dynamic_cast<const ColorSwatchControl*>(control)) entry.color = swatch->color;
    if (const auto* link = dynamic_cast<const LinkControl*>(control)) entry.visited = link->visited;
    return entry;
}

void Restore(const MainDialogSnapshot::Entry& entry, Control* control) {
    if (!control || !entry.present) return;
    control->visible = entry.visible;
    control->enabled = entry.enabled;
    control->hiddenPainted = false;
    if (auto* swatch = dynamic_cast<ColorSwatchControl*>(control)) {
        swatch->color = entry.color;  // its own colour too, which its value may not carry
    } else {
        control->SetValue(entry.value);
    }
    if (auto* slider = dynamic_cast<SliderControl*>(control)) {
        slider->exactX = entry.exactX;
        slider->exactY = entry.exactY;
    }
    if (auto* link = dynamic_cast<LinkControl*>(control)) link->visited = entry.visited;
}

}  // namespace

MainDialogSnapshot TakeSnapshot(const MainDialogControls& controls) {
    MainDialogSnapshot snapshot;
    for (size_t i = 0; i < controls.fields.size(); ++i) snapshot.fields[i] = SnapshotOf(controls.fields[i]);
    for (size_t i = 0; i < controls.commands.size(); ++i) snapshot.commands[i] = SnapshotOf(controls.commands[i]);
    return snapshot;
}

void RestoreSnapshot(const MainDialogSnapshot& snapshot, const MainDialogControls& controls) {
    for (size_t i = 0; i < controls.fields.size(); ++i) Restore(snapshot.fields[i], controls.fields[i]);
    for (size_t i = 0; i < controls.commands.size(); ++i) Restore(snapshot.commands[i], controls.commands[i]);
}

void HideUnusedControls(const MainDialogControls& controls) {
    for (int32_t i = 0; i < kFieldCount; ++i)
        if (Control* field = controls.fields[size_t(i)]; field && kFieldRows[i].showing == No)
            field->SetShown(Visibility::Hidden);
    for (size_t i = 0; i < std::size(kCommandRows); ++i)
        if (Control* command = controls.commands[i]; command && kCommandRows[i].showing == No)
            command->SetShown(Visibility::Hidden);
}

}  // namespace orlo
