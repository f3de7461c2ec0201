// The window system's numbers, written once: messages, the key flags of mouse
// messages, virtual keys and scan codes, command ids, notification and result
// codes. The plug-in's backends and orlo3d's dialog player both speak them;
// platform/win32 and orlo3d's Windows player check each against the system's
// headers. Plain constants: no system header, nothing to link.
#pragma once

#include <cstdint>

namespace orlo::platform {

namespace message {
// Windows.
inline constexpr uint32_t kSetText = 0x000C;        // WM_SETTEXT
inline constexpr uint32_t kGetText = 0x000D;        // WM_GETTEXT
inline constexpr uint32_t kGetTextLength = 0x000E;  // WM_GETTEXTLENGTH
inline constexpr uint32_t kPaint = 0x000F;          // WM_PAINT
inline constexpr uint32_t kSetCursor = 0x0020;      // WM_SETCURSOR
inline constexpr uint32_t kHelp = 0x0053;           // WM_HELP
inline constexpr uint32_t kKeyDown = 0x0100;        // WM_KEYDOWN
inline constexpr uint32_t kInitDialog = 0x0110;     // WM_INITDIALOG
inline constexpr uint32_t kCommand = 0x0111;        // WM_COMMAND
inline constexpr uint32_t kTimer = 0x0113;          // WM_TIMER
// To a per-monitor-aware window moved to a monitor of another density: the
// new dots per inch in both halves of wParam, lParam a Rect (the system's
// layout) of the outer rectangle the system suggests, on the screen.
inline constexpr uint32_t kDpiChanged = 0x02E0;     // WM_DPICHANGED
// The mouse.
inline constexpr uint32_t kMouseMove = 0x0200;              // WM_MOUSEMOVE
inline constexpr uint32_t kLeftButtonDown = 0x0201;         // WM_LBUTTONDOWN
inline constexpr uint32_t kLeftButtonUp = 0x0202;           // WM_LBUTTONUP
inline constexpr uint32_t kLeftButtonDoubleClick = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr uint32_t kRightButtonDown = 0x0204;        // WM_RBUTTONDOWN
inline constexpr uint32_t kRightButtonUp = 0x0205;          // WM_RBUTTONUP
inline constexpr uint32_t kMiddleButtonDoubleClick = 0x0209;  // the last mouse message a control sees
// The wheel: its turn in the high word of wParam (a signed multiple of
// kWheelNotch, away from the user positive), the key flags in the low word,
// the pointer's position on the screen (not the client area) in lParam.
inline constexpr uint32_t kMouseWheel = 0x020A;             // WM_MOUSEWHEEL
inline constexpr uint32_t kExtraButtonDown = 0x020B;        // WM_XBUTTONDOWN
inline constexpr uint32_t kExtraButtonUp = 0x020C;          // WM_XBUTTONUP
// Edit field, button and combo box.
inline constexpr uint32_t kLimitText = 0x00C5;    // EM_LIMITTEXT
inline constexpr uint32_t kButtonClick = 0x00F5;  // BM_CLICK
inline constexpr uint32_t kComboLimitText = 0x0141;        // CB_LIMITTEXT
inline constexpr uint32_t kComboAddString = 0x0143;        // CB_ADDSTRING
inline constexpr uint32_t kComboGetCount = 0x0146;         // CB_GETCOUNT
inline constexpr uint32_t kComboGetCurSel = 0x0147;        // CB_GETCURSEL
inline constexpr uint32_t kComboGetLbText = 0x0148;        // CB_GETLBTEXT
inline constexpr uint32_t kComboGetLbTextLen = 0x0149;     // CB_GETLBTEXTLEN
inline constexpr uint32_t kComboResetContent = 0x014B;     // CB_RESETCONTENT
inline constexpr uint32_t kComboSetCurSel = 0x014E;        // CB_SETCURSEL
inline constexpr uint32_t kComboFindStringExact = 0x0158;  // wParam: search after this index (-1: all)
}  // namespace message

// Key flags of a mouse message's wParam.
inline constexpr uintptr_t kLeftButtonFlag = 0x0001;    // MK_LBUTTON
inline constexpr uintptr_t kRightButtonFlag = 0x0002;   // MK_RBUTTON
inline constexpr uintptr_t kShiftFlag = 0x0004;         // MK_SHIFT
inline constexpr uintptr_t kExtraButton1Flag = 0x0020;  // MK_XBUTTON1
inline constexpr uintptr_t kExtraButton2Flag = 0x0040;  // MK_XBUTTON2
inline constexpr int16_t kWheelNotch = 120;  // WHEEL_DELTA

// Which extra button, in the high word of the extra button messages' wParam.
inline constexpr uint16_t kExtraButton1 = 1;  // XBUTTON1
inline constexpr uint16_t kExtraButton2 = 2;  // XBUTTON2

// The keys a dialog answers, as wParam of kKeyDown, and the keyboard's scan
// codes of them, in bits 16 to 23 of its lParam.
inline constexpr uint32_t kVirtualKeyReturn = 0x0D;  // VK_RETURN
inline constexpr uint32_t kVirtualKeyEscape = 0x1B;  // VK_ESCAPE
inline constexpr intptr_t kScanCodeReturn = 0x1C;
inline constexpr intptr_t kScanCodeEscape = 0x01;

// Command ids of the dialog manager's Enter and Escape.
inline constexpr uintptr_t kOkCommand = 1;      // IDOK
inline constexpr uintptr_t kCancelCommand = 2;  // IDCANCEL

// Notification codes, in the high word of kCommand's wParam.
inline constexpr uint16_t kButtonClicked = 0;         // BN_CLICKED
inline constexpr uint16_t kComboSelectionChange = 1;  // CBN_SELCHANGE

// Combo box results.
inline constexpr intptr_t kComboOkay = 0;    // CB_OKAY
inline constexpr intptr_t kComboError = -1;  // CB_ERR

// The hit-test code in the low word of kSetCursor's lParam when a click falls
// on a disabled window.
inline constexpr int32_t kHitError = -2;  // HTERROR

// Mouse positions travel as the low (x) and high (y) 16 bits of lParam.
constexpr intptr_t PackPoint(int32_t x, int32_t y) {
    return intptr_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x));
}

}  // namespace orlo::platform
