// Drawing of the Windows build: thin forwarding to GDI. The handle types of
// the seam are the GDI handles themselves.
#include <windows.h>

#include <climits>
#include <map>
#include <utility>

// winuser.h names DrawTextA with this macro; the seam's DrawText is its own.
#undef DrawText

#include "platform/display_scale.h"
#include "platform/graphics.h"

namespace orlo::platform {
namespace {

constexpr Color kColorMask = 0xFFFFFF;  // the top byte would select a palette entry

HDC Hdc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }
HBITMAP Hbitmap(Bitmap bitmap) { return reinterpret_cast<HBITMAP>(bitmap); }
HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
DeviceContext Seam(HDC dc) { return reinterpret_cast<DeviceContext>(dc); }
// A null instance means this program's own module, as the seam's resource
// lookups mean it; to USER a null instance would ask for the system's images.
HINSTANCE ModuleOrSelf(void* moduleInstance) {
    return moduleInstance != nullptr ? static_cast<HINSTANCE>(moduleInstance)
                                     : GetModuleHandleA(nullptr);
}
Bitmap Seam(HBITMAP bitmap) { return reinterpret_cast<Bitmap>(bitmap); }

// GDI takes a text's length as an int.
int TextLength(std::string_view text) {
    return text.size() > size_t(INT_MAX) ? INT_MAX : int(text.size());
}

constexpr int32_t kDialogFontHeight = 13;  // pixels at 96 dots per inch

HFONT CreateDialogFont(bool underlined, DisplayScale scale) {
    // All fields but the height, the underline and the face as in a zeroed LOGFONTA.
    return CreateFontA(scale.Scaled(kDialogFontHeight), 0, 0, 0, 0, FALSE, underlined ? TRUE : FALSE,
                       FALSE, 0, 0, 0, 0, 0, "MS Sans Serif");
}

}  // namespace

// --- Device contexts and bitmaps --------------------------------------------

DeviceContext GetWindowContext(WindowHandle window) { return Seam(GetDC(Hwnd(window))); }

void ReleaseWindowContext(WindowHandle window, DeviceContext dc) { ReleaseDC(Hwnd(window), Hdc(dc)); }

DeviceContext CreateMemoryContext(DeviceContext reference) {
    return Seam(CreateCompatibleDC(Hdc(reference)));
}

void DeleteMemoryContext(DeviceContext dc) {
    if (dc != nullptr) DeleteDC(Hdc(dc));
}

Bitmap LoadBitmapResource(void* moduleInstance, uint16_t id) {
    // A DIB section keeps the resource's palette colours exactly, whatever the
    // depth of the screen; a device-dependent bitmap would round them to it.
    return Seam(static_cast<HBITMAP>(LoadImageA(ModuleOrSelf(moduleInstance),
                                                MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                                LR_CREATEDIBSECTION)));
}

