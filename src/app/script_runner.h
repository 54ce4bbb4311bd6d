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
// `#` starts a comment; blank lines are fine.
#include "engine/engine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessera {

enum class ScriptOp { Press, Move, Release, Touches, Lift, Wheel, Back, Click, Frames, Shot, Dump, Quit };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                 // 1-based line of the script
    std::vector<float> numbers;   // coordinates or the wheel steps
    int frames = 0;               // frames and seconds, as frames
    std::string text;             // element name or file path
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

// What the front end lends the runner. `shot` writes a picture of the current frame to a
// path; without it, a script that takes shots is refused before it starts.
struct ScriptHost {
    Engine& engine;
    std::function<void(const std::string&)> shot;
};

// Exit codes of a scripted run.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptFailed = 1;   // a command could not do its work (a dump not written)
inline constexpr int kScriptBadLine = 2;  // the script itself is wrong (or unreadable)

// Runs the commands from the engine's current frame on; problems go to standard error as
// "FILE:LINE: message". `source` names the script in those messages.
int runCommands(const std::vector<ScriptCommand>& commands, ScriptHost& host, const std::string& source);
// Reads, checks and runs the script at `path`.
int runScript(const std::string& path, ScriptHost& host);

} // namespace tessera
