#include <cstdio>

#include "platform/headless/headless_message_box.h"

namespace orlo::platform {
namespace {

std::function<void(const headless::ShownMessage&)>& Observer() {
    static std::function<void(const headless::ShownMessage&)> observer;
    return observer;
}

}  // namespace

void ShowMessageBox(intptr_t, const char* text, const char* caption, MessageBoxStyle style) {
    if (Observer()) {
        Observer()({text, caption ? caption : "", style});
        return;
    }
    if (caption && *caption) {
        std::fprintf(stderr, "%s %s\n", caption, text);
    } else {
        std::fprintf(stderr, "%s\n", text);
    }
}

namespace headless {
void OnMessageBox(std::function<void(const ShownMessage&)> observer) {
    Observer() = std::move(observer);
}
}  // namespace headless

}  // namespace orlo::platform
