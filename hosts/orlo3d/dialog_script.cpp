/*
 * Turns the text of a dialog script into a list of steps. The text is cut into lines and a line
 * into words; the first word picks a row of kSteps, whose argument shape decides how the other
 * words are checked and which fields are filled. The helpers throw LineError with a bare reason,
 * to which ParseDialogScript adds source and line number. A bad line ends the parse, so the caller
 * gets all the steps or none.
 */
#include "hosts/orlo3d/dialog_script.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

#include "hosts/common/host_error.h"

namespace orlo::cli {
namespace {

// Mouse positions travel as signed 16-bit numbers in the message.
constexpr int32_t kLowestCoordinate = -32768;
constexpr int32_t kHighestCoordinate = 32767;

// What follows a step's name.
enum class Arguments { Point, Drag, Wheel, ExtraButton, Key, Wait, File, Preset };

// One row ties a step's name to its kind and to the shape that ParseStep switches on; usage is
// what the user reads when the number of arguments is wrong. A new shape needs its own case there.
struct StepSyntax {
    std::string_view name;
    StepKind kind;
    Arguments arguments;
    std::string_view usage;
};

constexpr StepSyntax kSteps[] = {
    {"move", StepKind::Move, Arguments::Point, "move X Y"},
    {"down", StepKind::Down, Arguments::Point, "down X Y"},
    {"up", StepKind::Up, Arguments::Point, "up X Y"},
    {"rdown", StepKind::RightDown, Arguments::Point, "rdown X Y"},
    {"rup", StepKind::RightUp, Arguments::Point, "rup X Y"},
    {"drag", StepKind::Drag, Arguments::Drag, "drag X1 Y1 X2 Y2 [STEPS]"},
    {"dblclick", StepKind::DoubleClick, Arguments::Point, "dblclick X Y"},
    {"wheel", StepKind::Wheel, Arguments::Wheel, "wheel X Y NOTCHES"},
    {"xbutton", StepKind::ExtraButton, Arguments::ExtraButton, "xbutton 1|2"},
    {"key", StepKind::Key, Arguments::Key, "key return|escape"},
    {"wait", StepKind::Wait, Arguments::Wait, "wait MS"},
    {"shot", StepKind::Shot, Arguments::File, "shot FILE.png"},
    {"select-preset", StepKind::SelectPreset, Arguments::Preset, "select-preset INDEX|\"NAME\""},
};

// The quotes are stripped from text, so quoted is what still tells "3" (a preset's name) from 3
// (its index).
struct Word {
    std::string text;
    bool quoted = false;
};

class LineError {
public:
    explicit LineError(std::string reason) : reason(std::move(reason)) {}
    std::string reason;
};

// Blank-separated words; "..." keeps blanks; # outside quotes starts a comment.
std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape for a quote inside quotes. The word ends at the next one even
            // when no blank follows, so "a"b gives the two words a and b.
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) throw LineError("a quoted word has no closing quote");
            words.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
            i = end + 1;
        } else {
            size_t end = i;
            // # is not among the stops, so it starts a comment at the beginning of a word but
            // stays part of one: shot a#1.png keeps its name.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
                   line[end] != '"') {
                ++end;
            }
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return words;
}

