#pragma once
// Desktop tools run as child processes: an argument vector handed to posix_spawn, never a
// shell line, so no file name or text can turn into a command.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// The full path of an executable named `program` in one of PATH's folders, or "".
std::string findOnPath(const std::string& program);

struct ProgramRun {
    bool started = false;
    int exitCode = -1;    // -1: it did not end normally
    std::string output;   // what it wrote to standard output
};

// Runs argv[0] (looked up on PATH) with `input` on its standard input, and waits for it to
// end. Tools that leave a helper running to serve the clipboard (xclip, wl-copy) keep any
// inherited output open, so their output and errors go to /dev/null instead.
ProgramRun runProgram(const std::vector<std::string>& argv, std::span<const std::uint8_t> input = {},
                      bool captureOutput = true);

} // namespace tessera
