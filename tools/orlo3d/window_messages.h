// The window system's message numbers and flags that the dialog player posts,
// as a host on Windows sees them. The Windows backend checks each against the
// system's headers.
#pragma once

#include <cstdint>

namespace orlo::cli::window_message {

inline constexpr uint32_t kCommand = 0x0111;        // WM_COMMAND
inline constexpr uint32_t kKeyDown = 0x0100;        // WM_KEYDOWN
inline constexpr uint32_t kMouseMove = 0x0200;      // WM_MOUSEMOVE
inline constexpr uint32_t kLeftDown = 0x0201;       // WM_LBUTTONDOWN
inline constexpr uint32_t kLeftUp = 0x0202;         // WM_LBUTTONUP
inline constexpr uint32_t kLeftDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr uint32_t kRightDown = 0x0204;      // WM_RBUTTONDOWN
inline constexpr uint32_t kRightUp = 0x0205;        // WM_RBUTTONUP
inline constexpr uint32_t kExtraDown = 0x020B;      // WM_XBUTTONDOWN
inline constexpr uint32_t kExtraUp = 0x020C;        // WM_XBUTTONUP

inline constexpr uint32_t kComboGetCount = 0x0146;      // CB_GETCOUNT
inline constexpr uint32_t kComboGetText = 0x0148;       // CB_GETLBTEXT
inline constexpr uint32_t kComboGetTextLength = 0x0149;  // CB_GETLBTEXTLEN
inline constexpr uint32_t kComboSetSelection = 0x014E;  // CB_SETCURSEL
inline constexpr uint16_t kComboSelectionChange = 1;    // CBN_SELCHANGE
inline constexpr intptr_t kComboError = -1;             // CB_ERR

// Key flags of a mouse message's wParam.
inline constexpr uintptr_t kLeftButtonHeld = 0x0001;    // MK_LBUTTON
inline constexpr uintptr_t kRightButtonHeld = 0x0002;   // MK_RBUTTON
inline constexpr uintptr_t kExtraButton1Held = 0x0020;  // MK_XBUTTON1
inline constexpr uintptr_t kExtraButton2Held = 0x0040;  // MK_XBUTTON2

inline constexpr uintptr_t kVirtualKeyReturn = 0x0D;  // VK_RETURN
inline constexpr uintptr_t kVirtualKeyEscape = 0x1B;  // VK_ESCAPE
// The keyboard's scan codes of the two keys, in bits 16 to 23 of a key message.
inline constexpr intptr_t kScanCodeReturn = 0x1C;
inline constexpr intptr_t kScanCodeEscape = 0x01;

// Mouse positions travel as the low (x) and high (y) 16 bits of lParam.
constexpr intptr_t PackPosition(int32_t x, int32_t y) {
    return intptr_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
}
constexpr uintptr_t PackWords(uint16_t low, uint16_t high) { return uintptr_t(low) | (uintptr_t(high) << 16); }

}  // namespace orlo::cli::window_message
