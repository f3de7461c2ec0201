// Drawing of the headless build: every device context draws into a surface,
// a memory bitmap or a window's client area, with the rules GDI follows for
// the same calls (clipping, the default pen and brush, the colour's top byte),
// so that both builds put the same pixels in the same places.
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/display_scale.h"
#include "platform/graphics.h"
#include "platform/headless/headless_dib.h"
#include "platform/headless/headless_font.h"
#include "platform/headless/headless_surface.h"
#include "platform/headless/headless_windows.h"
#include "platform/module_resources.h"

namespace orlo::platform {

struct FontObject {
    bool underlined = false;
    DisplayScale scale;
};

struct BitmapObject {
    headless::Surface surface;
    DeviceContextObject* selectedInto = nullptr;
    bool stock = false;          // a memory context's own bitmap, deleted with it
    bool deletePending = false;  // deleted while selected: goes when it leaves
};

struct DeviceContextObject {
    WindowHandle window = 0;  // the window of a window context; 0 for a memory context
    BitmapObject* selected = nullptr;
    std::unique_ptr<BitmapObject> stock;
    Font font = nullptr;
    Color textColor = kBlack;
};

struct CursorObject {
    uint16_t id = 0;
};

namespace {

constexpr uint16_t kBitmapType = 2;        // RT_BITMAP
constexpr uint16_t kCursorGroupType = 12;  // RT_GROUP_CURSOR
constexpr Color kColorMask = 0xFFFFFF;

// Handles are checked against these tables, so a stale or foreign handle is
// ignored instead of followed.
std::unordered_map<DeviceContextObject*, std::unique_ptr<DeviceContextObject>>& Contexts() {
    static std::unordered_map<DeviceContextObject*, std::unique_ptr<DeviceContextObject>> table;
    return table;
}
std::unordered_map<BitmapObject*, std::unique_ptr<BitmapObject>>& Bitmaps() {
    static std::unordered_map<BitmapObject*, std::unique_ptr<BitmapObject>> table;
    return table;
}

FontObject g_systemFont;
FontObject g_dialogFont{false, DisplayScale()};
FontObject g_underlinedDialogFont{true, DisplayScale()};

DeviceContextObject* Live(DeviceContext dc) {
    return dc != nullptr && Contexts().contains(dc) ? dc : nullptr;
}
BitmapObject* Live(Bitmap bitmap) {
    return bitmap != nullptr && Bitmaps().contains(bitmap) ? bitmap : nullptr;
}

headless::Surface* SurfaceOf(DeviceContext dc) {
    DeviceContextObject* context = Live(dc);
    if (context == nullptr) return nullptr;
    if (context->window != 0) return headless::WindowClientSurface(context->window);
    return context->selected != nullptr ? &context->selected->surface : nullptr;
}

DeviceContext NewContext(WindowHandle window) {
    auto context = std::make_unique<DeviceContextObject>();
    context->window = window;
    context->font = &g_systemFont;
    DeviceContextObject* handle = context.get();
    Contexts().emplace(handle, std::move(context));
    return handle;
}

// A bitmap leaves its context; one whose deletion was put off goes now.
void Deselect(BitmapObject* bitmap) {
    if (bitmap == nullptr) return;
    bitmap->selectedInto = nullptr;
    if (bitmap->deletePending) Bitmaps().erase(bitmap);
}

Bitmap NewBitmap(headless::Surface surface) {
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->surface = std::move(surface);
    BitmapObject* handle = bitmap.get();
    Bitmaps().emplace(handle, std::move(bitmap));
    return handle;
}

// The clock tests may set; otherwise milliseconds of a monotonic clock.
std::optional<uint32_t> g_fixedTickCount;
Cursor g_currentCursor = nullptr;

}  // namespace

// --- Device contexts and bitmaps --------------------------------------------

DeviceContext GetWindowContext(WindowHandle window) {
    if (headless::WindowClientSurface(window) == nullptr) return nullptr;
    return NewContext(window);
}

void ReleaseWindowContext(WindowHandle, DeviceContext dc) {
    DeviceContextObject* context = Live(dc);
    if (context != nullptr && context->window != 0) Contexts().erase(context);
}

DeviceContext CreateMemoryContext(DeviceContext) {
    DeviceContext dc = NewContext(0);
    // GDI gives a new memory context a 1 x 1 black bitmap of its own.
    dc->stock = std::make_unique<BitmapObject>();
    dc->stock->surface = headless::Surface::Black(1, 1);
    dc->stock->stock = true;
    dc->stock->selectedInto = dc;
    dc->selected = dc->stock.get();
    return dc;
}

void DeleteMemoryContext(DeviceContext dc) {
    DeviceContextObject* context = Live(dc);
    if (context == nullptr || context->window != 0) return;
    Deselect(context->selected);
    Contexts().erase(context);
}

Bitmap LoadBitmapResource(void*, uint16_t id) {
    const auto bytes = FindModuleResource(ResourceId::Number(kBitmapType), ResourceId::Number(id));
    if (!bytes) return nullptr;
    std::optional<headless::Surface> surface = headless::DecodeDib(*bytes);
    if (!surface) return nullptr;
    return NewBitmap(std::move(*surface));
}

Bitmap CreateBitmap24(DeviceContext, int32_t width, int32_t height) {
    if (!headless::Surface::Fits(width, height)) return nullptr;
    return NewBitmap(headless::Surface::Black(width, height));
}

Size BitmapSize(Bitmap bitmap) {
    // A context's own bitmap is reachable only through SelectBitmap's answer.
    for (const auto& [handle, context] : Contexts()) {
        if (context->stock.get() == bitmap) return Size{1, 1};
    }
    BitmapObject* live = Live(bitmap);
    if (live == nullptr) return Size{};
    return Size{live->surface.width, live->surface.height};
}

Bitmap SelectBitmap(DeviceContext dc, Bitmap bitmap) {
    DeviceContextObject* context = Live(dc);
    if (context == nullptr || context->window != 0) return nullptr;
    BitmapObject* incoming = bitmap == context->stock.get() ? bitmap : Live(bitmap);
    if (incoming == nullptr) return nullptr;
    if (incoming->selectedInto != nullptr && incoming->selectedInto != context) return nullptr;
    BitmapObject* previous = context->selected;
    if (previous == incoming) return previous;
    Deselect(previous);
    incoming->selectedInto = context;
    context->selected = incoming;
    return previous;
}

void DeleteBitmap(Bitmap bitmap) {
    BitmapObject* live = Live(bitmap);
    if (live == nullptr) return;
    if (live->selectedInto != nullptr)
        live->deletePending = true;
    else
        Bitmaps().erase(live);
}

void SetBitmapPixels24(DeviceContext, Bitmap bitmap, int32_t rows, const uint8_t* pixels) {
    BitmapObject* live = Live(bitmap);
    if (live == nullptr || pixels == nullptr || rows <= 0) return;
    headless::Surface& surface = live->surface;
    const size_t rowBytes = (size_t(surface.width) * 3 + 3) & ~size_t(3);
    const int32_t count = std::min(rows, surface.height);
    for (int32_t y = 0; y < count; ++y) {
        const uint8_t* row = pixels + size_t(y) * rowBytes;
        for (int32_t x = 0; x < surface.width; ++x) {
            const uint8_t* p = row + size_t(x) * 3;
            surface.At(x, y) = Rgb(p[2], p[1], p[0]);
        }
    }
}

// --- Drawing ---------------------------------------------------------------

void CopyBlock(DeviceContext target, int32_t x, int32_t y, int32_t width, int32_t height,
               DeviceContext source, int32_t sx, int32_t sy) {
    headless::Surface* to = SurfaceOf(target);
    headless::Surface* from = SurfaceOf(source);
    if (to == nullptr || from == nullptr || width <= 0 || height <= 0) return;
    // Clip the block to both surfaces in 64 bits, so that no coordinate overflows.
    int64_t left = 0, top = 0, right = width, bottom = height;
    left = std::max({left, -int64_t(x), -int64_t(sx)});
    top = std::max({top, -int64_t(y), -int64_t(sy)});
    right = std::min({right, int64_t(to->width) - x, int64_t(from->width) - sx});
    bottom = std::min({bottom, int64_t(to->height) - y, int64_t(from->height) - sy});
    if (left >= right || top >= bottom) return;
    // Copying through a buffer keeps an overlapping copy within one surface exact.
    std::vector<Color> block;
    block.reserve(size_t((right - left) * (bottom - top)));
    for (int64_t j = top; j < bottom; ++j)
        for (int64_t i = left; i < right; ++i) block.push_back(from->At(int32_t(sx + i), int32_t(sy + j)));
    size_t next = 0;
    for (int64_t j = top; j < bottom; ++j)
        for (int64_t i = left; i < right; ++i) to->At(int32_t(x + i), int32_t(y + j)) = block[next++];
}

Color GetPixelAt(DeviceContext dc, int32_t x, int32_t y) {
    const headless::Surface* surface = SurfaceOf(dc);
    if (surface == nullptr || !surface->Contains(x, y)) return kInvalidColor;
    return surface->At(x, y);
}

void SetPixelAt(DeviceContext dc, int32_t x, int32_t y, Color color) {
    headless::Surface* surface = SurfaceOf(dc);
    if (surface == nullptr || !surface->Contains(x, y)) return;
    surface->At(x, y) = color & kColorMask;
}

void DrawRectangle(DeviceContext dc, const Rect& rect) {
    headless::Surface* surface = SurfaceOf(dc);
    if (surface == nullptr) return;
    const int64_t left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
    const int64_t top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
    if (left == right || top == bottom) return;
    const int64_t fromX = std::max<int64_t>(left, 0), toX = std::min<int64_t>(right, surface->width);
    const int64_t fromY = std::max<int64_t>(top, 0), toY = std::min<int64_t>(bottom, surface->height);
    for (int64_t y = fromY; y < toY; ++y) {
        for (int64_t x = fromX; x < toX; ++x) {
            const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            surface->At(int32_t(x), int32_t(y)) = edge ? kBlack : kWhite;
        }
    }
}

Font DialogFont(bool underlined, int32_t dpi) {
    const DisplayScale scale(dpi);
    if (scale.IsUnity()) return underlined ? &g_underlinedDialogFont : &g_dialogFont;
    // One font per density and look, kept for the process as the system's are.
    static std::map<std::pair<int32_t, bool>, std::unique_ptr<FontObject>> scaled;
    std::unique_ptr<FontObject>& font = scaled[{scale.Dpi(), underlined}];
    if (!font) font = std::make_unique<FontObject>(FontObject{underlined, scale});
    return font.get();
}

Font SelectFont(DeviceContext dc, Font font) {
    DeviceContextObject* context = Live(dc);
    if (context == nullptr || font == nullptr) return nullptr;
    Font previous = context->font;
    context->font = font;
    return previous;
}

void SetTextColor(DeviceContext dc, Color color) {
    DeviceContextObject* context = Live(dc);
    if (context != nullptr) context->textColor = color & kColorMask;
}

void DrawText(DeviceContext dc, int32_t x, int32_t y, std::string_view text) {
    headless::Surface* surface = SurfaceOf(dc);
    if (surface == nullptr) return;
    const DeviceContextObject* context = Live(dc);
    headless::DrawFontText(*surface, x, y, text, context->textColor, context->font->underlined,
                           context->font->scale);
}

Size MeasureText(DeviceContext dc, std::string_view text) {
    const DeviceContextObject* context = Live(dc);
    if (context == nullptr) return Size{};
    return headless::MeasureFontText(text, context->font->scale);
}

// --- Window services a control uses -----------------------------------------

Cursor LoadCursorResource(void*, uint16_t id) {
    // Loaded cursors are shared and live as long as the module, as on Windows.
    static std::map<uint16_t, CursorObject> cursors;
    if (!FindModuleResource(ResourceId::Number(kCursorGroupType), ResourceId::Number(id)))
        return nullptr;
    CursorObject& cursor = cursors[id];
    cursor.id = id;
    return &cursor;
}

Cursor ArrowCursor() {
    // A system cursor, from no resource of the module: id 0.
    static CursorObject arrow;
    return &arrow;
}

void SetCurrentCursor(Cursor cursor) { g_currentCursor = cursor; }

uint32_t TickCount() {
    if (g_fixedTickCount) return *g_fixedTickCount;
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace headless {

Cursor CurrentCursor() { return g_currentCursor; }
uint16_t CursorId(Cursor cursor) { return cursor != nullptr ? cursor->id : 0; }

void SetTickCount(uint32_t milliseconds) { g_fixedTickCount = milliseconds; }
void AdvanceTickCount(uint32_t milliseconds) { g_fixedTickCount = TickCount() + milliseconds; }
void UseSystemTickCount() { g_fixedTickCount.reset(); }
bool TickCountIsSet() { return g_fixedTickCount.has_value(); }

}  // namespace headless

}  // namespace orlo::platform
