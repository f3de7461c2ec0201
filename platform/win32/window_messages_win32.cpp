// The window system's numbers of the seam, held against the system's own
// headers: a wrong one fails the Windows build instead of a dialog. The scan
// codes have no constant there; the keyboard layout maps them at run time.
#include <windows.h>

#include "platform/window_messages.h"

namespace orlo::platform {
namespace {

namespace msg = message;

static_assert(msg::kSetText == WM_SETTEXT && msg::kGetText == WM_GETTEXT &&
              msg::kGetTextLength == WM_GETTEXTLENGTH && msg::kPaint == WM_PAINT &&
              msg::kSetCursor == WM_SETCURSOR && msg::kHelp == WM_HELP && msg::kKeyDown == WM_KEYDOWN &&
              msg::kInitDialog == WM_INITDIALOG && msg::kCommand == WM_COMMAND && msg::kTimer == WM_TIMER &&
              msg::kDpiChanged == 0x02E0);
static_assert(msg::kMouseMove == WM_MOUSEMOVE && msg::kLeftButtonDown == WM_LBUTTONDOWN &&
              msg::kLeftButtonUp == WM_LBUTTONUP && msg::kLeftButtonDoubleClick == WM_LBUTTONDBLCLK &&
              msg::kRightButtonDown == WM_RBUTTONDOWN && msg::kRightButtonUp == WM_RBUTTONUP &&
              msg::kMiddleButtonDoubleClick == WM_MBUTTONDBLCLK && msg::kMouseWheel == WM_MOUSEWHEEL &&
              kWheelNotch == WHEEL_DELTA && msg::kExtraButtonDown == WM_XBUTTONDOWN &&
              msg::kExtraButtonUp == WM_XBUTTONUP);
static_assert(msg::kLimitText == EM_LIMITTEXT && msg::kButtonClick == BM_CLICK &&
              msg::kComboLimitText == CB_LIMITTEXT && msg::kComboAddString == CB_ADDSTRING &&
              msg::kComboGetCount == CB_GETCOUNT && msg::kComboGetCurSel == CB_GETCURSEL &&
              msg::kComboGetLbText == CB_GETLBTEXT && msg::kComboGetLbTextLen == CB_GETLBTEXTLEN &&
              msg::kComboResetContent == CB_RESETCONTENT && msg::kComboSetCurSel == CB_SETCURSEL &&
              msg::kComboFindStringExact == CB_FINDSTRINGEXACT);
static_assert(kLeftButtonFlag == MK_LBUTTON && kRightButtonFlag == MK_RBUTTON && kShiftFlag == MK_SHIFT &&
              kExtraButton1Flag == MK_XBUTTON1 && kExtraButton2Flag == MK_XBUTTON2 &&
              kExtraButton1 == XBUTTON1 && kExtraButton2 == XBUTTON2);
static_assert(kVirtualKeyReturn == VK_RETURN && kVirtualKeyEscape == VK_ESCAPE);
static_assert(kOkCommand == IDOK && kCancelCommand == IDCANCEL);
static_assert(kButtonClicked == BN_CLICKED && kComboSelectionChange == CBN_SELCHANGE);
static_assert(kComboOkay == CB_OKAY && kComboError == CB_ERR && kHitError == HTERROR);

}  // namespace
}  // namespace orlo::platform
