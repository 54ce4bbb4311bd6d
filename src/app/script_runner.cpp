#include "app/script_runner.h"

#include "engine/files.h"
#include "scenes/scene_dump.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace tessera {

namespace {

// What follows a command word.
enum class Args { None, Numbers, Text, Count, Seconds };

struct Syntax {
    std::string_view word;
    ScriptOp op;
    Args args;
    int numbers = 0;                 // for Args::Numbers
    std::string_view usage = {};     // shown when the arguments are wrong
};

constexpr Syntax kSyntax[] = {
    {"press", ScriptOp::Press, Args::Numbers, 2, "press X Y"},
    {"move", ScriptOp::Move, Args::Numbers, 2, "move X Y"},
    {"release", ScriptOp::Release, Args::None},
    {"touches", ScriptOp::Touches, Args::Numbers, 4, "touches X1 Y1 X2 Y2"},
    {"lift", ScriptOp::Lift, Args::None},
    {"wheel", ScriptOp::Wheel, Args::Numbers, 1, "wheel D"},
    {"back", ScriptOp::Back, Args::None},
    {"click", ScriptOp::Click, Args::Text, 0, "click NAME"},
    {"frames", ScriptOp::Frames, Args::Count, 0, "frames N"},
    {"seconds", ScriptOp::Frames, Args::Seconds, 0, "seconds S"},
    {"shot", ScriptOp::Shot, Args::Text, 0, "shot FILE"},
    {"dump", ScriptOp::Dump, Args::Text, 0, "dump FILE"},
    {"quit", ScriptOp::Quit, Args::None},
};

constexpr std::string_view kSpace = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        const auto end = std::min(s.find_first_of(kSpace), s.size());
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return out;
}

std::optional<float> finiteNumber(std::string_view word) {
    float value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

const Syntax* findSyntax(std::string_view word) {
    for (const auto& s : kSyntax)
        if (s.word == word) return &s;
    return nullptr;
}

// Fills `cmd` from the text after the command word; returns the problem, if any.
std::optional<std::string> parseArgs(const Syntax& syntax, std::string_view rest, ScriptCommand& cmd) {
    const std::string usage = "expected '" + std::string(syntax.usage) + "'";
    switch (syntax.args) {
    case Args::None:
        if (!rest.empty()) return "'" + std::string(syntax.word) + "' takes nothing after it";
        return std::nullopt;
    case Args::Text:
        if (rest.empty()) return usage;
        cmd.text = std::string(rest);
        return std::nullopt;
    case Args::Numbers: {
        const auto parts = words(rest);
        if (static_cast<int>(parts.size()) != syntax.numbers) return usage;
        for (auto part : parts) {
            const auto value = finiteNumber(part);
            if (!value) return "'" + std::string(part) + "' is not a number; " + usage;
            cmd.numbers.push_back(*value);
        }
        return std::nullopt;
    }
    case Args::Count:
    case Args::Seconds: {
        const auto parts = words(rest);
        if (parts.size() != 1) return usage;
        const auto value = finiteNumber(parts[0]);
        if (!value || *value < 0) return "'" + std::string(parts[0]) + "' is not a number of zero or more; " + usage;
        const double frames = syntax.args == Args::Count ? *value : std::round(double(*value) * kScriptFramesPerSecond);
        if (syntax.args == Args::Count && frames != std::floor(frames))
            return "'" + std::string(parts[0]) + "' is not a whole number of frames";
        if (frames > kScriptMaxFrames) return "a wait longer than an hour is not allowed";
        cmd.frames = static_cast<int>(frames);
        return std::nullopt;
    }
    }
    return usage;
}

} // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript script;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string_view body(raw);
        body = trim(body.substr(0, body.find('#')));
        if (body.empty()) continue;
        const auto wordEnd = std::min(body.find_first_of(kSpace), body.size());
        const auto word = body.substr(0, wordEnd);
        const Syntax* syntax = findSyntax(word);
        if (!syntax) {
            script.error = ScriptError{line, "unknown command '" + std::string(word) + "'"};
            break;
        }
        ScriptCommand cmd;
        cmd.op = syntax->op;
        cmd.line = line;
        if (auto problem = parseArgs(*syntax, trim(body.substr(wordEnd)), cmd)) {
            script.error = ScriptError{line, *problem};
            break;
        }
        script.commands.push_back(std::move(cmd));
    }
    if (script.error) script.commands.clear();
    return script;
}

namespace {

void report(const std::string& source, int line, const std::string& message) {
    std::cerr << source;
    if (line > 0) std::cerr << ':' << line;
    std::cerr << ": " << message << '\n';
}

// Depth first from `object`: the first shown UI element called `name`.
GameObject* shownElementNamed(GameObject& object, const std::string& name) {
    if (object.destroyed() || !object.activeSelf()) return nullptr;
    if (object.name == name && object.isUi()) return &object;
    for (int i = 0; i < object.childCount(); ++i)
        if (auto* found = shownElementNamed(*object.child(i), name)) return found;
    return nullptr;
}

class ScriptRun {
public:
    ScriptRun(ScriptHost& host, const std::string& source) : host_(host), source_(source) {}

    int run(const std::vector<ScriptCommand>& commands) {
        for (const auto& cmd : commands) {
            if (cmd.op == ScriptOp::Quit || host_.engine.quitRequested()) return kScriptOk;
            if (const int code = execute(cmd); code != kScriptOk) return code;
        }
        return kScriptOk;
    }

private:
    // One frame with the input as it stands; wheel steps and the back key last one frame.
    void step() {
        host_.engine.step(1.0f / kScriptFramesPerSecond, input_);
        input_.wheel = 0;
        input_.backKey = false;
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
        case ScriptOp::Click:
            return click(cmd);
        case ScriptOp::Frames:
            for (int i = 0; i < cmd.frames && !host_.engine.quitRequested(); ++i) step();
            return kScriptOk;
        case ScriptOp::Shot:
            host_.shot(cmd.text);
            return kScriptOk;
        case ScriptOp::Dump:
            return dump(cmd);
        case ScriptOp::Quit:
            return kScriptOk;
        }
        step();
        return kScriptOk;
    }

    int click(const ScriptCommand& cmd) {
        Engine& engine = host_.engine;
        GameObject* element = nullptr;
        for (GameObject* root : engine.roots())
            if ((element = shownElementNamed(*root, cmd.text))) break;
        if (!element) {
            report(source_, cmd.line, "no shown element named '" + cmd.text + "' in scene '" + engine.sceneName() + "'");
            return kScriptBadLine;
        }
        const Vec2 centre = engine.view().canvasToScreen(element->worldRect().centre());
        input_.pointerHeld = true;
        input_.pointer = {centre.x, static_cast<float>(engine.view().screenHeight()) - centre.y};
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
    if (!host.shot) {
        for (const auto& cmd : commands) {
            if (cmd.op != ScriptOp::Shot) continue;
            report(source, cmd.line, "'shot' needs a front end that draws frames");
            return kScriptBadLine;
        }
    }
    return ScriptRun(host, source).run(commands);
}

int runScript(const std::string& path, ScriptHost& host) {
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
