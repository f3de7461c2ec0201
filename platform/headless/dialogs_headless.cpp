// Dialogs of the headless build (first cut: every call answers "nothing").
#include "platform/dialogs.h"

namespace orlo::platform {

intptr_t RunModalDialog(void*, const char*, WindowHandle, DialogProcedure, intptr_t) { return -1; }
void EndModalDialog(WindowHandle, intptr_t) {}
WindowHandle DialogItem(WindowHandle, int32_t) { return 0; }
bool IsChildWindow(WindowHandle, WindowHandle) { return false; }
void SetWindowTitle(WindowHandle, const char*) {}
Rect WindowRectOnScreen(WindowHandle) { return Rect{}; }
Rect ChildRectInParent(WindowHandle, WindowHandle) { return Rect{}; }
void MoveWindowTo(WindowHandle, int32_t, int32_t, int32_t, int32_t) {}
Size ScreenSize() { return Size{1280, 1024}; }
void InvalidateWindow(WindowHandle) {}
void StartTimer(WindowHandle, uintptr_t, uint32_t) {}
void StopTimer(WindowHandle, uintptr_t) {}
std::optional<Message> TakeQueuedMessage(WindowHandle, uint32_t, uint32_t) { return std::nullopt; }
void Pause(uint32_t) {}
void OpenWebPage(const char*) {}
std::string ModuleFileName(void*) { return std::string(); }
bool AskSaveFileName(SaveFileRequest&) { return false; }

}  // namespace orlo::platform
