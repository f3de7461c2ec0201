// Modal message boxes with fixed texts; the owner window may be none.
#pragma once

#include <cstdint>

namespace orlo::platform {

enum class MessageBoxStyle { Ok, Error };

void ShowMessageBox(intptr_t ownerWindow, const char* text, const char* caption,
                    MessageBoxStyle style);

}  // namespace orlo::platform
