// The player on Windows: the plug-in's dialog runs a real modal loop on this
// thread, and a thread timer of ours, which that loop dispatches, plays the
// script. The system makes a timer message only when no posted message,
// input or paint is waiting, so a tick is the dialog at rest.
#include <windows.h>

#include <cstring>

#include "platform/window_messages.h"
#include "hosts/orlo3d/dialog_player.h"

namespace orlo::cli {
namespace {

namespace pf = platform;
namespace msg = platform::message;

static_assert(msg::kCommand == WM_COMMAND && msg::kKeyDown == WM_KEYDOWN);
static_assert(msg::kMouseMove == WM_MOUSEMOVE && msg::kLeftButtonDown == WM_LBUTTONDOWN &&
              msg::kLeftButtonUp == WM_LBUTTONUP && msg::kLeftButtonDoubleClick == WM_LBUTTONDBLCLK &&
              msg::kRightButtonDown == WM_RBUTTONDOWN && msg::kRightButtonUp == WM_RBUTTONUP &&
              msg::kExtraButtonDown == WM_XBUTTONDOWN && msg::kExtraButtonUp == WM_XBUTTONUP);
static_assert(msg::kComboGetCount == CB_GETCOUNT && msg::kComboGetLbText == CB_GETLBTEXT &&
              msg::kComboGetLbTextLen == CB_GETLBTEXTLEN && msg::kComboSetCurSel == CB_SETCURSEL &&
              pf::kComboSelectionChange == CBN_SELCHANGE && pf::kComboError == CB_ERR);
static_assert(pf::kLeftButtonFlag == MK_LBUTTON && pf::kRightButtonFlag == MK_RBUTTON &&
              pf::kExtraButton1Flag == MK_XBUTTON1 && pf::kExtraButton2Flag == MK_XBUTTON2);
static_assert(pf::kVirtualKeyReturn == VK_RETURN && pf::kVirtualKeyEscape == VK_ESCAPE);

// The shortest period the system keeps for a timer.
constexpr UINT kTickMilliseconds = USER_TIMER_MINIMUM;
constexpr char kDialogClass[] = "#32770";

HWND Hwnd(DialogWindow window) { return reinterpret_cast<HWND>(window); }
DialogWindow Handle(HWND window) { return reinterpret_cast<DialogWindow>(window); }

// A device context and the 24-bit section it holds, released together.
class PixelCopy {
public:
    PixelCopy(HDC reference, int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(reference);
        bitmap_ = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        if (dc_ && bitmap_) previous_ = SelectObject(dc_, bitmap_);
    }
    ~PixelCopy() {
        if (previous_) SelectObject(dc_, previous_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    PixelCopy(const PixelCopy&) = delete;
    PixelCopy& operator=(const PixelCopy&) = delete;

    bool CopyFrom(HDC source) {
        return previous_ && BitBlt(dc_, 0, 0, width_, height_, source, 0, 0, SRCCOPY) && GdiFlush();
    }
    Image ToImage() const {
        Image image = MakeImage(width_, height_, 3);
        const size_t stride = (size_t(width_) * 3 + 3) & ~size_t(3);
        for (int y = 0; y < height_; ++y) {
            const auto* from = static_cast<const uint8_t*>(bits_) + size_t(y) * stride;
            uint8_t* to = image.Row(y);
            for (int x = 0; x < width_; ++x, from += 3, to += 3) {
                to[0] = from[2];  // the section keeps blue first
                to[1] = from[1];
                to[2] = from[0];
            }
        }
        return image;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

class Win32Driver final : public DialogDriver {
public:
    void Post(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        PostMessageA(Hwnd(window), message, WPARAM(wParam), LPARAM(lParam));
    }
    intptr_t Send(DialogWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        return SendMessageA(Hwnd(window), message, WPARAM(wParam), LPARAM(lParam));
    }
    DialogWindow Item(DialogWindow dialog, int32_t id) override { return Handle(GetDlgItem(Hwnd(dialog), id)); }
    DialogWindow WindowAt(DialogWindow dialog, ScriptPoint& at) override {
        POINT point{at.x, at.y};
        HWND child = ChildWindowFromPointEx(Hwnd(dialog), point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == Hwnd(dialog)) return dialog;
        MapWindowPoints(Hwnd(dialog), child, &point, 1);
        at = ScriptPoint{int32_t(point.x), int32_t(point.y)};
        return Handle(child);
    }
    DialogWindow WheelWindow(DialogWindow dialog) override {
        // The system gives the wheel to the focus, on the dialog's thread,
        // which this is.
        HWND focus = GetFocus();
        return focus != nullptr ? Handle(focus) : dialog;
    }
    ScriptPoint OnScreen(DialogWindow dialog, ScriptPoint at) override {
        POINT point{at.x, at.y};
        ClientToScreen(Hwnd(dialog), &point);
        return ScriptPoint{int32_t(point.x), int32_t(point.y)};
    }
    Image ClientPicture(DialogWindow window) override {
        RECT client{};
        if (!GetClientRect(Hwnd(window), &client) || client.right <= 0 || client.bottom <= 0) return {};
        HDC windowDc = GetDC(Hwnd(window));
        if (windowDc == nullptr) return {};
        Image image;
        {
            PixelCopy copy(windowDc, client.right, client.bottom);
            if (copy.CopyFrom(windowDc)) image = copy.ToImage();
        }
        ReleaseDC(Hwnd(window), windowDc);
        return image;
    }
    bool Pause(uint32_t milliseconds) override {
        pauseStart_ = GetTickCount();
        pauseLength_ = milliseconds;
        return false;
    }
    bool Pausing() const { return GetTickCount() - pauseStart_ < pauseLength_; }

private:
    DWORD pauseStart_ = 0;
    DWORD pauseLength_ = 0;
};

BOOL CALLBACK FindMainDialog(HWND window, LPARAM found) {
    char className[sizeof kDialogClass + 1] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, kDialogClass) != 0 || GetDlgItem(window, kPresetListItem) == nullptr) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

struct PopupSearch {
    HWND owner;
    HWND popup;
};

BOOL CALLBACK FindEnabledPopup(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<PopupSearch*>(search);
    if (GetWindow(window, GW_OWNER) != s->owner || !IsWindowEnabled(window) || !IsWindowVisible(window)) return TRUE;
    s->popup = window;
    return FALSE;
}

// Input, posted or sent messages or a paint still to come; timers do not count.
bool QueueBusy() { return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE)) != 0; }

class Win32Hook;
Win32Hook* g_hook = nullptr;  // a thread timer's procedure carries no context

class Win32Hook final : public DialogHook {
public:
    explicit Win32Hook(ScriptPlayer& player) : player_(player) {
        g_hook = this;
        timer_ = SetTimer(nullptr, 0, kTickMilliseconds, &Win32Hook::Tick);
    }
    ~Win32Hook() override {
        if (timer_) KillTimer(nullptr, timer_);
        g_hook = nullptr;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (g_hook) g_hook->OnTick();
    }

