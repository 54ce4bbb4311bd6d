/*
 * Plays parsed commands on the engine by keeping one input snapshot and stepping frames with it.
 * runScript reads and parses the file, then runCommands refuses anything the host cannot serve,
 * and only then does a ScriptRun go through the list. Input commands change the snapshot and step
 * one frame, a click steps two, waits step as many as they ask for, and shots, dumps and clock
 * changes step none. The first command that fails ends the run, and its code becomes the exit
 * code.
 */
#include "app/script_runner.h"

#include "engine/files.h"
#include "scenes/scene_dump.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace tessera {

namespace {

void report(const std::string& source, int line, const std::string& message) {
    std::cerr << source;
    if (line > 0) std::cerr << ':' << line;
    std::cerr << ": " << message << '\n';
}

// Every `clock` line names a real local time, and the front end lends a clock to set.
std::optional<ScriptError> checkClockLines(const std::vector<ScriptCommand>& commands, const ScriptHost& host) {
    for (const auto& cmd : commands) {
        if (cmd.op != ScriptOp::Clock) continue;
        // Checking the host and the text for the whole list up front is what lets execute() use
        // the clock and the parsed time without testing them again.
        if (!host.clock) return ScriptError{cmd.line, "'clock' needs a front end whose clock a script may set"};
        if (!LocalDateTime::parseIso(cmd.text))
            return ScriptError{cmd.line, "'" + cmd.text + "' is not a local time; expected 'clock YYYY-MM-DDTHH:MM:SS'"};
    }
    return std::nullopt;
}

// Holds references to the host and the source name, so both must outlive the run. The snapshot
// lives as long as the object, which is how a press stays held across later commands.
class ScriptRun {
public:
    ScriptRun(ScriptHost& host, const std::string& source) : host_(host), source_(source) {}

    int run(const std::vector<ScriptCommand>& commands) {
        for (const auto& cmd : commands) {
            // The engine may ask to quit during any frame. That ends the script as a success, with
            // the remaining commands left unplayed.
            if (cmd.op == ScriptOp::Quit || host_.engine.quitRequested()) return kScriptOk;
            if (const int code = execute(cmd); code != kScriptOk) return code;
        }
        return kScriptOk;
    }

private:
    // One frame with the input as it stands; wheel steps and the back key last one frame.
    void step() {
        // The clock moves before the engine steps, so the frame already sees its new time. Sixty
        // frames add up to one second.
        if (host_.clock) host_.clock->advanceSeconds(1.0 / kScriptFramesPerSecond);
        host_.engine.step(1.0f / kScriptFramesPerSecond, input_);
        if (host_.afterFrame) host_.afterFrame();
        // Only momentary input is reset. Pointer, held state and touches stay for the next frame,
        // so `press` followed by `frames 30` is a hold of 31 frames.
        input_.wheel = 0;
        input_.backKey = false;
        input_.droppedFiles.clear();
    }

    int execute(const ScriptCommand& cmd) {
        const auto& n = cmd.numbers;
        switch (cmd.op) {
        case ScriptOp::Press:
            input_.pointerHeld = true;
            input_.pointer = {n[0], n[1]};
            break;
        case ScriptOp::Move:
            input_.pointer = {n[0], n[1]};
            if (!input_.touches.empty()) input_.touches[0] = input_.pointer; // the first finger is the pointer
            break;
        case ScriptOp::Release:
            input_.pointerHeld = false;
            break;
        case ScriptOp::Touches:
            // The first finger is the primary pointer, as on a phone.
            input_.touches = {{n[0], n[1]}, {n[2], n[3]}};
            input_.pointerHeld = true;
            input_.pointer = input_.touches[0];
            break;
        case ScriptOp::Lift:
            input_.touches.clear();
            input_.pointerHeld = false;
            break;
        case ScriptOp::Wheel:
            input_.wheel = n[0];
            break;
        case ScriptOp::Back:
            input_.backKey = true;
            break;
        case ScriptOp::Photo: // as if dropped on the window
            input_.droppedFiles = {cmd.text};
            break;
        case ScriptOp::Click:
            return click(cmd);
        case ScriptOp::Frames:
            // The quit request is tested before each frame, so a long wait ends early instead of
            // running its full count.
            for (int i = 0; i < cmd.frames && !host_.engine.quitRequested(); ++i) step();
            return kScriptOk;
        case ScriptOp::Shot:
            host_.shot(cmd.text);
            return kScriptOk;
        case ScriptOp::Dump:
            return dump(cmd);
        case ScriptOp::Quit:
            return kScriptOk;
        case ScriptOp::Clock:
            host_.clock->set(*LocalDateTime::parseIso(cmd.text));
            return kScriptOk;
        }
        // Cases that leave the switch by break have only changed the snapshot, and this one frame
        // delivers it to the engine. Cases that return have stepped for themselves or need no
        // frame.
        step();
        return kScriptOk;
    }

    int click(const ScriptCommand& cmd) {
        Engine& engine = host_.engine;
        // The centre is looked up once, before the press. The release happens at that same point
        // even if the element moves or disappears in the first frame.
        const std::optional<Vec2> centre = shownElementCentre(engine, cmd.text);
        if (!centre) {
            report(source_, cmd.line, "no shown element named '" + cmd.text + "' in scene '" + engine.sceneName() + "'");
            return kScriptBadLine;
        }
        input_.pointerHeld = true;
        input_.pointer = *centre;
        // Press and release need a frame each: with both changes made before a single step, the
        // engine would never see the pointer held.
        step();
        input_.pointerHeld = false;
        step();
        return kScriptOk;
    }

    int dump(const ScriptCommand& cmd) {
        if (Files::writeText(cmd.text, dumpScene(host_.engine))) return kScriptOk;
        report(source_, cmd.line, "could not write the dump to '" + cmd.text + "'");
        return kScriptFailed;
    }

    ScriptHost& host_;
    const std::string& source_;
    InputSnapshot input_;
};

} // namespace

int runCommands(const std::vector<ScriptCommand>& commands, ScriptHost& host, const std::string& source) {
    // A missing `shot` callback is found before the first frame, so execute() can call it
    // directly.
    if (!host.shot) {
        for (const auto& cmd : commands) {
            if (cmd.op != ScriptOp::Shot) continue;
            report(source, cmd.line, "'shot' needs a front end that draws frames");
            return kScriptBadLine;
        }
    }
    if (const auto problem = checkClockLines(commands, host)) {
        report(source, problem->line, problem->message);
        return kScriptBadLine;
    }
    return ScriptRun(host, source).run(commands);
}

int runScript(const std::string& path, ScriptHost& host) {
    // Binary mode passes the bytes on unchanged, and the parser itself deals with carriage returns
    // and a byte-order mark.
    std::ifstream file(path, std::ios::binary);
    if (!Files::exists(path) || !file) {
        report(path, 0, "cannot read the script");
        return kScriptBadLine;
    }
    const ParsedScript script = parseScript(std::string(std::istreambuf_iterator<char>(file), {}));
    if (script.error) {
        report(path, script.error->line, script.error->message);
        return kScriptBadLine;
    }
    return runCommands(script.commands, host, path);
}

} // namespace tessera
