#include "tests/controls/platform_probe.h"

#include "platform/headless/headless_font.h"
#include "platform/headless/headless_windows.h"

namespace orlo::test {

namespace hl = platform::headless;

platform::WindowHandle MakeProbeWindow(platform::Size client) {
    hl::ResetHeadlessWindows();
    return hl::CreateTestWindow(client);
}

void DropProbeWindow(platform::WindowHandle window) { hl::DestroyTestWindow(window); }

std::optional<std::vector<uintptr_t>> TakeNotifications(platform::WindowHandle window) {
    std::vector<uintptr_t> ids;
    while (auto queued = hl::TakeMessage(window)) {
        // Every notification goes out with lParam 0; anything else posted is
        // not a notification and shows up as an impossible command id.
        if (queued->message == platform::kControlNotifyMessage && queued->lParam == 0)
            ids.push_back(queued->wParam);
        else
            ids.push_back(~uintptr_t(0));
    }
    return ids;
}

std::optional<platform::Color> WindowPixel(platform::WindowHandle window, int32_t x, int32_t y) {
    return hl::ClientPixel(window, x, y);
}

std::optional<uint16_t> CurrentCursorId() { return hl::CursorId(hl::CurrentCursor()); }

WiderDialogFont::WiderDialogFont(int32_t pixels) { hl::SetFontExtraAdvance(pixels); }
WiderDialogFont::~WiderDialogFont() { hl::SetFontExtraAdvance(0); }

}  // namespace orlo::test
