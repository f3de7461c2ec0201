/*
 * Owns a dialog's controls, background skin and back buffer, and publishes them to the controls
 * through raw pointers in the ControlHost. Attach must run once the window exists, as it sizes the
 * buffer and loads the background from it. A paint is bracketed by BeginDialogPaint and
 * EndDialogPaint with PaintAll between them. Mouse messages go through DispatchMouse, which offers
 * them to the enabled controls in creation order until one consumes them.
 */
#include "controls/control_manager.h"

#include <cstdlib>
#include <optional>

#include "controls/skin_bitmap.h"
#include "platform/dialogs.h"
#include "platform/windows.h"

namespace orlo {

namespace pf = platform;

ControlManager::ControlManager(ControlHost* controlHost, void* instance, FilterContext* context)
    : host(controlHost) {
    host->instance = instance;
    host->controlCount = 0;
    host->context = context;
    host->presetsComboId = 0;
    host->background = nullptr;
    host->skins = &skins;
    host->currentDc = nullptr;
    host->backBuffer = nullptr;
    std::srand(pf::TickCount());
}

ControlManager::~ControlManager() {
    if (background) background->ReleaseSkin();
    background.reset();
    host->background = nullptr;
    // The context goes before its bitmap, because GDI does not delete a bitmap that is still
    // selected into a context.
    backBufferDc.reset();
    host->backBuffer = nullptr;
    backBufferBitmap.reset();
    DropControls();
    // Cleared after the controls are gone, so the host's cache pointer stays valid while their
    // destructors run.
    host->skins = nullptr;
}

void ControlManager::DropControls() {
    for (std::unique_ptr<Control>& control : controls_) control.reset();  // in creation order
    controls_.clear();
    // The host holds plain pointers to the objects just destroyed; emptying the array and the
    // count keeps PaintAll and DispatchMouse from calling them.
    host->controls.fill(nullptr);
    host->controlCount = 0;
}

void ControlManager::Attach(pf::WindowHandle window, uint16_t backgroundSkinId, uint16_t cursorId,
                            const pf::Rect* helpArea) {
    host->window = window;
    host->DialogFont(false);
    host->DialogFont(true);
    if (!host->linkCursor) host->linkCursor = pf::LoadCursorResource(host->instance, cursorId);
    host->helpArea = helpArea ? *helpArea : pf::Rect{};
    CreateBackBuffer(window);

    std::optional<pf::WindowContext> borrowed;
    // Inside a paint the current context serves; otherwise one is borrowed, and the optional keeps
    // it open until LoadSkin has used it.
    if (!host->currentDc) borrowed.emplace(window);
    const pf::DeviceContext reference = borrowed ? borrowed->get() : host->currentDc;
    if (background) background->ReleaseSkin();  // attached again at another scale
    background = std::make_unique<SkinBitmap>();
    background->LoadSkin(skins, host->instance, reference, backgroundSkinId, host->scale);
    // Published after loading, since FillBackground and PaintAll tile from this pointer.
    host->background = background.get();
}

void ControlManager::CreateBackBuffer(pf::WindowHandle window) {
    const pf::Rect outer = pf::WindowRectOnScreen(window);
    const pf::Point origin = pf::ClientOriginOnScreen(window);
    // The window's lower-right corner in client coordinates.
    extent = pf::Rect{0, 0, outer.right - origin.x, outer.bottom - origin.y};

    const pf::WindowContext windowDc(window);
    // The buffer reaches from the client origin to the window's outer corner: with that corner at
    // (500, 400) on the screen and the origin at (104, 130), it is 396 by 270.
    backBufferBitmap.reset(pf::CreateBitmap24(windowDc.get(), extent.right, extent.bottom));
    backBufferDc.reset(pf::CreateMemoryContext(windowDc.get()));
    pf::SelectBitmap(backBufferDc.get(), backBufferBitmap.get());
    // Text drawn into the buffer, such as the help line, uses the font selected here.
    pf::SelectFont(backBufferDc.get(), host->DialogFont(false));
    host->backBuffer = backBufferDc.get();
}

void ControlManager::BeginDialogPaint() {
    // A fixed pause before every paint lets a burst of changes settle.
    pf::Pause(50);
    // This object supplies the update rectangle that PaintAll tiles; the drawing itself goes
    // through paintDc.
    paint.emplace(host->window);
    paintDc.emplace(host->window);
    host->currentDc = paintDc->get();
    pf::SelectFont(host->currentDc, host->DialogFont(false));
}

void ControlManager::PaintAll() {
    // The background must come first or it would cover the controls. It fills just the update
    // rectangle, while the loop below repaints all visible controls, later ones on top.
    if (host->background && paint) host->background->TileFill(host->currentDc, paint->update());
    for (int32_t i = 0; i < host->controlCount; ++i) {
        Control* control = host->controls[size_t(i)];
        if (control->visible) control->Paint(host->currentDc);
    }
}

void ControlManager::EndDialogPaint() {
    paintDc.reset();
    // From here on a Redraw outside a mouse dispatch borrows its own context instead of using the
    // one just released.
    host->currentDc = nullptr;
    paint.reset();
}

bool ControlManager::DispatchMouse(pf::WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    if (message < pf::message::kMouseMove || message > pf::message::kMiddleButtonDoubleClick ||
        host->controlCount == 0)
        return false;
    // The window's DC is opened only when a control draws (DrawingDc): most
    // mouse moves change nothing on screen.
    host->currentDc = nullptr;
    // Allows DrawingDc to open a context on demand for the length of the loop below.
    host->mouseWindow = window;
    bool consumed = false;
    for (int32_t i = 0; i < host->controlCount && !consumed; ++i) {
        Control* control = host->controls[size_t(i)];
        // Once a control returns true the loop ends, so where two controls overlap the one created
        // first gets the message.
        if (control->enabled) consumed = control->OnMouse(window, message, wParam, lParam);
    }
    host->mouseDc.reset();
    host->mouseWindow = 0;
    host->currentDc = nullptr;
    return consumed;
}

pf::Rect ControlManager::ChildRect(pf::WindowHandle window, int32_t childId) {
    return pf::ChildRectInParent(window, pf::DialogItem(window, childId));
}

pf::Rect ControlManager::RectFromSize(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Each argument is cut to its low 16 bits and read as signed: 0xFFFF becomes -1 and 0x10005
    // becomes 5. A left of 10 and a width of 50 give a right edge of 60.
    const int32_t l = int16_t(left), t = int16_t(top);
    return pf::Rect{l, t, l + int16_t(width), t + int16_t(height)};
}

}  // namespace orlo
