// The scripts that `orlo3d render --script` plays against the open main
// dialog: one step a line, positions in the dialog's client pixels.
//
//   move X Y                 mouse move (buttons held stay held)
//   down X Y / up X Y        left button
//   rdown X Y / rup X Y      right button
//   drag X1 Y1 X2 Y2 [STEPS] left button down, STEPS moves (default 10), up
//   dblclick X Y             down, up, double click, up
//   wheel X Y NOTCHES        the wheel turned at X Y (away from you positive), to
//                            the window the system gives it (the focus on Windows)
//   xbutton 1|2              extra button 1 (back) or 2 (forward) where the mouse is
//   key return|escape        a key press
//   wait MS                  let the dialog run on its own
//   shot FILE.png            picture of the dialog's client area
//   select-preset INDEX|NAME choose an entry of the preset list
//   # ...                    comment, also after a step
//
// Words with blanks go in double quotes. Every step runs when the dialog has
// handled everything before it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include "hosts/orlo3d/host_library.h"

namespace orlo::cli {

enum class StepKind {
    Move,
    Down,
    Up,
    RightDown,
    RightUp,
    Drag,
    DoubleClick,
    Wheel,
    ExtraButton,
    Key,
    Wait,
    Shot,
    SelectPreset,
};

enum class ScriptKey { Return, Escape };

struct ScriptPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ScriptPoint&) const = default;
};

struct ScriptStep {
    StepKind kind = StepKind::Move;
    int line = 0;
    ScriptPoint at;           // every mouse step; the start of a drag
    ScriptPoint to;           // the end of a drag
    int32_t moves = 0;        // drag moves
    int32_t extraButton = 0;  // 1 or 2
    int32_t notches = 0;      // wheel
    ScriptKey key = ScriptKey::Return;
    uint32_t milliseconds = 0;
    std::string file;        // shot
    int32_t presetIndex = -1;  // select-preset by position, else by name
    std::string presetName;
};

inline constexpr int32_t kDefaultDragMoves = 10;
inline constexpr int32_t kMaxDragMoves = 1000;
inline constexpr int32_t kMaxWheelNotches = 100;
inline constexpr uint32_t kMaxWaitMilliseconds = 60000;

// Throws HostError "<source>:<line>: <reason>" at the first bad line.
std::vector<ScriptStep> ParseDialogScript(std::string_view text, const std::string& source);
std::vector<ScriptStep> ReadDialogScript(const std::filesystem::path& path);

}  // namespace orlo::cli
