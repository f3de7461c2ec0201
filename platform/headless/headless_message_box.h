// What the headless message box did, for tests; by default it prints the
// message on standard error, which is where a command-line user looks, and
// answers a question box with OK.
#pragma once

#include <functional>
#include <initializer_list>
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

// A real window's own message box, shown to the person at the screen for a
// box of `owner`: true when OK was pressed. While it is set, the observer and
// the answers below are not used. An empty function removes it.
using MessageBoxAsk = std::function<bool(const ShownMessage& shown, intptr_t owner)>;
void AskWithMessageBox(MessageBoxAsk ask);

// The answers of the next question boxes, one per box, oldest first; when
// none is left the user presses OK. Boxes with only OK take no answer.
void AnswerQuestionBoxes(std::initializer_list<bool> pressOk);
// Forgets the observer and the answers.
void ResetMessageBoxes();

}  // namespace orlo::platform::headless
