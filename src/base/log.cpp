#include "base/log.h"

#include <cstdio>
#include <mutex>

namespace tessera {

namespace {
// The audio thread logs too. Recursive: a sink may log.
std::recursive_mutex& logMutex() {
    static std::recursive_mutex m;
    return m;
}

LogSink& sink() {
    static LogSink s;
    return s;
}
} // namespace

void logLine(std::string_view line) {
    std::lock_guard lock(logMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "tessera: %.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink setLogSink(LogSink s) {
    std::lock_guard lock(logMutex());
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

} // namespace tessera
