// The toolkit's base: every custom control paints itself into its dialog's
// client area and takes the dialog's mouse messages from the dialog procedure.
// A control reaches its dialog through the ControlHost, reports with a posted
// ControlNotifyMessage, and shares one help-text line with its siblings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/display_scale.h"
#include "platform/graphics.h"
#include "platform/scoped_graphics.h"
#include "platform/windows.h"

namespace orlo {

class ColorPicker;
class Control;
class FilterContext;
class HostServices;
class PreviewControl;
class SkinBitmap;
class SkinCache;

// Posted (never sent) to the dialog with wParam = the control's command id, so
// the dialog acts after the mouse message that caused it has been handled.
inline constexpr uint32_t kControlNotifyMessage = platform::kControlNotifyMessage;

// One per dialog: what its controls need to reach the window, the back buffer
// and the background, and the registry of controls in creation order.
struct ControlHost {
    static constexpr int32_t kCapacity = 100;

    int32_t controlCount = 0;
    void* instance = nullptr;
    platform::WindowHandle window = 0;
    // What the dialog is drawn at: its controls' rectangles, skins and text
    // follow it.
    platform::DisplayScale scale;
    // The dialog font at the dialog's scale.
    platform::Font DialogFont(bool underlined = false) const {
        return platform::DialogFont(underlined, scale.Dpi());
    }
    // The dialog's DC while it paints, or while a mouse message is dispatched
    // and a control has drawn, else null. Controls draw into DrawingDc().
    platform::DeviceContext currentDc = nullptr;
    // The whole client area, font selected; controls compose here first.
    platform::DeviceContext backBuffer = nullptr;
    // The client area's size where there is no window to ask (controls
    // drawn in memory): captions stay inside its width (0: no limit).
    platform::Size clientSize{};
    SkinBitmap* background = nullptr;  // tiled under every control
    SkinCache* skins = nullptr;        // the controls' shared skins: the manager's
    std::array<Control*, kCapacity> controls{};  // not owned
    platform::Rect helpArea;
    // The hand shown over links; loaded once by the dialog, never freed.
    platform::Cursor linkCursor = nullptr;
    FilterContext* context = nullptr;  // used only by the dialog and the presets
    HostServices* services = nullptr;  // the host as the pane and the swatch need it
    int32_t presetsComboId = 0;
    // The colour picker of one of these controls while it is open, else null.
    ColorPicker* openPicker = nullptr;
    // The dialog's preview pane while it lives, else null.
    PreviewControl* previewPane = nullptr;

    // Appends the control at index controlCount. A full host refuses it and
    // returns false: the count stays at kCapacity and nothing is written past
    // the array. The refused control still paints, redraws and answers its
    // own calls, but the dialog never sees it: it is not in `controls`, so
    // the paint pass skips it and no mouse message reaches it. The registry
    // owns nothing: the dialog's ControlManager owns the controls it adopted.
    bool Register(Control* control);

    // currentDc; while the manager dispatches a mouse message, the first
    // call opens the window's DC with the dialog's font, so that a message
    // no control draws for opens none. Null outside both.
    platform::DeviceContext DrawingDc() const;
    // Set by the manager for the time it dispatches a mouse message.
    platform::WindowHandle mouseWindow = 0;
    mutable std::optional<platform::WindowContext> mouseDc;
};

// The argument of SetShown.
enum class Visibility { Hidden, Shown };
// The argument of ShowHelpText: write this control's help text, or erase it.
enum class HelpText { Erase, Show };

class Control {
public:
    static constexpr size_t kHelpTextCapacity = 80;  // characters, terminator included

    Control(ControlHost* host, const char* helpText);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The eight operations, in slot order. lParam packs the pointer position
    // (platform::PackPoint); OnMouse returns true when it consumed the message.
    virtual bool OnMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) = 0;
    virtual void Paint(platform::DeviceContext dc) = 0;
    virtual int32_t GetValueBits();
    virtual int32_t GetValue();
    virtual int32_t GetRange();
    virtual uint32_t GetStyle();
    virtual void SetValue(int32_t value);
    virtual ~Control();

    // Paints with the host's current DC, or with the window's own DC when the
    // host holds none. A hidden control erases itself once; later calls cost
    // nothing. Returns whether the control is visible.
    bool Redraw();
    void SetShown(Visibility visibility);
    // Does nothing when the state would not change or the help text is empty.
    void ShowHelpText(HelpText show);

    // Posts kControlNotifyMessage with the command id to `window`; nothing
    // when the command id is 0.
    void Notify(platform::WindowHandle window) const;

    // Tiles the host's background skin over rect in dc: how every control
    // erases. Nothing when the host has no background or dc is null.
    void FillBackground(platform::DeviceContext dc, const platform::Rect& rect) const;

    // What the control is drawn at: its host's scale, 100 % without a host.
    platform::DisplayScale Scale() const { return host ? host->scale : platform::DisplayScale(); }

    // Whether the host accepted this control (see ControlHost::Register).
    bool IsRegistered() const { return registered_; }

    // The unsigned 16-bit halves of lParam inside [left, right] x [top, bottom],
    // both ends inclusive.
    static bool HitTest(int32_t left, int32_t top, int32_t right, int32_t bottom, intptr_t lParam);
    static bool HitTest(const platform::Rect& rect, intptr_t lParam);
    static platform::Point PointerOf(intptr_t lParam);  // the unsigned halves
    static void TextAt(platform::DeviceContext dc, int32_t x, int32_t y, std::string_view text);
    // How far right of x the text's pixels can reach in the DC's font: its
    // measured advance, and the pixel or two a glyph's tail may stand past it.
    static int32_t TextReach(platform::DeviceContext dc, std::string_view text);
    // Where a caption placed at x starts: as far left as its pixels need to
    // stay inside the dialog's client area (never left of its edge). The
    // layout places captions for the narrowest font; a wider one would run
    // past the dialog's right edge and lose its last letter there.
    int32_t CaptionLeft(platform::DeviceContext dc, int32_t x, std::string_view text) const;
    // Copies the rectangle from source to the same place in target.
    static void BlitRect(platform::DeviceContext target, platform::DeviceContext source,
                         const platform::Rect& rect);
    // The in-memory template of a borderless modal pop-up with no items and
    // zero size: the style word WS_POPUP | WS_BORDER | DS_MODALFRAME, then
    // zeros for the rest of the header and the empty menu, class and title.
    static constexpr size_t kPopupTemplateSize = 28;
    static constexpr uint32_t kPopupTemplateStyle = 0x80800080;
    static std::array<uint8_t, kPopupTemplateSize> MakePopupTemplate();

    char helpText[kHelpTextCapacity] = {};
    bool enabled = true;         // only enabled controls receive mouse messages
    bool visible = true;         // only visible controls are painted by the dialog
    bool hiddenPainted = false;  // a hidden control has erased itself already
    bool helpShown = false;      // this control's text is in the help area
    int32_t commandId = 0;       // each concrete class sets it
    ControlHost* host = nullptr;

private:
    bool registered_ = false;
};

// Copies text into a fixed, zero-terminated field, cutting it to fit; null
// gives the empty string.
void CopyText(char* field, size_t capacity, const char* text);
template <size_t N>
void CopyText(char (&field)[N], const char* text) {
    CopyText(field, N, text);
}

}  // namespace orlo
