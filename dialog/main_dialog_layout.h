// The main dialog's controls, written once as data: one row per settings
// field (created first, in field order, so that host index i is field i) and
// one row per command control, with class, place, skin, style, texts,
// command id and whether the control shows when the dialog opens.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "controls/color_swatch_control.h"
#include "controls/control.h"
#include "module_ids.h"
#include "settings/settings_fields.h"
#include "platform/graphics.h"

namespace orlo {

class ButtonControl;
class ControlManager;
class PreviewControl;

enum class FieldClass { Slider, Selector, Swatch, CaptionedSwatch };
// Shown when the dialog opens, hidden for its whole life, or shown by the
// dependent-visibility rule.
enum class Showing { Yes, No, ByRule };

struct TextPlace {
    int32_t toTheRight = 0, upward = 0;
};

struct FieldRow {
    field::Index field;  // the row of field i stands at index i
    FieldClass kind;
    // Sliders: the track. Selectors: x, y, width and height of the erase
    // area. Swatches: the square.
    platform::Rect rect;
    uint16_t skin;             // knob or selector strip; none for swatches
    int32_t styleOrLastFrame;  // slider style bits, or a selector's last frame
    TextPlace number;          // sliders
    const char* caption;       // null: none
    TextPlace captionPlace;
    const char* help;
    Showing showing;
};

enum class CommandClass { Button, Link, MeterZone, Preview };

struct CommandRow {
    const char* name;
    CommandClass kind;
    platform::Rect rect;  // buttons and the link: only the top-left corner counts
    uint16_t skin;
    int32_t commandId;
    const char* help;
    Showing showing;
};

inline constexpr int32_t kFieldCommandId = ids::kFieldCommand;
inline constexpr int32_t kWhiteCanvasCommandId = ids::kWhiteCanvasCommand;
inline constexpr int32_t kWhiteCanvasField = field::kWhiteCanvasMode;
inline constexpr int32_t kDeformationField = field::kBackgroundDeformation;
inline constexpr int32_t kBrightnessRatioField = field::kBrightnessRatio;
inline constexpr int32_t kAntialiasingField = field::kAntialiasing;
inline constexpr int32_t kBackgroundColorField = field::kBackgroundColor;
// The four spacing fields come first.
inline constexpr int32_t kLastSpacingField = field::kVerticalSpacing2;

std::span<const FieldRow, kFieldCount> MainDialogFieldRows();
std::span<const CommandRow> MainDialogCommandRows();

// The preview pane's meter box, shared with the performance meter's zone.
inline constexpr platform::Rect kMeterBox{3, 526, 33, 541};
inline constexpr platform::Rect kPreviewArea{23, 20, 523, 520};
inline constexpr platform::Rect kHelpArea{63, 526, 363, 540};
inline constexpr platform::Rect kProgressStripPlace{527, 17, 647, 17};
inline constexpr uint16_t kBackgroundSkin = ids::kBackgroundSkin;
inline constexpr uint16_t kHandCursor = ids::kHandCursor;
inline constexpr uint16_t kProgressCellSkin = ids::kProgressCellSkin;

// Where the background colour's caption is erased, from its swatch's corner:
// a corner and a size.
inline constexpr platform::Rect kBackgroundCaptionErase{15, 0, 52, 10};
// The preset list's place and size.
inline constexpr platform::Rect kPresetListPlace{529, 482, 120, 10};

// The dialog's client area at a scale: 652 x 544 times it.
platform::Size MainClientSize(platform::DisplayScale scale);
// Where the dialog window goes: a client area of exactly MainClientSize
// centred on the whole screen (not the work area), whatever the frame takes.
platform::Rect MainWindowPlacement(platform::Size screen, const platform::Rect& outer,
                                   platform::Size client, platform::DisplayScale scale = platform::DisplayScale());

// The controls of one open dialog, as the commands reach them.
struct MainDialogControls {
    std::array<Control*, kFieldCount> fields{};
    std::array<Control*, 15> commands{};  // in the order of MainDialogCommandRows
    PreviewControl* preview = nullptr;

    Control* Command(const char* name) const;
};

// What the user sees of the controls and has set in them, kept while they
// are made again at another scale: every value (a swatch's own colour and
// source, a slider's unrounded positions), whether each shows, and whether
// the link was visited.
struct MainDialogSnapshot {
    struct Entry {
        bool present = false, visible = true, enabled = true;
        int32_t value = 0;
        double exactX = 0, exactY = 0;
        SwatchColor color;
        bool visited = false;
    };
    std::array<Entry, kFieldCount> fields{};
    std::array<Entry, std::tuple_size_v<decltype(MainDialogControls::commands)>> commands{};
};
MainDialogSnapshot TakeSnapshot(const MainDialogControls& controls);
// Into controls made from the same table; no control is redrawn.
void RestoreSnapshot(const MainDialogSnapshot& snapshot, const MainDialogControls& controls);

// The control of one settings field as its row describes it.
std::unique_ptr<Control> CreateFieldControl(ControlHost* host, int32_t field);
// Creates every control into the manager's host, which it owns, in table
// order: fields, then commands.
// The spacing sliders get their minimum and the hidden controls are hidden
// later, by the dialog, once the preset list has filled them.
MainDialogControls CreateMainDialogControls(ControlManager& manager);
// Hides every control whose row says it never shows; missing ones are skipped.
void HideUnusedControls(const MainDialogControls& controls);
// The background colour swatch stands right of the antialiasing selector's
// caption. A font that draws that caption wider than the layout's (Windows at
// a larger text size) moves the swatch right, so that the caption keeps the
// layout's gap to the swatch's frame; `dc` holds the dialog's font.
void FitToDialogFont(const MainDialogControls& controls, platform::DeviceContext dc);

}  // namespace orlo
