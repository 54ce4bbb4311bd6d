// A script of the scripted mode: any text gives commands or one error, never a fault, and
// every command carries the arguments its runner will read.
#include "app/script_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::size_t numbersOf(tessera::ScriptOp op) {
    using tessera::ScriptOp;
    switch (op) {
    case ScriptOp::Press:
    case ScriptOp::Move: return 2;
    case ScriptOp::Touches: return 4;
    case ScriptOp::Wheel: return 1;
    default: return 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const ParsedScript script = parseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (script.error && (!script.commands.empty() || script.error->line < 1)) std::abort();
    for (const ScriptCommand& cmd : script.commands) {
        if (cmd.numbers.size() != numbersOf(cmd.op)) std::abort();
        if (cmd.frames < 0 || cmd.frames > kScriptMaxFrames) std::abort();
    }
    return 0;
}