std::optional<int64_t> WholeNumber(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign; an overflow sets error, and a stop short
    // of end catches trailing text such as the px in 12px.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// The range check runs on 64 bits, before callers narrow the result to 32, so a coordinate of
// 5000000000 is reported instead of being cut down.
int64_t Number(const Word& word, const char* what, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> value = word.quoted ? std::nullopt : WholeNumber(word.text);
    if (!value) throw LineError(std::string(what) + " '" + word.text + "' is not a whole number");
    if (*value < lowest || *value > highest) {
        throw LineError(std::string(what) + " " + word.text + " is outside " + std::to_string(lowest) + " to " +
                        std::to_string(highest));
    }
    return *value;
}

// Reads words[first] and words[first + 1] unchecked, so RequireCount has to come first. The braces
// fix the order of evaluation: a bad x is reported before a bad y.
ScriptPoint PointAt(const std::vector<Word>& words, size_t first) {
    return ScriptPoint{int32_t(Number(words[first], "x", kLowestCoordinate, kHighestCoordinate)),
                       int32_t(Number(words[first + 1], "y", kLowestCoordinate, kHighestCoordinate))};
}

ScriptKey KeyNamed(const std::string& name) {
    if (name == "return") return ScriptKey::Return;
    if (name == "escape") return ScriptKey::Escape;
    throw LineError("unknown key '" + name + "' (return or escape)");
}

void RequireCount(const std::vector<Word>& words, size_t lowest, size_t highest, const StepSyntax& syntax) {
    // The step's name is not an argument. words must not be empty, or the subtraction wraps round;
    // ParseDialogScript skips such lines.
    const size_t given = words.size() - 1;
    if (given < lowest || given > highest) throw LineError("expected: " + std::string(syntax.usage));
}

ScriptStep ParseStep(const std::vector<Word>& words) {
    const StepSyntax* syntax = nullptr;
    for (const StepSyntax& candidate : kSteps) {
        if (!words[0].quoted && words[0].text == candidate.name) syntax = &candidate;
    }
    if (syntax == nullptr) throw LineError("unknown step '" + words[0].text + "'");
    ScriptStep step;
    step.kind = syntax->kind;
    switch (syntax->arguments) {
        case Arguments::Point:
            RequireCount(words, 2, 2, *syntax);
            step.at = PointAt(words, 1);
            break;
        case Arguments::Drag:
            RequireCount(words, 4, 5, *syntax);
            step.at = PointAt(words, 1);
            step.to = PointAt(words, 3);
            // Six words are the name and five arguments: drag 0 0 50 0 20 makes 20 moves, and
            // without the last number kDefaultDragMoves applies.
            step.moves = words.size() == 6 ? int32_t(Number(words[5], "steps", 1, kMaxDragMoves)) : kDefaultDragMoves;
            break;
        case Arguments::Wheel:
            RequireCount(words, 3, 3, *syntax);
            step.at = PointAt(words, 1);
            step.notches = int32_t(Number(words[3], "notches", -kMaxWheelNotches, kMaxWheelNotches));
            if (step.notches == 0) throw LineError("the wheel turns by at least one notch");
            break;
        case Arguments::ExtraButton:
            RequireCount(words, 1, 1, *syntax);
            step.extraButton = int32_t(Number(words[1], "extra button", 1, 2));
            break;
        case Arguments::Key:
            RequireCount(words, 1, 1, *syntax);
            step.key = KeyNamed(words[1].text);
            break;
        case Arguments::Wait:
            RequireCount(words, 1, 1, *syntax);
            step.milliseconds = uint32_t(Number(words[1], "milliseconds", 0, kMaxWaitMilliseconds));
            break;
        case Arguments::File:
            RequireCount(words, 1, 1, *syntax);
            if (words[1].text.empty()) throw LineError("the picture needs a file name");
            step.file = words[1].text;
            break;
        case Arguments::Preset:
            RequireCount(words, 1, 1, *syntax);
            // An unquoted word must be an index, so a name needs quotes even without blanks. For a
            // name presetIndex keeps its -1, which marks the choice by name.
            if (words[1].quoted) {
                step.presetName = words[1].text;
            } else {
                step.presetIndex = int32_t(Number(words[1], "preset index", 0, kHighestCoordinate));
            }
            break;
    }
    return step;
}

}  // namespace

std::vector<ScriptStep> ParseDialogScript(std::string_view text, const std::string& source) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            const std::vector<Word> words = SplitWords(line);
            // Blank and comment lines have been counted already, so step.line and the error
            // messages match the file's line numbers.
            if (words.empty()) continue;
            ScriptStep step = ParseStep(words);
            step.line = lineNumber;
            steps.push_back(std::move(step));
        } catch (const LineError& error) {
            throw HostError(source + ":" + std::to_string(lineNumber) + ": " + error.reason);
        }
    }
    return steps;
}

std::vector<ScriptStep> ReadDialogScript(const std::filesystem::path& path) {
    // Binary mode leaves carriage returns in place; SplitWords treats them as blanks, so scripts
    // with CRLF line ends parse alike.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw HostError(path.string() + ": cannot read the script");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw HostError(path.string() + ": cannot read the script");
    return ParseDialogScript(text, path.string());
}

}  // namespace orlo::cli
