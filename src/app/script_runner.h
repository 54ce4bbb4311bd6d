#pragma once
// Runs a checked script (`script_parser.h`) on the engine, one input command a frame.
#include "app/script_parser.h"
#include "engine/engine.h"
#include "platform/clock_double.h"

#include <functional>
#include <string>
#include <vector>

namespace tessera {

// What the front end lends the runner. `shot` writes a picture of the current frame to a
// path; without it, a script that takes shots is refused before it starts. `clock` is the
// engine's clock, which every frame moves on by its 1/60 s; without it, a script that sets
// the time is refused. `afterFrame`, when set, runs after every frame (the front end
// answers screen captures there).
struct ScriptHost {
    Engine& engine;
    std::function<void(const std::string&)> shot;
    ScriptedClock* clock = nullptr;
    std::function<void()> afterFrame = {};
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
