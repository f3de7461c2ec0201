// A dialog stand-in for control tests: a host whose "screen" and back buffer
// are memory surfaces, a small patterned background skin, a window to post
// to, and helpers to script the mouse and to read pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "controls/control.h"
#include "controls/skin_bitmap.h"
#include "platform/graphics.h"
#include "platform/windows.h"

namespace orlo::test {

// A memory DC with its own 24-bit bitmap, freed with it.
class Canvas {
public:
    Canvas(int32_t width, int32_t height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(platform::Color color) const;
    void Fill(const platform::Rect& rect, platform::Color color) const;
    platform::Color At(int32_t x, int32_t y) const { return platform::GetPixelAt(dc, x, y); }

    int32_t width, height;
    platform::DeviceContext dc = nullptr;
    platform::Bitmap bitmap = nullptr;
};

// The id of a skin that no resource provides: LoadSkin gives a blank skin of
// this size. `serial` (1 to 63) tells apart skins of one size.
constexpr uint32_t BlankSkinId(int32_t width, int32_t height, uint32_t serial) {
    return (uint32_t(height) << 16) | (serial << 10) | uint32_t(width);
}
// Writes a pattern into a loaded skin (shared by everyone holding its id
// through the same cache).
void PaintSkin(const SkinBitmap& skin, const std::function<platform::Color(int32_t, int32_t)>& at);

// Rectangles with every pixel equal to `expected(x, y)`; reports the first miss.
::testing::AssertionResult AllPixels(const Canvas& canvas, const platform::Rect& rect,
                                     const std::function<platform::Color(int32_t, int32_t)>& expected);

inline constexpr platform::Color kMarker = platform::Rgb(1, 2, 3);  // "not touched"

class ControlFixture : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 320, kHeight = 240;
    static constexpr int32_t kTileWidth = 7, kTileHeight = 5;

    ControlFixture();
    ~ControlFixture() override;

    // The dialog background at (x, y): the tile pattern anchored at the origin.
    static platform::Color BackgroundAt(int32_t x, int32_t y);
    static platform::Color TilePixel(int32_t i, int32_t j);

    bool Mouse(Control& control, uint32_t message, int32_t x, int32_t y, uintptr_t keys = 0) {
        return control.OnMouse(window, message, keys, platform::PackPoint(x, y));
    }
    // Checks the notifications posted since the last check, where the platform
    // can read its queue; the Windows suite checks state and pixels instead.
    void ExpectPosted(const std::vector<uintptr_t>& commandIds);
    // Marks screen and back buffer as untouched.
    void ClearSurfaces() const;
    // Selects the dialog's font into screen and back buffer, as the dialog's
    // paint does, so that controls measure what they draw.
    void UseDialogFont() const;
    // Whether the screen shows, inside `area`, the background with `text`
    // written at (x, y) in the dialog's font and nothing else: the text
    // whole, and no remnant of an earlier one.
    ::testing::AssertionResult ShowsOnlyText(const platform::Rect& area, int32_t x, int32_t y,
                                             std::string_view text) const;
    // Whether every pixel of the screen is the background or untouched.
    ::testing::AssertionResult ShowsNothingDrawn() const;

    // The dialog's shared skins: a skin a test loads through it is the one
    // the controls of its id draw from.
    SkinCache skins;
    Canvas screen{kWidth, kHeight};
    Canvas back{kWidth, kHeight};
    SkinBitmap background;
    ControlHost host;
    platform::WindowHandle window = 0;
};

}  // namespace orlo::test
