// What the headless message box did, for tests; by default it prints the
// message on standard error, which is where a command-line user looks.
#pragma once

#include <functional>
#include <string>

#include "platform/message_box.h"

namespace orlo::platform::headless {

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageBoxStyle style;
};

// Replaces the default behaviour; an empty function restores it.
void OnMessageBox(std::function<void(const ShownMessage&)> observer);

}  // namespace orlo::platform::headless
