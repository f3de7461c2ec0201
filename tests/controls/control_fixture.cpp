#include "tests/controls/control_fixture.h"

#include "tests/controls/platform_probe.h"

namespace orlo::test {

namespace pf = platform;

Canvas::Canvas(int32_t w, int32_t h) : width(w), height(h) {
    dc = pf::CreateMemoryContext(nullptr);
    bitmap = pf::CreateBitmap24(dc, w, h);
    pf::SelectBitmap(dc, bitmap);
}

Canvas::~Canvas() {
    pf::DeleteMemoryContext(dc);
    pf::DeleteBitmap(bitmap);
}

void Canvas::Fill(pf::Color color) const { Fill({0, 0, width, height}, color); }

void Canvas::Fill(const pf::Rect& rect, pf::Color color) const {
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x) pf::SetPixelAt(dc, x, y, color);
}

void PaintSkin(const SkinBitmap& skin, const std::function<pf::Color(int32_t, int32_t)>& at) {
    for (int32_t j = 0; j < skin.height; ++j)
        for (int32_t i = 0; i < skin.width; ++i) pf::SetPixelAt(skin.dc, i, j, at(i, j));
}

::testing::AssertionResult AllPixels(const Canvas& canvas, const pf::Rect& rect,
                                     const std::function<pf::Color(int32_t, int32_t)>& expected) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            pf::Color got = canvas.At(x, y), want = expected(x, y);
            if (got != want)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is 0x" << std::hex << got
                       << ", expected 0x" << want;
        }
    }
    return ::testing::AssertionSuccess();
}

pf::Color ControlFixture::TilePixel(int32_t i, int32_t j) {
    // Every pixel of the tile differs, and none is white.
    return pf::Rgb(uint8_t(20 + 30 * i), uint8_t(40 + 40 * j), 90);
}

pf::Color ControlFixture::BackgroundAt(int32_t x, int32_t y) {
    auto wrap = [](int32_t v, int32_t n) { return ((v % n) + n) % n; };
    return TilePixel(wrap(x, kTileWidth), wrap(y, kTileHeight));
}

ControlFixture::ControlFixture() {
    window = MakeProbeWindow({kWidth, kHeight});
    host.instance = nullptr;
    host.window = window;
    host.currentDc = screen.dc;
    host.backBuffer = back.dc;
    host.skins = &skins;
    background.LoadSkin(skins, nullptr, screen.dc, BlankSkinId(kTileWidth, kTileHeight, 63));
    PaintSkin(background, TilePixel);
    host.background = &background;
    host.helpArea = {10, 220, 160, 234};
    ClearSurfaces();
}

ControlFixture::~ControlFixture() {
    background.ReleaseSkin();
    DropProbeWindow(window);
}

void ControlFixture::ClearSurfaces() const {
    screen.Fill(kMarker);
    back.Fill(kMarker);
}

void ControlFixture::UseDialogFont() const {
    pf::SelectFont(screen.dc, pf::DialogFont(false));
    pf::SelectFont(back.dc, pf::DialogFont(false));
}

::testing::AssertionResult ControlFixture::ShowsOnlyText(const pf::Rect& area, int32_t x, int32_t y,
                                                         std::string_view text) const {
    Canvas expected(kWidth, kHeight);
    for (int32_t row = area.top; row < area.bottom; ++row)
        for (int32_t column = area.left; column < area.right; ++column)
            pf::SetPixelAt(expected.dc, column, row, BackgroundAt(column, row));
    pf::SelectFont(expected.dc, pf::DialogFont(false));
    pf::DrawText(expected.dc, x, y, text);
    return AllPixels(screen, area, [&](int32_t column, int32_t row) { return expected.At(column, row); });
}

::testing::AssertionResult ControlFixture::ShowsNothingDrawn() const {
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            if (const pf::Color c = screen.At(x, y); c != kMarker && c != BackgroundAt(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is drawn";
    return ::testing::AssertionSuccess();
}

void ControlFixture::ExpectPosted(const std::vector<uintptr_t>& commandIds) {
    if (auto posted = TakeNotifications(window)) {
        EXPECT_EQ(*posted, commandIds);
    }
}

}  // namespace orlo::test
