#include <cstdio>
#include <deque>
#include <string>

#include "platform/dpi_awareness.h"
#include "platform/headless/headless_dpi_awareness.h"
#include "platform/headless/headless_message_box.h"

namespace orlo::platform {
namespace {

std::function<void(const headless::ShownMessage&)>& Observer() {
    static std::function<void(const headless::ShownMessage&)> observer;
    return observer;
}

headless::MessageBoxAsk& Ask() {
    static headless::MessageBoxAsk ask;
    return ask;
}

std::deque<bool>& QuestionAnswers() {
    static std::deque<bool> answers;
    return answers;
}

bool Answer(MessageBoxStyle style) {
    if (style != MessageBoxStyle::QuestionOkCancel || QuestionAnswers().empty()) return true;
    const bool pressOk = QuestionAnswers().front();
    QuestionAnswers().pop_front();
    return pressOk;
}

}  // namespace

bool ShowMessageBox(intptr_t owner, const char* text, const char* caption, MessageBoxStyle style) {
    // The system draws the box: at the monitor's scale it draws it sharp.
    const ThreadDpiScope atMonitorScale(DpiDrawing::AtMonitorScale);
    headless::RecordWindowMade(std::string("message box ") + (caption ? caption : ""));
    if (const headless::MessageBoxAsk ask = Ask()) return ask({text ? text : "", caption ? caption : "", style}, owner);
    if (Observer()) {
        Observer()({text ? text : "", caption ? caption : "", style});
    } else if (caption && *caption) {
        std::fprintf(stderr, "%s %s\n", caption, text ? text : "");
    } else {
        std::fprintf(stderr, "%s\n", text ? text : "");
    }
    return Answer(style);
}

namespace headless {

void OnMessageBox(std::function<void(const ShownMessage&)> observer) {
    Observer() = std::move(observer);
}

void AskWithMessageBox(MessageBoxAsk ask) { Ask() = std::move(ask); }

void AnswerQuestionBoxes(std::initializer_list<bool> pressOk) {
    QuestionAnswers().assign(pressOk.begin(), pressOk.end());
}

void ResetMessageBoxes() {
    Observer() = nullptr;
    Ask() = nullptr;
    QuestionAnswers().clear();
}

}  // namespace headless

}  // namespace orlo::platform
