// Drawing as the custom controls need it: device contexts over windows and
// memory bitmaps, pixel access, block copies, text in the dialog font, and
// the few window services a control uses. Windows forwards to GDI and USER;
// the headless build keeps every surface as a pixel array, so that both put
// the same pixels in the same places (text apart: the fonts differ).
#pragma once

#include <cstdint>
#include <string_view>

namespace orlo::platform {

// A colour as Windows stores it: red in the low byte, then green, then blue.
using Color = uint32_t;
constexpr Color Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return Color(red) | (Color(green) << 8) | (Color(blue) << 16);
}
inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kInvalidColor = 0xFFFFFFFF;  // a pixel outside the surface

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

struct Size {
    int32_t width = 0, height = 0;
};

// Opaque handles; null means none. A window is the system's window handle.
// Every call accepts null handles and does nothing with them (a query answers
// null, zero or kInvalidColor), as GDI does.
using WindowHandle = intptr_t;
struct DeviceContextObject;
using DeviceContext = DeviceContextObject*;
struct BitmapObject;
using Bitmap = BitmapObject*;
struct FontObject;
using Font = FontObject*;
struct CursorObject;
using Cursor = CursorObject*;

// --- Device contexts and bitmaps --------------------------------------------

DeviceContext GetWindowContext(WindowHandle window);  // the client area's DC
void ReleaseWindowContext(WindowHandle window, DeviceContext dc);
DeviceContext CreateMemoryContext(DeviceContext reference);
void DeleteMemoryContext(DeviceContext dc);

// A bitmap resource of the module (1, 4, 8 or 24 bits per pixel, palette
// colours kept exactly), or null when the module has none of that id.
Bitmap LoadBitmapResource(void* moduleInstance, uint16_t id);
// A 24-bit top-down bitmap. Its contents are not meant to be read before they
// are drawn; both backends happen to start it black. Null when width or height
// is not positive or the bitmap cannot be made.
Bitmap CreateBitmap24(DeviceContext reference, int32_t width, int32_t height);
Size BitmapSize(Bitmap bitmap);
// Into a memory context; returns the one it replaces (first the context's own
// 1 x 1 black bitmap), or null when it fails: a bitmap is selected into one
// context at a time.
Bitmap SelectBitmap(DeviceContext dc, Bitmap bitmap);
// Delete a bitmap after taking it out of its context: Windows refuses to
// delete a selected bitmap; the headless build (like Wine) deletes it when it
// leaves the context.
void DeleteBitmap(Bitmap bitmap);
// Replaces the bitmap's pixels with rows of 3-byte blue, green, red pixels,
// top row first, each row padded to a multiple of 4 bytes: as many rows as
// given, from the bitmap's top row on.
void SetBitmapPixels24(DeviceContext dc, Bitmap bitmap, int32_t rows, const uint8_t* pixels);

// --- Drawing ---------------------------------------------------------------

// Copies a width x height block from source (sx, sy) to target (x, y), clipped
// to both surfaces: target pixels whose source lies outside the source stay as
// they are. Source and target may be the same context and overlap. A width or
// height that is not positive copies nothing.
void CopyBlock(DeviceContext target, int32_t x, int32_t y, int32_t width, int32_t height,
               DeviceContext source, int32_t sx, int32_t sy);
Color GetPixelAt(DeviceContext dc, int32_t x, int32_t y);  // kInvalidColor outside the surface
// Pixels outside the surface are not written; the colour's top byte is ignored.
void SetPixelAt(DeviceContext dc, int32_t x, int32_t y, Color color);
// Outlines the rectangle in black and fills its inside in white (a plain
// rectangle with the default pen and brush); right and bottom are exclusive.
// Swapped corners are put in order; an empty rectangle draws nothing.
void DrawRectangle(DeviceContext dc, const Rect& rect);

// The dialog font: "MS Sans Serif", 13 pixels high at 96 dots per inch and
// as much larger at a higher density (DisplayScale's rounding), plain or
// underlined. Created once per process and density, and kept.
Font DialogFont(bool underlined, int32_t dpi = 96);
Font SelectFont(DeviceContext dc, Font font);  // returns the one it replaces
// Text is drawn with a transparent background in the DC's text colour (black
// until set; the top byte is ignored), its top-left corner at (x, y). The
// headless build draws its own 13-pixel font; its text width differs from
// Windows', so layouts measure text rather than assume widths.
void SetTextColor(DeviceContext dc, Color color);
void DrawText(DeviceContext dc, int32_t x, int32_t y, std::string_view text);
Size MeasureText(DeviceContext dc, std::string_view text);

// --- Window services a control uses -----------------------------------------

inline constexpr uint32_t kControlNotifyMessage = 0x500;
void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Null when the module has no cursor of that id.
Cursor LoadCursorResource(void* moduleInstance, uint16_t id);
// The system's standard arrow.
Cursor ArrowCursor();
void SetCurrentCursor(Cursor cursor);
uint32_t TickCount();  // milliseconds, wrapping

}  // namespace orlo::platform
