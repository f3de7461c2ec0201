#include "tests/controls/platform_probe.h"

namespace orlo::test {

// The platform offers Windows code no way to read its own queue or cursor,
// and without a window the posts go to the thread queue unread.
platform::WindowHandle MakeProbeWindow(platform::Size) { return 0; }
void DropProbeWindow(platform::WindowHandle) {}
std::optional<std::vector<uintptr_t>> TakeNotifications(platform::WindowHandle) {
    return std::nullopt;
}
std::optional<platform::Color> WindowPixel(platform::WindowHandle, int32_t, int32_t) {
    return std::nullopt;
}
std::optional<uint16_t> CurrentCursorId() { return std::nullopt; }

WiderDialogFont::WiderDialogFont(int32_t) {}
WiderDialogFont::~WiderDialogFont() = default;

}  // namespace orlo::test
