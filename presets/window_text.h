// The text of a combo box's edit field, as WM_GETTEXT gives it into a buffer
// of `capacity` characters: at most capacity - 1 of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace orlo {

inline std::string WindowTextUpTo(platform::WindowHandle window, size_t capacity) {
    std::vector<char> text(capacity, '\0');
    platform::SendWindowMessage(window, platform::message::kGetText, capacity,
                                reinterpret_cast<intptr_t>(text.data()));
    text.back() = '\0';
    return std::string(text.data());
}

// All of the window's text, however long.
inline std::string WholeWindowText(platform::WindowHandle window) {
    const intptr_t length = platform::SendWindowMessage(window, platform::message::kGetTextLength, 0, 0);
    return WindowTextUpTo(window, size_t(std::max<intptr_t>(length, 0)) + 1);
}

}  // namespace orlo