Bitmap CreateBitmap24(DeviceContext reference, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return nullptr;
    // A DIB section rather than a bitmap compatible with the reference: a
    // memory context's would be monochrome, a screen's could round colours.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return Seam(CreateDIBSection(Hdc(reference), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

Size BitmapSize(Bitmap bitmap) {
    BITMAP description{};
    if (bitmap == nullptr || GetObjectA(Hbitmap(bitmap), sizeof description, &description) == 0)
        return Size{};
    return Size{int32_t(description.bmWidth),
                int32_t(description.bmHeight < 0 ? -description.bmHeight : description.bmHeight)};
}

Bitmap SelectBitmap(DeviceContext dc, Bitmap bitmap) {
    if (dc == nullptr || bitmap == nullptr) return nullptr;
    return Seam(static_cast<HBITMAP>(SelectObject(Hdc(dc), Hbitmap(bitmap))));
}

void DeleteBitmap(Bitmap bitmap) {
    if (bitmap != nullptr) DeleteObject(Hbitmap(bitmap));
}

void SetBitmapPixels24(DeviceContext dc, Bitmap bitmap, int32_t rows, const uint8_t* pixels) {
    if (bitmap == nullptr || pixels == nullptr || rows <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = BitmapSize(bitmap).width;
    info.bmiHeader.biHeight = -rows;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBits(Hdc(dc), Hbitmap(bitmap), 0, UINT(rows), pixels, &info, DIB_RGB_COLORS);
}

// --- Drawing ---------------------------------------------------------------

void CopyBlock(DeviceContext target, int32_t x, int32_t y, int32_t width, int32_t height,
               DeviceContext source, int32_t sx, int32_t sy) {
    // GDI would mirror a negative size; the seam copies nothing instead.
    if (width <= 0 || height <= 0) return;
    BitBlt(Hdc(target), x, y, width, height, Hdc(source), sx, sy, SRCCOPY);
}

Color GetPixelAt(DeviceContext dc, int32_t x, int32_t y) {
    if (dc == nullptr) return kInvalidColor;
    return GetPixel(Hdc(dc), x, y);  // CLR_INVALID is kInvalidColor
}

void SetPixelAt(DeviceContext dc, int32_t x, int32_t y, Color color) {
    if (dc != nullptr) SetPixel(Hdc(dc), x, y, color & kColorMask);
}

void DrawRectangle(DeviceContext dc, const Rect& rect) {
    if (dc != nullptr) Rectangle(Hdc(dc), rect.left, rect.top, rect.right, rect.bottom);
}

Font DialogFont(bool underlined, int32_t dpi) {
    const DisplayScale scale(dpi);
    if (scale.IsUnity()) {
        static const HFONT plain = CreateDialogFont(false, scale);
        static const HFONT withUnderline = CreateDialogFont(true, scale);
        return reinterpret_cast<Font>(underlined ? withUnderline : plain);
    }
    // One font per density and look, kept for the process like the two above.
    static std::map<std::pair<int32_t, bool>, HFONT> scaled;
    HFONT& font = scaled[{scale.Dpi(), underlined}];
    if (font == nullptr) font = CreateDialogFont(underlined, scale);
    return reinterpret_cast<Font>(font);
}

Font SelectFont(DeviceContext dc, Font font) {
    if (dc == nullptr || font == nullptr) return nullptr;
    return reinterpret_cast<Font>(SelectObject(Hdc(dc), reinterpret_cast<HFONT>(font)));
}

void SetTextColor(DeviceContext dc, Color color) {
    if (dc != nullptr) ::SetTextColor(Hdc(dc), color & kColorMask);
}

void DrawText(DeviceContext dc, int32_t x, int32_t y, std::string_view text) {
    if (dc == nullptr) return;
    // Every text of the toolkit lies on a picture, never on a filled box.
    SetBkMode(Hdc(dc), TRANSPARENT);
    TextOutA(Hdc(dc), x, y, text.data(), TextLength(text));
}

Size MeasureText(DeviceContext dc, std::string_view text) {
    SIZE extent{};
    if (dc == nullptr || !GetTextExtentPoint32A(Hdc(dc), text.data(), TextLength(text), &extent))
        return Size{};
    return Size{int32_t(extent.cx), int32_t(extent.cy)};
}

// --- Window services a control uses -----------------------------------------

void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    PostMessageA(Hwnd(window), message, WPARAM(wParam), LPARAM(lParam));
}

Cursor LoadCursorResource(void* moduleInstance, uint16_t id) {
    return reinterpret_cast<Cursor>(
        LoadCursorA(ModuleOrSelf(moduleInstance), MAKEINTRESOURCEA(id)));
}

Cursor ArrowCursor() { return reinterpret_cast<Cursor>(LoadCursorA(nullptr, IDC_ARROW)); }

void SetCurrentCursor(Cursor cursor) { SetCursor(reinterpret_cast<HCURSOR>(cursor)); }

uint32_t TickCount() { return GetTickCount(); }

}  // namespace orlo::platform