    void OnTick() {
        if (playing_ || driver_.Pausing() || QueueBusy()) return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindMainDialog, reinterpret_cast<LPARAM>(&dialog));
        // Not yet shown (a message box of its initialisation may be open), or gone.
        if (dialog == nullptr || !IsWindowVisible(dialog)) return;
        if (!IsWindowEnabled(dialog)) {
            // A pop-up over the dialog is not scripted: it is cancelled, as
            // the headless one cancels itself when no input comes.
            PopupSearch search{dialog, nullptr};
            EnumThreadWindows(GetCurrentThreadId(), FindEnabledPopup, reinterpret_cast<LPARAM>(&search));
            if (search.popup != nullptr) PostMessageA(search.popup, WM_KEYDOWN, VK_ESCAPE, 1);
            return;
        }
        playing_ = true;
        player_.OnIdle(driver_, Handle(dialog));
        playing_ = false;
    }

    ScriptPlayer& player_;
    Win32Driver driver_;
    UINT_PTR timer_ = 0;
    bool playing_ = false;
};

}  // namespace

std::unique_ptr<DialogHook> HookDialog(const PluginModule&, ScriptPlayer& player) {
    return std::make_unique<Win32Hook>(player);
}

bool DialogsWaitForUser() { return true; }

}  // namespace orlo::cli
