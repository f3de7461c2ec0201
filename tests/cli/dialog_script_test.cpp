#include "hosts/orlo3d/dialog_script.h"

#include <gtest/gtest.h>

#include "hosts/common/host_error.h"

namespace orlo::cli {
namespace {

ScriptStep OnlyStep(const std::string& line) {
    const std::vector<ScriptStep> steps = ParseDialogScript(line, "s");
    EXPECT_EQ(steps.size(), 1u) << line;
    return steps.empty() ? ScriptStep{} : steps[0];
}

TEST(DialogScriptTest, EveryStepWithItsArguments) {
    struct Case {
        const char* line;
        StepKind kind;
        ScriptPoint at;
    };
    const Case pointed[] = {
        {"move 10 20", StepKind::Move, {10, 20}},       {"down 0 0", StepKind::Down, {0, 0}},
        {"up -3 651", StepKind::Up, {-3, 651}},         {"rdown 5 6", StepKind::RightDown, {5, 6}},
        {"rup 7 8", StepKind::RightUp, {7, 8}},         {"dblclick 540 70", StepKind::DoubleClick, {540, 70}},
        {"  move\t1 2  ", StepKind::Move, {1, 2}},
    };
    for (const Case& c : pointed) {
        const ScriptStep step = OnlyStep(c.line);
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.at, c.at) << c.line;
    }

    const ScriptStep drag = OnlyStep("drag 535 70 600 71 4");
    EXPECT_EQ(drag.kind, StepKind::Drag);
    EXPECT_EQ(drag.at, (ScriptPoint{535, 70}));
    EXPECT_EQ(drag.to, (ScriptPoint{600, 71}));
    EXPECT_EQ(drag.moves, 4);
    EXPECT_EQ(OnlyStep("drag 1 2 3 4").moves, kDefaultDragMoves);

    const ScriptStep wheel = OnlyStep("wheel 273 220 -2");
    EXPECT_EQ(wheel.kind, StepKind::Wheel);
    EXPECT_EQ(wheel.at, (ScriptPoint{273, 220}));
    EXPECT_EQ(wheel.notches, -2);
    EXPECT_EQ(OnlyStep("xbutton 2").extraButton, 2);
    EXPECT_EQ(OnlyStep("key return").key, ScriptKey::Return);
    EXPECT_EQ(OnlyStep("key escape").key, ScriptKey::Escape);
    EXPECT_EQ(OnlyStep("wait 250").milliseconds, 250u);
    EXPECT_EQ(OnlyStep("shot \"my pictures/a b.png\"").file, "my pictures/a b.png");

    const ScriptStep byIndex = OnlyStep("select-preset 3");
    EXPECT_EQ(byIndex.presetIndex, 3);
    EXPECT_TRUE(byIndex.presetName.empty());
    const ScriptStep byName = OnlyStep("select-preset \"Behind Bars\"");
    EXPECT_EQ(byName.presetName, "Behind Bars");
    EXPECT_LT(byName.presetIndex, 0);
}

TEST(DialogScriptTest, CommentsAndBlankLinesAreSkippedAndLinesCounted) {
    const std::vector<ScriptStep> steps =
        ParseDialogScript("# open\n\nmove 1 2 # hover\r\n   \n  # nothing\nshot \"a#b.png\"\nkey escape", "s");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].line, 6);
    EXPECT_EQ(steps[1].file, "a#b.png");
    EXPECT_EQ(steps[2].line, 7);
    EXPECT_TRUE(ParseDialogScript("", "s").empty());
}

TEST(DialogScriptTest, ABadLineNamesTheSourceTheLineAndTheReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"click 1 2", "unknown step 'click'"},
        {"\"move\" 1 2", "unknown step"},
        {"move 1", "expected: move X Y"},
        {"move 1 2 3", "expected: move X Y"},
        {"move 1 two", "y 'two' is not a whole number"},
        {"move 1.5 2", "x '1.5' is not a whole number"},
        {"move \"1\" 2", "not a whole number"},
        {"down 40000 0", "outside -32768 to 32767"},
        {"drag 1 2 3", "expected: drag X1 Y1 X2 Y2 [STEPS]"},
        {"drag 1 2 3 4 0", "steps 0 is outside 1 to 1000"},
        {"xbutton 3", "outside 1 to 2"},
        {"wheel 1 2", "expected: wheel X Y NOTCHES"},
        {"wheel 1 2 0", "at least one notch"},
        {"wheel 1 2 101", "outside -100 to 100"},
        {"key space", "unknown key 'space'"},
        {"wait -1", "outside 0 to 60000"},
        {"wait 60001", "outside"},
        {"shot", "expected: shot FILE.png"},
        {"shot \"\"", "needs a file name"},
        {"shot \"a.png", "no closing quote"},
        {"select-preset -1", "outside 0"},
        {"select-preset Behind Bars", "expected: select-preset"},
    };
    for (const Case& c : cases) {
        try {
            ParseDialogScript(std::string("move 0 0\n") + c.line + "\nmove 0 0", "play.txt");
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const HostError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("play.txt:2: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.line << " -> " << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(DialogScriptTest, AMissingFileIsReported) {
    EXPECT_THROW(ReadDialogScript("/nonexistent/orlo3d/script.txt"), HostError);
}

}  // namespace
}  // namespace orlo::cli
