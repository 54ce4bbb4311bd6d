/*
 * Turns script text into a list of ScriptCommand values without touching the engine. Each line
 * loses its comment and outer blanks, its first word is looked up in a table, and the rest is
 * checked according to the kind of argument that table row asks for. Parsing stops at the first
 * bad line, and the result then carries that error and no commands. Times given in seconds become
 * frame counts here, so the runner handles a single kind of wait.
 */
#include "app/script_parser.h"

#include "base/number_text.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

namespace tessera {

namespace {

// What follows a command word.
enum class Args { None, Numbers, Text, Count, Seconds };

// One row of the command table. `usage` may stay empty for Args::None, because that error message
// is built from `word` instead.
struct Syntax {
    std::string_view word;
    ScriptOp op;
    Args args;
    int numbers = 0;                 // for Args::Numbers
    std::string_view usage = {};     // shown when the arguments are wrong
};

// `frames` and `seconds` share one op and differ only in how their number is read. A new command
// needs a row here and a case in the runner's switch.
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
    {"clock", ScriptOp::Clock, Args::Text, 0, "clock YYYY-MM-DDTHH:MM:SS"},
    {"photo", ScriptOp::Photo, Args::Text, 0, "photo FILE"},
};

// No newline is listed because getline has already removed it. The carriage return is, so files
// with CRLF line ends parse the same.
constexpr std::string_view kSpace = " \t\r\v\f";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// The pieces are views into the caller's text, so they must not outlive it.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        // The last word has no blank after it, so find_first_of gives npos and min cuts that down
        // to the remaining length.
        const auto end = std::min(s.find_first_of(kSpace), s.size());
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return out;
}

std::optional<float> finiteNumber(std::string_view word) { return parseFloat(word); }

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
        // The text is kept whole with its inner blanks, so an element name or a path may contain
        // spaces without quotes.
        cmd.text = std::string(rest);
        return std::nullopt;
    case Args::Numbers: {
        const auto parts = words(rest);
        // Both too few and too many numbers are refused here, which lets the runner index
        // `numbers` without checking its size.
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
        // Seconds round to the nearest frame: 0.5 gives 30, 0.01 gives 0.6 and so 1, and 0.008
        // gives 0.48 and so no frame at all. A count is taken as it is, and the next check refuses
        // one such as 2.5.
        const double frames = syntax.args == Args::Count ? *value : std::round(double(*value) * kScriptFramesPerSecond);
        if (syntax.args == Args::Count && frames != std::floor(frames))
            return "'" + std::string(parts[0]) + "' is not a whole number of frames";
        // This limit of 216000 frames is tested while the value is still a double, so the cast
        // below cannot overflow an int.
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
        // The comment is cut before anything else is read, so a `#` ends the line even inside a
        // name or path: `shot a#1.png` asks for the file `a`. Without a `#`, find gives npos and
        // substr keeps the whole line.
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
        // A value returned from parseArgs is the error message; an empty optional means success.
        if (auto problem = parseArgs(*syntax, trim(body.substr(wordEnd)), cmd)) {
            script.error = ScriptError{line, *problem};
            break;
        }
        script.commands.push_back(std::move(cmd));
    }
    // Lines parsed before the bad one are dropped too, so a caller never holds half a script.
    if (script.error) script.commands.clear();
    return script;
}

} // namespace tessera
