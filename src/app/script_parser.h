#pragma once
// Scripted runs: one command a line, each input command one frame at a fixed 60 frames a
// second. The whole script is checked before the first frame, so a typo on line 40 costs
// nothing. Points are screen pixels with the origin at the top left, as windows give them.
//
//   press X Y | move X Y | release          primary pointer (held between press and release)
//   touches X1 Y1 X2 Y2 | lift              two fingers down or moved; all fingers up
//   wheel D | back                          one frame of wheel steps / the back key
//   click NAME                              press, then release, on the centre of the first
//                                           shown element called NAME (rest of the line)
//   frames N | seconds S                    step with the input as it stands
//   shot FILE | dump FILE                   picture of the frame / the scene as JSON
//   quit                                    stop here
//   clock YYYY-MM-DDTHH:MM:SS               the game's local time from now on; it runs
//                                           on with the frames
//   photo FILE                              FILE handed to the game as a dropped file; one frame
// `#` starts a comment; blank lines are fine.
#include <optional>
#include <string>
#include <vector>

namespace tessera {

enum class ScriptOp { Press, Move, Release, Touches, Lift, Wheel, Back, Click, Frames, Shot, Dump, Quit, Clock, Photo };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                 // 1-based line of the script
    std::vector<float> numbers;   // coordinates or the wheel steps
    int frames = 0;               // frames and seconds, as frames
    std::string text;             // element name, file path or local time
};

struct ScriptError {
    int line = 0;   // 0: not tied to a line (the file could not be read)
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error; // the first bad line; no commands run when set
};

inline constexpr int kScriptFramesPerSecond = 60;
// A longer wait than an hour is a typo, not a test.
inline constexpr int kScriptMaxFrames = 60 * 60 * kScriptFramesPerSecond;

ParsedScript parseScript(const std::string& text);

} // namespace tessera
