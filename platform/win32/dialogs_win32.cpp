// Dialogs of the Windows build: thin forwarding to USER, the common dialogs
// and the shell. A dialog runs from the module's template with a procedure of
// ours behind a dialog procedure of the system's calling convention.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/dpi_awareness.h"
#include "platform/win32/procedure_trampoline.h"

namespace orlo::platform {
namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle Seam(HWND window) { return reinterpret_cast<WindowHandle>(window); }

Rect FromRect(const RECT& rect) {
    return Rect{int32_t(rect.left), int32_t(rect.top), int32_t(rect.right), int32_t(rect.bottom)};
}

// The size of the structure's first version, which every system accepts:
// up to its template name, before the fields later versions added.
constexpr DWORD kOpenFileNameSize =
    DWORD(offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR));
#if !defined(_WIN64)
static_assert(kOpenFileNameSize == 76);
#endif

// The common dialog's buffers hold this many characters, terminator included.
constexpr size_t kFileBufferSize = 400;

void CopyInto(std::vector<char>& buffer, const std::string& text) {
    const size_t length = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    buffer[length] = '\0';
}

std::string Terminated(const std::vector<char>& buffer) {
    return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

// The system gives the wheel to the focus window, which in our dialogs is
// most often the preset list: a wheel turned over the preview would change
// the preset. While a dialog of ours runs, its thread's wheel goes to the
// window under the pointer instead, as later systems do by their own
// setting; over the list it still goes to the list.
LRESULT CALLBACK WheelToWindowUnderPointer(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION && removal == PM_REMOVE) {
        MSG& taken = *reinterpret_cast<MSG*>(message);
        if (taken.message == WM_MOUSEWHEEL) {
            const POINT pointer{int16_t(LOWORD(taken.lParam)), int16_t(HIWORD(taken.lParam))};
            HWND under = WindowFromPoint(pointer);
            if (under != nullptr && under != taken.hwnd &&
                GetWindowThreadProcessId(under, nullptr) == GetCurrentThreadId())
                taken.hwnd = under;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

class WheelHook {
public:
    WheelHook()
        : hook_(SetWindowsHookExA(WH_GETMESSAGE, WheelToWindowUnderPointer, nullptr, GetCurrentThreadId())) {}
    ~WheelHook() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    }
    WheelHook(const WheelHook&) = delete;
    WheelHook& operator=(const WheelHook&) = delete;

private:
    HHOOK hook_;
};

}  // namespace

intptr_t RunModalDialog(void* moduleInstance, const char* templateName, WindowHandle owner,
                        DialogProcedure procedure, intptr_t initParam, void* procedureData,
                        DpiDrawing drawing) {
    if (procedure == nullptr || templateName == nullptr) return -1;
    win32::ProcedureStart start{procedure, initParam, procedureData};
    const ThreadDpiScope dpiScope(drawing);
    const WheelHook wheelHook;
    return DialogBoxParamA(static_cast<HINSTANCE>(moduleInstance), templateName, Hwnd(owner),
                           win32::ProcedureTrampoline, reinterpret_cast<LPARAM>(&start));
}

void* ProcedureData(WindowHandle window) {
    const win32::ProcedureStart* start = win32::StartOf(Hwnd(window));
    return start != nullptr ? start->procedureData : nullptr;
}

void EndModalDialog(WindowHandle dialog, intptr_t result) { EndDialog(Hwnd(dialog), INT_PTR(result)); }

WindowHandle DialogItem(WindowHandle dialog, int32_t id) { return Seam(GetDlgItem(Hwnd(dialog), id)); }

bool IsChildWindow(WindowHandle parent, WindowHandle window) {
    return IsChild(Hwnd(parent), Hwnd(window)) != FALSE;
}

void SetWindowTitle(WindowHandle window, const char* title) {
    SetWindowTextA(Hwnd(window), title != nullptr ? title : "");
}

Rect WindowRectOnScreen(WindowHandle window) {
    RECT rect{};
    if (!GetWindowRect(Hwnd(window), &rect)) return Rect{};
    return FromRect(rect);
}

Rect ChildRectInParent(WindowHandle parent, WindowHandle child) {
    RECT rect{};
    if (!GetWindowRect(Hwnd(child), &rect)) return Rect{};
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(Hwnd(parent), &corners[0]);
    ScreenToClient(Hwnd(parent), &corners[1]);
    return Rect{int32_t(corners[0].x), int32_t(corners[0].y), int32_t(corners[1].x),
                int32_t(corners[1].y)};
}

void MoveWindowTo(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height) {
    MoveWindow(Hwnd(window), x, y, width, height, FALSE);
}

Size ScreenSize() {
    // In the coordinates of the thread's awareness, as the window rectangles
    // it is compared with: a 3840-pixel screen at 200 % is 1920 pixels wide to
    // an unaware dialog. The device's resolution answers differently by
    // awareness and by the scale the session started with.
    return Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void InvalidateWindow(WindowHandle window) { InvalidateRect(Hwnd(window), nullptr, FALSE); }

void StartTimer(WindowHandle window, uintptr_t id, uint32_t milliseconds) {
    SetTimer(Hwnd(window), UINT_PTR(id), milliseconds, nullptr);
}

void StopTimer(WindowHandle window, uintptr_t id) { KillTimer(Hwnd(window), UINT_PTR(id)); }

std::optional<Message> TakeQueuedMessage(WindowHandle window, uint32_t first, uint32_t last) {
    MSG taken{};
    if (!PeekMessageA(&taken, Hwnd(window), first, last, PM_REMOVE)) return std::nullopt;
    return Message{Seam(taken.hwnd), uint32_t(taken.message), uintptr_t(taken.wParam),
                   intptr_t(taken.lParam)};
}

std::optional<Message> PeekQueuedMessage(WindowHandle window, uint32_t first, uint32_t last) {
    MSG found{};
    if (!PeekMessageA(&found, Hwnd(window), first, last, PM_NOREMOVE)) return std::nullopt;
    return Message{Seam(found.hwnd), uint32_t(found.message), uintptr_t(found.wParam),
                   intptr_t(found.lParam)};
}

void Pause(uint32_t milliseconds) { Sleep(milliseconds); }

void OpenWebPage(const char* address) {
    if (address == nullptr) return;
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

std::string ModuleFileName(void* moduleInstance) {
    // The loader cuts a path that does not fit and says so only by filling
    // the buffer: grow it until the path fits, up to the longest path there is.
    constexpr DWORD kLongestPath = 32768;
    std::vector<char> buffer(kFileBufferSize);
    for (;;) {
        const DWORD length = GetModuleFileNameA(static_cast<HMODULE>(moduleInstance), buffer.data(),
                                                DWORD(buffer.size()));
        if (length == 0) return std::string();
        if (length < buffer.size()) return std::string(buffer.data(), length);
        if (buffer.size() >= kLongestPath) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool AskSaveFileName(SaveFileRequest& request) {
    // One pair of description and pattern; the list ends with an empty string.
    std::string filter = request.filterDescription != nullptr ? request.filterDescription : "";
    filter += '\0';
    filter += request.filterPattern != nullptr ? request.filterPattern : "";
    filter += '\0';
    filter += '\0';
    std::vector<char> file(kFileBufferSize), title(kFileBufferSize);
    CopyInto(file, request.fileName);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = kOpenFileNameSize;
    dialog.hwndOwner = Hwnd(request.owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrFileTitle = title.data();
    dialog.nMaxFileTitle = DWORD(title.size());
    // An empty text is no text: the system's own title, folder, no extension.
    const auto orNull = [](const char* text) {
        return text != nullptr && *text != '\0' ? text : nullptr;
    };
    dialog.lpstrInitialDir = orNull(request.initialFolder);
    dialog.lpstrTitle = orNull(request.title);
    dialog.Flags = OFN_HIDEREADONLY;
    dialog.lpstrDefExt = orNull(request.defaultExtension);
    if (!GetSaveFileNameA(&dialog)) return false;
    request.fileName = Terminated(file);
    request.fileTitle = Terminated(title);
    request.fileNameOffset = std::min<size_t>(dialog.nFileOffset, request.fileName.size());
    return true;
}

}  // namespace orlo::platform
