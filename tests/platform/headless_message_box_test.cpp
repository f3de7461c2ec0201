// The headless message box: tests see what it showed and choose what the
// user answers a question box; every other box has only OK.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_message_box.h"

namespace orlo::platform {
namespace {

class HeadlessMessageBox : public testing::Test {
protected:
    void SetUp() override {
        headless::ResetMessageBoxes();
        headless::OnMessageBox([this](const headless::ShownMessage& m) { shown.push_back(m); });
    }
    void TearDown() override { headless::ResetMessageBoxes(); }

    std::vector<headless::ShownMessage> shown;
};

TEST_F(HeadlessMessageBox, QuestionsTakeTheScriptedAnswersThenOk) {
    headless::AnswerQuestionBoxes({false, true});
    constexpr auto kQuestion = MessageBoxStyle::QuestionOkCancel;
    EXPECT_FALSE(ShowMessageBox(0, "Replace?", "a.reg", kQuestion));
    // Boxes with only OK take no answer from the script.
    EXPECT_TRUE(ShowMessageBox(0, "Not Valid Preset", "Error", MessageBoxStyle::Error));
    EXPECT_TRUE(ShowMessageBox(0, "Small screen", "Warning!", MessageBoxStyle::Warning));
    EXPECT_TRUE(ShowMessageBox(0, "Replace?", "a.reg", kQuestion));
    EXPECT_TRUE(ShowMessageBox(0, "Replace?", "a.reg", kQuestion));  // none left: OK

    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].caption, "a.reg");
    EXPECT_EQ(shown[0].style, kQuestion);
    EXPECT_EQ(shown[2].text, "Small screen");
    EXPECT_EQ(shown[2].style, MessageBoxStyle::Warning);
}

TEST_F(HeadlessMessageBox, AResetForgetsTheAnswers) {
    headless::AnswerQuestionBoxes({false});
    headless::ResetMessageBoxes();
    EXPECT_TRUE(ShowMessageBox(0, "Replace?", nullptr, MessageBoxStyle::QuestionOkCancel));
    EXPECT_TRUE(shown.empty());  // the observer went too: the text went to standard error
}

}  // namespace
}  // namespace orlo::platform
