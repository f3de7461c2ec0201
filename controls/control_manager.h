// The painter and mouse dispatcher of one custom-control dialog: it owns the
// back buffer and the background skin of its ControlHost and the dialog's
// controls, paints every visible control in registration order, routes the
// mouse to the enabled ones and deletes them all when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/skin_bitmap.h"
#include "platform/graphics.h"
#include "platform/scoped_graphics.h"
#include "platform/windows.h"

namespace orlo {

class FilterContext;

class ControlManager {
public:
    // The context is handed on to the controls' host (the main dialog's; the
    // save-preset dialog has none); the dialog registers the manager in it.
    ControlManager(ControlHost* host, void* instance, FilterContext* context);
    ~ControlManager();
    ControlManager(const ControlManager&) = delete;
    ControlManager& operator=(const ControlManager&) = delete;

    // Binds the dialog window: fonts and hand cursor (once per process), the
    // help area, the back buffer and the tiled background skin.
    void Attach(platform::WindowHandle window, uint16_t backgroundSkinId, uint16_t cursorId,
                const platform::Rect* helpArea);
    void CreateBackBuffer(platform::WindowHandle window);
    // Deletes every control, in creation order, and empties the host's
    // registry: a dialog laid out again at another scale makes them anew.
    // Whatever holds a skin of the cache must go before Attach is called again.
    void DropControls();

    // The paint cycle of a kPaint, in this order: the window's paint and DC
    // are held from begin to end.
    void BeginDialogPaint();
    void PaintAll();
    void EndDialogPaint();

    // True when an enabled control consumed the mouse message.
    bool DispatchMouse(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                       intptr_t lParam);

    // Takes a control of this dialog, made for its host: the manager deletes
    // it at its end, with the others in the order they came. Returns it.
    template <class ControlType>
    ControlType* Adopt(std::unique_ptr<ControlType> control) {
        ControlType* adopted = control.get();
        if (control) controls_.push_back(std::move(control));
        return adopted;
    }

    // A child window's rectangle in the dialog's client coordinates.
    static platform::Rect ChildRect(platform::WindowHandle window, int32_t childId);
    // Each argument taken as a signed 16-bit number.
    static platform::Rect RectFromSize(int32_t left, int32_t top, int32_t width, int32_t height);

    // What the preset list (presets/preset_list.cpp) keeps of this dialog's
    // list: the entry applied last, and of its last filling the number of
    // user and built-in entries (the saving entry not counted) and the
    // registry value names of the user entries, in list order.
    int32_t selectedPreset = 0;
    int32_t presetEntryCount = 0;
    std::vector<std::string> userPresetNames;
    // The skins of this dialog's controls, shared by id; first, so that it
    // outlives every skin loaded through it. host->skins points at it.
    SkinCache skins;
    ControlHost* host = nullptr;
    std::optional<platform::WindowPaint> paint;
    std::optional<platform::WindowContext> paintDc;  // host->currentDc meanwhile
    platform::Rect extent;
    // The back buffer: host->backBuffer is the DC, selecting the bitmap.
    platform::OwnedBitmap backBufferBitmap;
    platform::MemoryContext backBufferDc;
    // The background skin Attach loads; host->background points at it.
    std::unique_ptr<SkinBitmap> background;

private:
    std::vector<std::unique_ptr<Control>> controls_;  // in creation order
};

}  // namespace orlo
