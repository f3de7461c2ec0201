#include "platform/message_box.h"

#include <windows.h>

#include "platform/dpi_awareness.h"

namespace orlo::platform {
namespace {

UINT Flags(MessageBoxStyle style) {
    switch (style) {
        case MessageBoxStyle::Error: return MB_OK | MB_ICONERROR;
        case MessageBoxStyle::Warning: return MB_OK | MB_ICONWARNING;
        case MessageBoxStyle::QuestionOkCancel: return MB_OKCANCEL | MB_ICONQUESTION;
        case MessageBoxStyle::Ok: break;
    }
    return MB_OK;
}

}  // namespace

bool ShowMessageBox(intptr_t ownerWindow, const char* text, const char* caption,
                    MessageBoxStyle style) {
    // The system draws the box: at the monitor's scale it draws it sharp.
    const ThreadDpiScope atMonitorScale(DpiDrawing::AtMonitorScale);
    const int pressed = MessageBoxA(reinterpret_cast<HWND>(ownerWindow), text, caption, Flags(style));
    // A box that could not be shown (0) counts as dismissed: only a question
    // box has an answer other than OK.
    return style != MessageBoxStyle::QuestionOkCancel || pressed == IDOK;
}

}  // namespace orlo::platform
